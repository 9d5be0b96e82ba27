// The item detail side panels: equDecItem (an equipment instance's detail, or the open side
// panel closes when the id has no record) and goodsDecItem (a goods, inscription or pet
// skill detail by the id's kind).
#pragma once

#include "app/common/panleMgr.h"

class equDecItem : public PanleObj {
  public:
    void openWnd(const std::vector<Value>& args) override;  // equipment id
};

class goodsDecItem : public PanleObj {
  public:
    // Configuration id, count, button flag, position ({x, y}).
    void openWnd(const std::vector<Value>& args) override;
    Value cfgID;
};
