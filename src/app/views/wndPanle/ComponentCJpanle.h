// The achievement chapter side panel: the chapter's four rewards, every achievement with
// its count, and the claim of the chapter reward.
#pragma once

#include <cstdint>
#include <vector>

#include "app/common/panleMgr.h"

class ComponentCJpanle : public PanleObj {
  public:
    void openWnd(const std::vector<Value>& args) override;
    // The chapter claim answer reopens the panel.
    void refresh(int64_t nType, const Value& key) override;
    // The achievement ids of the last fill, by cfgID descending.
    const std::vector<int64_t>& ids() const { return ids_; }

  private:
    void setListItem(const std::shared_ptr<pf::ui::Widget>& row, int64_t id);
    std::vector<int64_t> ids_;
};
