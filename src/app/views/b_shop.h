// The currency shop b_shop: the shop_D rows the role level offers, with their prices,
// limits and level locks, an item's details, and purchases sent to the server. Every
// opening fetches the stock; the fetch answer draws the list.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

// The price as computed, up to 14 significant digits and no trailing zeros ("49.7", "70").
std::string shopPriceText(double price);

class b_shop : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;

    void setShopList();
    // Draws the entry at list position index (from 1); without an object, the entry of
    // that position while it is on screen.
    void setListItem(const WidgetPtr& obj, int64_t index);
    void setListItem(int64_t index);
    void touchItem(int64_t index);
    void showAnima(int64_t index);
    // The purchase of the entry at position index (from 1).
    void buy(int64_t index);

    int64_t curBuyIndex = 0;

  private:
    WidgetPtr shownEntry(int64_t index) const;
    // The remaining purchases of each position as last drawn.
    std::map<int64_t, double> drawnLeft_;
};

void registerShopScreen();
