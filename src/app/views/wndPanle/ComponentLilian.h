// The daily trial side panel: the trial level with its attribute bonuses, the tasks with
// their progress and rewards, claims, and the exchange of a task after a rewarded video.
#pragma once

#include <cstdint>
#include <vector>

#include "app/common/panleMgr.h"

class ComponentLilian : public PanleObj {
  public:
    // Row pages of controller c1.
    enum Page { kClaim = 0, kRunning = 1, kClaimed = 2 };
    void openWnd(const std::vector<Value>& args) override;
    // The load answer (0) sorts and fills the list again; a claim (1), count change (2) or
    // exchange (10) re-fills the drawn row of the record.
    void refresh(int64_t nType, const Value& key) override;
    void setList();
    void reloadListItem(int64_t id);
    // Record ids by status (absent 0), then cfgID, then id, all ascending.
    static std::vector<int64_t> sortedIds();
    const std::vector<int64_t>& ids() const { return ids_; }

  private:
    void setHead();
    void setListItem(const std::shared_ptr<pf::ui::Widget>& row, int64_t id);
    std::vector<int64_t> ids_;
};
