// The idle battle screen B_mapFuben3: the placed pets on their cards, enemy waves that
// appear in the upper field and march down, the title, the wave countdown and the idle
// clock, and three panels (levels, idle reward, kill statistics). The idle controller runs
// the fight on this window's root node; the window's enemy field (a pool of enemy items, one
// march timer) shows it and decides a boss challenge: won when a boss group is wiped out,
// lost when a boss reaches the bottom.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/WndBase.h"
#include "platform/engine/Node.h"

class batGJView;

class B_mapFuben3 : public WndBase {
  public:
    ~B_mapFuben3() override;
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;

    // Clears the enemy field: items removed, pool dropped, marching set emptied.
    void reloadWnd();
    void setHeroPanleAll();
    void setPetPanleOne(int slot);
    void newGuid();
    // Starts the boss challenge of the level after the highest opened, with its checks.
    void goTiaozhan();
    void setMapLevPanle(std::optional<int> tab = std::nullopt);
    void showGuajiPanle();
    void showDPSPanle();
    void setTextFBName();

    // --- enemy field ---
    void setEnemyPanleAll();
    ComponentPtr getItem(int id) const;
    void randomEnemyPos(int id, std::function<void()> onShown);
    void showEnemyPanle(int id, std::function<void()> onEnd);
    void setEnemyPanleNumber(int id, std::optional<int> count, std::optional<double> hp, std::optional<double> maxHp);
    void setTextNextTime(double seconds);
    void showHitAnima(int id);
    void setSpeedBar(int id, bool withMax);
    // One step of the march (the timer's body).
    void moveStep();
    void toEndEnemy(int id);

    bool isBoss = false;
    int64_t mapLev = 1;
    bool initLst = false;
    int64_t starIndex = 0;
    int listTab = 0;
    // The enemy pool and the marching set.
    struct PoolEntry {
        ComponentPtr item;
        int status = 0;
        int id = 0;
        // Counts the appearances the item was taken or placed anew for, so that the end of
        // an explosion frees the item only while it still shows the group that exploded.
        uint64_t shown = 0;
    };
    const std::vector<PoolEntry>& itemPool() const { return itemPool_; }
    size_t marching() const { return moveEnemyItem_.size(); }
    const std::vector<int64_t>& tbEnemy() const { return tbEnemy_; }
    // Seconds the idle reward panel's clock shows.
    double guajiSeconds() const { return guajiSeconds_; }

  private:
    class View;
    ComponentPtr panel(const std::string& name) const { return childCom(name); }
    void panelPage(int page) const;
    void bindLevelItem(int index, const WidgetPtr& item);
    void scrollLevelList(int position);
    void setEnemyPanleOne(const ComponentPtr& item);
    ComponentPtr getEnemyPanlePoolOne(int id);
    void returnEnemyPanlePoolOne(int id);
    // Frees the entry of `item` when it still shows the appearance `shown`.
    void returnPoolItemIfShown(const ComponentPtr& item, uint64_t shown);
    PoolEntry* getEnemyPanlePoolByID(int id);
    void startIdleClock();
    void startMarch();
    void showEffectLayer(bool show) const;

    std::vector<PoolEntry> itemPool_;
    std::map<int, std::weak_ptr<pf::ui::Component>> moveEnemyItem_;
    // The freeze effect shown on a unit, until it ends.
    std::map<int, pf::NodeWeak> bingItem_;
    std::vector<int64_t> tbEnemy_;
    bool send_ = false;
    double guajiSeconds_ = 0;
    std::shared_ptr<View> view_;
};
