// The battle vault side panel of the dungeon battle window: vault level, stored coins,
// capacity and the upgrade paid in coins.
#pragma once

#include <cstdint>

#include "app/common/panleMgr.h"

class Component1Baoku : public PanleObj {
  public:
    // Index: the argument, else the account's mapType, else 1.
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;
    // The vault upgrade answer draws the panel again.
    void refresh(int64_t nType, const Value& key) override;
    void setPanle();

    int64_t index() const { return index_; }

  private:
    int64_t index_ = 1;
};
