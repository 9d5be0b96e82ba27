// The GM report g_GMcPanle2 (package "D_GM", component "item_gm(2" on the UI root): new
// players with their progress, points and times (today's first, counted apart) and the
// recharges with their total, both from the answer to the GM command "newPlayer". Nothing
// in the game opens it; like the command panel it opens only under the GM shortcuts.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Widget.h"
#include "platform/value/Value.h"

class GMcPanle2 {
  public:
    // Builds the panel and asks for the report.
    void openWnd();
    void closeWnd();
    void setDltbInfo(const Value& list);
    void setCztbInfo(const Value& list);
    // The record at a list position from 1, or the whole list (nil position).
    Value getDltbInfo(const Value& pos = {}) const;
    Value getCztbInfo(const Value& pos = {}) const;
    void initDLList();
    void initCzList();
    void touch(int page);
    bool hasRootLayout() const { return panel_ != nullptr; }
    const std::shared_ptr<pf::ui::Component>& panel() const { return panel_; }

    // Today's records first (ntime at or after the device clock's midnight), then points,
    // map and ntime, each higher first.
    static void sortNewPlayers(std::vector<Value>& records, double midnight);
    // (new by the server clock's date, the others).
    static std::pair<int, int> newPlayerCounts(const std::vector<Value>& records);
    // The sum of the chongzhi_D cost of every recharge record.
    static double rechargeTotal(const std::vector<Value>& records);

  private:
    std::shared_ptr<pf::ui::Component> panel_;
    std::vector<Value> dl_, cz_;
};

extern std::unique_ptr<GMcPanle2> g_GMcPanle2;
