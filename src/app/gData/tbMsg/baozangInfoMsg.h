// Treasure slots g_baozangInfoMsg, kept as the server sends them, keyed by id.
#pragma once

#include <memory>

#include "app/gData/tbMsg/idTable.h"

class baozangInfoMsg {
  public:
    Value getBzInfoTbMsg(const Value& id = Value()) const { return table_.get(id); }
    void setBzInfoTbMsg(const Value& record) { table_.setRecord(record); }
    // A missing map keeps the table.
    void setBzInfoTbMsgAll(const Value& map) { table_.setAll(map, false); }

  private:
    IdTable table_;
};

extern std::unique_ptr<baozangInfoMsg> g_baozangInfoMsg;
