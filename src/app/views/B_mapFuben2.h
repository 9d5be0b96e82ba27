// The dungeon-run screen B_mapFuben2: the current run (g_fubenMsg) as an open field. The
// map's lords stand at spots of a scrolling field page, the boss has a fixed button, and
// the line-up's heroes stand in a panel with their carried health. A lord's or the boss's
// detail starts a fight on the battle screen; when that closes the field plays the lord's
// defeat. The overlay controller "c5" holds the screen's states (0 field, 1 detail, 2
// vortex events, 3 clear page, 4 new-hero notice, 5 tower-buff pick); the run's overlays
// (events, tower buffs, task strip) draw into the same window through its port.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

class B_mapFuben2 : public WndBase {
  public:
    // The spawn spots of the field page, in the order a full open refills the pool.
    static const std::vector<std::pair<double, double>>& spawnSpots();

    void initWnd() override;
    // (map id [, refresh only]).
    void openWnd(const std::vector<Value>& args) override;

    // Takes a spot out of the pool: map 1 the first left, other maps a random one.
    std::optional<std::pair<double, double>> takeSpawnSpot();
    // The field page that lords and the vortex stand on.
    ComponentPtr fieldPage() const;

    // Called by the battle screen when it closes: the beaten lord falls.
    void hitEnemyOne();
    void reloadBatHeroPanle(bool showClass = false);
    void setbarKill();
    void setresTipX();
    void setKillInfo(const Value& floor, const Value& mjNumbers);
    // Leaving the run (close buttons).
    void closeWndD();
    void reloadWnd();

    // The detail of a floor (a lord, or the boss floor), and monster i of it.
    void showFloorDec(int64_t floor);
    void showBossMsgDecIndex(int index);
    void startBat();
    void touchCheckBtn();

    int64_t mapCfgID = 0;
    int64_t curCeng = 0;
    int64_t curEnemyIndex = 0;
    // From the win answer, kept until the battle screen closes.
    Value killInt;
    Value isFirst;
    // Lord items by floor; the vortex item the events overlay places.
    std::map<int64_t, WidgetPtr> enemyItems;
    WidgetPtr xuanwoItem;
    // Draws the tower-buff items on a full open (set by the line-up panels), asking for
    // the offer when the run holds none.
    std::function<void()> drawXmTaOnOpen;

  private:
    Value mapRow() const;
    int64_t cengNum() const;
    bool killed(int64_t floor) const;
    const std::vector<int64_t>& group(int64_t floor);
    void refreshCleared();
    void placeLords();
    void setStoryMap();
    void setNewHero();
    void setQuickSwitch();
    void removeFieldItems();

    std::vector<std::pair<double, double>> pool_;
    std::map<int64_t, std::vector<int64_t>> groups_;
    bool cleared_ = false;
};

void registerMapFuben2();
