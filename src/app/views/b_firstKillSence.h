// The first-clear list b_firstKillSence: one row per map with its one-off reward (an item
// and diamonds) and its state: not cleared, claimable, claimed. The claims come from the
// server on every opening.
#pragma once

#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

class b_firstKillSence : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;

    void setListPanle();
    // Draws a row; without a row, the shown row of that map (nothing when not shown).
    void setListItem(const WidgetPtr& row, int64_t mapId);
    void setListItem(int64_t mapId);
};

void registerFirstKill();
