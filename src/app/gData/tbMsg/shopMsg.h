// The currency shop's stock g_ShopMsg: the stock records (`id`, `buyNums`) as the server
// sends them, by id.
#pragma once

#include <memory>

#include "app/gData/tbMsg/idTable.h"

class ShopMsg {
  public:
    Value getShopTbMsg(const Value& id = Value()) const { return table_.get(id); }
    void setShopTbMsg(const Value& record) { table_.setRecord(record); }
    // A missing map keeps the stock.
    void setShopTbMsgAll(const Value& map) { table_.setAll(map, false); }
    // How many more of a shop_D row can be bought, 0 when sold out: the bag expansion
    // (sellType 1) counts the expansions bought, other rows the stock record's buyNums.
    double isHaveNums(int64_t rowId) const;

  private:
    IdTable table_;
};

extern std::unique_ptr<ShopMsg> g_ShopMsg;
