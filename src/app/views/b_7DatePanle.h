// The free reward panels of the hub: b_7DatePanle (one reward of two items for each of
// seven login days) and b_levPanle (one row per level step with a free column and a
// diamond column that the level fund opens). Both read the server's counters afresh at
// every drawing and send claims; the server grants.
#pragma once

#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

// Page of a day card: 0 claimable, 1 claimed, 2 not yet reached.
int sevenDayPage(int64_t day);

// Pages of a level row: c1/c2 0 claimable, 1 claimed, 2 locked; c3/c4 1 on a claimable column.
struct LevRowPages {
    int c1 = 2, c2 = 2, c3 = 0, c4 = 0;
};
LevRowPages levRowPages(int64_t key);

class b_7DatePanle : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void setGoodsItemAll();
    void setGoodsItem(int64_t day);
    void setGoodsItem7();
};

class b_levPanle : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void initListWnd();
    void setLisItem(const WidgetPtr& row, int64_t key);
};

void registerLoginRewardScreens();
