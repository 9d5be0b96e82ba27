// The first-clear store g_firstOpenMsg: the player's claim records by map id (`id`, and
// `status` 1 once the map's first-clear reward was claimed), as the server last sent them.
#pragma once

#include <memory>

#include "app/gData/tbMsg/idTable.h"
#include "platform/value/Value.h"

class firstOpenMsg {
  public:
    // The claim record of a map (nil when absent); with a nil id the whole table.
    Value getfirstOpenTbMsg(const Value& mapId = Value()) const { return table_.get(mapId); }
    // Stores a record under its `id`.
    void setfirstOpenTbMsg(const Value& record) { table_.setRecord(record); }
    // Replaces the store with the records (keyed by their ids); nil keeps the store.
    void setfirstOpenTbMsgAll(const Value& records);

  private:
    IdTable table_;
};

extern std::unique_ptr<firstOpenMsg> g_firstOpenMsg;
