// The exploration field B_mapFubenPlayer: the player's avatar walks over the current map
// among the avatars of other players; portals open and let out small monsters that the
// avatar shoots down for a shower of coins (shown only); tapping another avatar shows that
// player's card, from which a raid is asked for; the server decides it and the window plays
// a short fight and shows the result and the spoils. Beside the field: the raid log with its
// claims, the raids left with a purchase, the exploration time gathered and its collection,
// and the chooser of the exploration map type. Every rule is the server's: the window sends
// request_fubenPk and response_fubenPk redraws it through ports::B_mapFubenPlayer.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/common/WndBase.h"
#include "platform/engine/Event.h"
#include "platform/engine/Node.h"

namespace fubenPk {
// floor(w / (w + l) x 1000) / 10, 0 without fights.
double winRate(int64_t wins, int64_t losses);
// floor(a x 1000 / (a + b)) / 10 and the same for b; 50 and 50 when a + b is 0.
std::pair<double, double> odds(double own, double opponent);
// The equipment instance id of a spoil that names equipment (negative addNumber).
int64_t spoilEquId(int64_t id);
// The fight order of the raid animation: own slot s as s, opponent slot s as 3 + s,
// alternately, skipping empty slots.
std::vector<int> fightOrder(const bool own[3], const bool opponent[3]);
}  // namespace fubenPk

class B_mapFubenPlayer : public WndBase {
  public:
    static constexpr double kWalkSpeed = 130;
    static constexpr double kShotSpeed = 2000;
    static constexpr double kReloadGap = 20;

    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;

    // --- steps the answer calls ---
    void setBatMsgList();
    void setPlayerPanle();
    void showBatAnima(const Value& status, const Value& userId, const Value& value1, const Value& value2,
                      const Value& dropItem);
    void delPlayerPanle(const Value& userId);
    void setResItem();
    void setTextFBName();

    // --- the field ---
    void initMyItem();
    void AIMove();
    // Walks the avatar in a straight line to a point of the field (design points) at speed
    // points per second; a new walk replaces the running one; onArrive runs at the end.
    void moveItemTopos(const ComponentPtr& item, pf::Vec2 target, std::function<void()> onArrive = {},
                       bool noFlip = false, double speed = kWalkSpeed);
    void moveItemPlaySettingXX(const ComponentPtr& item, double seconds);
    bool resting(const ComponentPtr& item) const;
    void showPlayerDec(int64_t userId);
    void btnReload();
    void btnBat();
    void showEndPanle(const Value& status, const Value& dropItem);
    // The exploration bar of the field, and the panel's bar at open or while it is shown.
    void showOffNtime(bool atOpen = false);
    double getMAxOffTime() const;
    void setChuangePanle();

    // --- portals, monsters, the shot ---
    void showCxItem();
    void attackZHu();

    // The window state of this open.
    std::vector<std::pair<int64_t, ComponentPtr>> userItem;  // in the order they were placed
    std::map<int64_t, ComponentPtr> tbEnemyItem;
    std::map<int64_t, ComponentPtr> tbCxItem;
    ComponentPtr myPlayer;
    std::optional<int64_t> touchUserID;
    std::optional<double> ReloadFbTime;
    // The positions c5 takes during the raid animation.
    std::vector<int> fightOrder;

  private:
    ComponentPtr layer(const char* name) const { return childCom(name); }
    ComponentPtr takeUser();
    void returnUser(const ComponentPtr& item);
    void clearUsers();
    void setPlayerItemOne(int64_t userId, const Value& card);
    void initTouch();
    // A touch that begins on the field: the own avatar walks there (true: taken).
    bool touchField(const pf::Touch& t);
    void newCXPableSchedu();
    void closeCx(int64_t cxIndex);
    void attackZHuAnima(int64_t key, const ComponentPtr& monster);
    void dropCoin(pf::Vec2 at);
    void setBatMsgListItem(int index, const WidgetPtr& row);
    void strike(int tick);
    Value endStatus_;
    Value endDrops_;
    double cxCount_ = 0;
    bool firstCx_ = true;
};
