// The currency shop's stock g_ShopMsg: the stock records (`id`, `buyNums`) as the server
// sends them, by id, and the list of shop_D rows the role level offers (built once).
// Public to the shop screen, the bag's expansion button and the side-panel shops.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/gData/tbMsg/idTable.h"

// One entry of the shop list: the shop_D row and the amount it lists.
struct ShopListEntry {
    int64_t key = 0;
    double amount = 0;
};

class ShopMsg {
  public:
    Value getShopTbMsg(const Value& id = Value()) const { return table_.get(id); }
    void setShopTbMsg(const Value& record) { table_.setRecord(record); }
    // A missing map keeps the stock.
    void setShopTbMsgAll(const Value& map) { table_.setAll(map, false); }
    // How many more of a shop_D row can be bought, 0 when sold out: the bag expansion
    // (sellType 1) counts the expansions bought, a recipe (sellType 4) whether it is held,
    // other rows the stock record's buyNums against sellNum2.
    double isHaveNums(int64_t rowId) const;

    // The shop list, built on the first call from the role level of that moment (rows 4 to
    // 9 are level tiers of which only the highest reached is listed) and kept unchanged for
    // the store's life.
    const std::vector<ShopListEntry>& getShopListMsg();
    // The entry at list position `index` (from 1); nothing outside the list.
    const ShopListEntry* getShopListMsgByID(int64_t index);

    // The price of a row now: row 3 rises by BagBuyZs per expansion bought; a recipe keeps
    // sellValue; every other row takes the VIP 9 discount and the Tuesday discount.
    double price(int64_t rowId) const;

  private:
    IdTable table_;
    std::vector<ShopListEntry> list_;
    bool built_ = false;
};

extern std::unique_ptr<ShopMsg> g_ShopMsg;
