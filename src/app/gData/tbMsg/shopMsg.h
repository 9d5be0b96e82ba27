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

  private:
    IdTable table_;
};

extern std::unique_ptr<ShopMsg> g_ShopMsg;
