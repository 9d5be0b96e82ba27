// Services of the player state, the tutorial and the shared name functions that the
// window shell calls into. Their owners install them when their modules load; until then
// each entry answers as an absent service does (level 1, nothing held, no tutorial).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/value/Value.h"

namespace pf::ui {
class Widget;
}

// Name, quality and icon of a configuration id, as the name service gives them.
struct CfgItemInfo {
    std::string name;
    Value quality;
    Value row;
    std::string displayName;
    Value kind;
    std::string icon;
};

struct ShellHooks {
    // The role level capped at the map's level cap, and whether the stored level lies
    // above that cap.
    std::function<std::pair<int64_t, bool>()> getRoleLev;
    std::function<int64_t()> getMaxRoleLev;
    // Keeps a text component as the display of a resource under a window key (a window
    // id, or 0 for "always") and a tag, and writes the current value into it.
    std::function<void(int64_t resId, const Value& wndKey, int tag,
                       const std::shared_ptr<pf::ui::Widget>& text)>
        setItemCallback;
    // One change function per resource id.
    std::function<void(int64_t resId, std::function<void()> fn)> setBaseCallback;
    // The player's other integer value under a key of otherDBMsgID; nil when never sent.
    std::function<Value(const std::string& key)> getOther;
    // The stored value of a resource; nil when never set.
    std::function<Value(int64_t resId)> getResOfID;
    // Count held of a counted item.
    std::function<int64_t(int64_t itemId)> getGoodsTbMsg;
    // Tells the tutorial that a window opened.
    std::function<void(const std::string& wndId)> isGuideContorlWnd;
    // The continuation of the tutorial overlay's pending step, empty when none.
    std::function<std::function<void()>()> guideContinuation;
    // Lifetime achievement counter of a kind and level.
    std::function<int64_t(int64_t kind, int64_t level)> getAchivementFinishNum;
    std::function<CfgItemInfo(int64_t cfgId)> getAllMsg;
    // Clean-up of the attribute-label listeners of a window.
    std::function<void(const std::string& wndId)> delRegisterAttLisener;
    // The rename request (name, completion run when the answer has been handled).
    std::function<void(const std::string& name, std::function<void()> done)> request_setName;
    // Battle speed step of the dungeon battle screen.
    std::function<void(int step)> setBattleTimeScale;
    // Icon addresses of the avatar package and of the hub's package.
    std::function<std::string(const std::string& iconName)> getHeadIcon;
    std::function<std::string(const std::string& imageName)> getMainBtnIcon;
};

// The installed services; every entry is filled (defaults where no owner installed one).
ShellHooks& shellHooks();
// Back to the defaults (tests).
void resetShellHooks();
