// The VIP rewards side panel: the VIP level bar and a row per VIP level with its reward.
#pragma once

#include <cstdint>
#include <memory>

#include "app/common/panleMgr.h"
#include "platform/ui/UI.h"

class ComponentCZhi_VIP : public PanleObj {
  public:
    // Row pages of controller c1.
    enum Page { kClaimed = 0, kOpen = 1, kLocked = 3 };
    void openWnd(const std::vector<Value>& args) override;
    void setListItem(const std::shared_ptr<pf::ui::Widget>& row, int64_t level);
    // Rows shown at a VIP level: the smallest multiple of 10 not below it, at most the cap
    // (maxVip).
    static int64_t rewardRows(int64_t vipLevel, int64_t cap = -1);

  private:
    int64_t vip_ = 0;
};
