// Tutorial status g_newGuideMsg: per tutorial group, {id, status} (1 done).
#pragma once

#include <memory>

#include "app/gData/tbMsg/idTable.h"

class newGuideMsg {
  public:
    // `status` of the group (nil when absent); with a nil id the table.
    Value getTbGuide(const Value& id = Value()) const;
    void setTbGuide(const Value& map) { table_.setAll(map, false); }
    void setTbGuideByID(const Value& id, const Value& record) { table_.setById(id, record); }
    // Creates the record when absent, then sets its status.
    void setTbGuideOfstatus(const Value& id, const Value& status);

  private:
    IdTable table_;
};

extern std::unique_ptr<newGuideMsg> g_newGuideMsg;
