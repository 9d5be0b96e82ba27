// The treasure exploration side panel: the treasures in order, the current one with its
// exploration countdown, the doubling by a rewarded video and the collection.
#pragma once

#include <cstdint>

#include "app/common/panleMgr.h"

class ComponentBaozang : public PanleObj {
  public:
    // Row pages of controller c1.
    enum Page { kCollected = 1, kCurrent = 0, kAhead = 2 };
    // With an argument the panel's transition t0 plays.
    void openWnd(const std::vector<Value>& args) override;
    // The doubling answer (1) reopens the panel, the collection answer (2) with its transition.
    void refresh(int64_t nType, const Value& key) override;

    // The first treasure not collected, in order from 1; the count plus 1 when all are.
    static int64_t currentIndex();
    static int64_t count();
    int64_t index() const { return index_; }

  private:
    void setListItem(const std::shared_ptr<pf::ui::Widget>& row, int64_t i);
    void setDecPanle();
    int64_t index_ = 1;
};
