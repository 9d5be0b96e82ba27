// The small diamond shop side panel: goods for diamonds, coins or a rewarded video, by
// their place in the stock list, and a daily refresh bought with diamonds.
#pragma once

#include <cstdint>

#include "app/common/panleMgr.h"

class ComponentShop : public PanleObj {
  public:
    void openWnd(const std::vector<Value>& args) override;
    // Draws the detail part and the selected list item again.
    void reloadIndexItem();
    void selectIndex(int64_t place);

    // Daily refreshes: reloadShopNum plus VIP privilege 5.
    static int64_t refreshLimit();
    // The stock record at a place (from 1), and the places filled from 1.
    static Value record(int64_t place);
    static int64_t places();
    // "免费", or the coin or diamond price in the short form.
    static std::string priceText(const Value& rec);

    int64_t touchIndex = 1;

  private:
    void setListItem(const std::shared_ptr<pf::ui::Widget>& row, int64_t place);
};
