// g_roleAttConTrol: listeners of role attributes for the older role panels (labels and
// functions a window registers to show an attribute), dropped label by label when their
// window leaves the screen, and the role-progression template's formulas.
//
// The role the template describes has no store in the game: its values come through
// `roleAttSource` (`g_roleMsg`), which nothing installs in the running game, so every
// formula gives its default there. The window manager calls `delRegisterAttLisener` for
// every window it takes off its stack; that call never fails.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/value/Value.h"

namespace pf::ui {
class Widget;
}

// Ids of the template's role attributes and base-info entries, and its constants.
namespace RoleAttMsg {
inline constexpr int64_t level = 1001;
inline constexpr int64_t zhuansheng = 1002;
inline constexpr int64_t jinhua = 1003;
inline constexpr int64_t zizhi = 1004;
}  // namespace RoleAttMsg
namespace tbRoleBaseID {
inline constexpr int64_t BOSSID = 1;
inline constexpr int64_t BOSSIDBianyi = 2;
}  // namespace tbRoleBaseID
namespace tbGameConst {
inline constexpr double baseMaxJinjie = 5;
inline constexpr double addJinjie = 1;
inline constexpr double addMaxLev = 20;
inline constexpr double addzizhi = 10;
}  // namespace tbGameConst

// The template role's values: an attribute's value (floored) with its short text form,
// and the base-info entries; nothing when the role has none.
class roleAttSource {
  public:
    struct AttValue {
        double value = 0;
        std::string shortText;
    };
    virtual ~roleAttSource() = default;
    virtual std::optional<AttValue> getRoleAttValue(int64_t attId) const = 0;
    virtual Value getRoleBaseInfoTbMsg(int64_t baseInfoId) const = 0;
};
extern std::unique_ptr<roleAttSource> g_roleMsg;

class roleAttConTrol {
  public:
    using Label = std::shared_ptr<pf::ui::Widget>;
    using AttFunc = std::function<void(int64_t attId)>;

    // Dependent attributes of the six main ones, in notice order.
    static const std::map<int64_t, std::vector<int64_t>>& othorAtt();

    void registerAttLisener(int64_t attId, const std::string& wndId, const Label& label);
    // Writes the value (the role's, floored, when none is given) into one label by the
    // attribute's `att_D` `isDanwen`: 1 the short text, 0 the value (attribute 17 also its
    // speed form in "number1"), anything else nothing.
    void setAttItemByChangeNumber(int64_t attId, const Label& label,
                                  std::optional<double> value = std::nullopt,
                                  const std::string& shortText = "");
    // Change notice for labels: passes on to the dependent attributes; rewrites nothing.
    void attItemByChangeNumber(int64_t attId);
    void registerAttLisenerFunc(int64_t attId, const std::string& wndId, AttFunc fn);
    // Calls the functions of the attribute's windows that are open, in registration order.
    void attFuncmByChangeNumber(int64_t attId);
    // Drops the window's labels under every attribute; functions stay.
    void delRegisterAttLisener(const std::string& wndId);

    // What the registries hold (for the panels that read them and for tests).
    std::size_t labelCount(int64_t attId, const std::string& wndId) const;
    std::size_t labelCount() const;
    // The attributes the last label notice reached, in order (the notice itself first; an
    // attribute without labels is reached and passes nothing on).
    const std::vector<int64_t>& lastNoticePath() const { return noticePath_; }

    double getRoleNeedExp() const;
    double getRoleMaxJinHua() const;
    double getMaxLev(std::optional<double> jinhua = std::nullopt) const;
    double mathZuansNeedLev() const;
    double getZizhi() const;
    // Name, colour index, icon name, colour level (capped at 7).
    std::tuple<std::string, int, std::string, int> getBossName() const;
    // "<map name>[<floor>]层" and the map name.
    std::pair<std::string, std::string> getFubenName() const;

    // Attribute 17's speed form: its value in hundredths, two decimals.
    static std::string speedText(double value);

  private:
    void labelNotice(int64_t attId);

    std::map<int64_t, std::map<std::string, std::vector<std::weak_ptr<pf::ui::Widget>>>> attlisenerItems_;
    std::map<int64_t, std::map<std::string, std::vector<AttFunc>>> attlisenerFuncs_;
    std::vector<int64_t> noticePath_;
};

extern std::unique_ptr<roleAttConTrol> g_roleAttConTrol;
