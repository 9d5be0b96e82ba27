// The equipment filter side panel: a sort switch and three groups of six switches, each
// group with an all-switch (key 10 x g, members 10 x g + 1 to 10 x g + 6), kept in
// G_saixuan. On close the caller learns whether any switch changed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "app/common/panleMgr.h"

// Switch number -> 1 on, 0 off; an absent switch counts as on.
extern std::map<int64_t, int64_t> G_saixuan;

class componentSaiXuan : public PanleObj {
  public:
    componentSaiXuan();  // builds the filter: G_saixuan 1-7, 11-17, 21-27 on
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;
    void setCallBack(std::function<void(bool changed)> fn) { callBack = std::move(fn); }
    // A click on the switch of that number.
    void flip(int64_t n);
    void switchSort();
    static int64_t value(int64_t n);

    bool reloadEquList = false;
    std::function<void(bool)> callBack;

  private:
    void show(int64_t n);
};
