// Recast slots g_congzhuInfoMsg, kept as the server sends them, keyed by id.
#pragma once

#include <memory>

#include "app/gData/tbMsg/idTable.h"

class congzhuInfoMsg {
  public:
    Value getBzInfoTbMsg(const Value& id = Value()) const { return table_.get(id); }
    void setBzInfoTbMsg(const Value& record) { table_.setRecord(record); }
    // A missing map keeps the table.
    void setBzInfoTbMsgAll(const Value& map) { table_.setAll(map, false); }
    // Set once a panel has asked the server for the list.
    bool init = false;

  private:
    IdTable table_;
};

extern std::unique_ptr<congzhuInfoMsg> g_congzhuInfoMsg;
