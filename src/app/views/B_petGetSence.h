// The pet-egg shop B_petGetSence: nine slots of eggs and pet-skill books drawn by the
// server, priced by the player's furthest map and the egg level; buying, refreshing with a
// book or diamonds, and the two guarantee lines.
#pragma once

#include <string>
#include <vector>

#include "app/common/WndBase.h"

class B_petGetSence : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;

    void setDanItemALl();
    void setDanItemOne(const Value& slot);
    // With a slot: selects it and opens its detail; without: clears both.
    void touchDanItem(const Value& slot = Value());
    void showAnima(const Value& slot);
    void setText();
    void setResItem() {}

    // The egg level that prices a stock entry's configuration id (7 for skill books).
    static int64_t danLevel(const Value& cfgId);
    // The price of a stock entry's configuration id.
    static double mathDanCostRes(const Value& cfgId);
    // The two guarantee lines with their pages (first line, c1; second line, c4).
    struct Lines {
        std::string first;
        int c1;
        std::string second;
        int c4;
    };
    static Lines guaranteeLines();

    Value selected;

  private:
    void buy(const Value& slot);
};
