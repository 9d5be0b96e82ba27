// Avatars and frames g_headMsg: fragments held per headKuang_D row.
#pragma once

#include <memory>

#include "app/gData/tbMsg/idTable.h"

class headMsg {
  public:
    // `value` of the record, 0 when absent; with a nil id the table.
    Value getheadMsg(const Value& id = Value()) const;
    void setheadMsg(const Value& record) { table_.setRecord(record); }
    // A missing map empties the table.
    void setAllheadMsg(const Value& map) { table_.setAll(map, true); }

  private:
    IdTable table_;
};

extern std::unique_ptr<headMsg> g_headMsg;
