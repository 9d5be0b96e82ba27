// Daily training and achievements g_dalitInfoMsg, kept as the server sends them, by id.
#pragma once

#include <memory>

#include "app/gData/tbMsg/idTable.h"

class dalitInfoMsg {
  public:
    Value getdalitInfoTbMsg(const Value& id = Value()) const { return daily_.get(id); }
    void setdalitInfoTbMsg(const Value& record) { daily_.setRecord(record); }
    // A missing map keeps the table (also for the achievements).
    void setdalitInfoTbMsgAll(const Value& map) { daily_.setAll(map, false); }
    Value getchengjiuTbMsg(const Value& id = Value()) const { return chengjiu_.get(id); }
    void setchengjiuTbMsg(const Value& record) { chengjiu_.setRecord(record); }
    void setchengjiuTbMsgAll(const Value& map) { chengjiu_.setAll(map, false); }

  private:
    IdTable daily_, chengjiu_;
};

extern std::unique_ptr<dalitInfoMsg> g_dalitInfoMsg;
