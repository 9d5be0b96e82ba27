// The dungeon choice side panel of the dungeon battle window: every shown map with its
// floor count and level gate; a choice asks the server to enter that dungeon.
#pragma once

#include <cstdint>
#include <vector>

#include "app/common/panleMgr.h"

class ComponentFb : public PanleObj {
  public:
    // Row pages of controller c1.
    enum Page { kOpen = 0, kLocked = 1, kCurrent = 2 };
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;
    const std::vector<int64_t>& maps() const { return maps_; }

  private:
    void setListItem(const std::shared_ptr<pf::ui::Widget>& row, int64_t mapId);
    std::vector<int64_t> maps_;
};
