// The role growth side panels of the template role: level-up by 1, 10 or 50 levels for
// coins (LvUpPanle), evolution, which raises the level cap (jinhuaPanle), and rebirth,
// which raises the evolution cap (zhuanshengPanle); and tuanfuPanle, an empty panel.
#pragma once

#include <cstdint>
#include <optional>

#include "app/common/panleMgr.h"

class LvUpPanle : public PanleObj {
  public:
    void openWnd(const std::vector<Value>& args) override;
    // Refused above level 10 at 1.5 x the dungeon progress level or more.
    static bool levelUpAllowed(double roleLevel, double mapLevel);
};

class jinhuaPanle : public PanleObj {
  public:
    void openWnd(const std::vector<Value>& args) override;
};

class zhuanshengPanle : public PanleObj {
  public:
    void openWnd(const std::vector<Value>& args) override;
};

class tuanfuPanle : public PanleObj {};

// The attribute a text's custom data names: a number below 1000 written as text.
std::optional<int64_t> attOfData(const Value& data);
