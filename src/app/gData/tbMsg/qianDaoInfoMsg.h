// Sign-in days g_qianDaoInfoMsg, by id, `status` 1 when claimed.
#pragma once

#include <memory>

#include "app/gData/tbMsg/idTable.h"

class qianDaoInfoMsg {
  public:
    Value getqianDaoInfoTbMsg(const Value& id = Value()) const { return table_.get(id); }
    void setqianDaoInfoTbMsg(const Value& record) { table_.setRecord(record); }
    // A missing map keeps the table.
    void setqianDaoInfoTbMsgAll(const Value& map) { table_.setAll(map, false); }
    // Sets the sign-in badge when today's sign-in day has no claimed record.
    void isMaopao() const;

  private:
    IdTable table_;
};

extern std::unique_ptr<qianDaoInfoMsg> g_qianDaoInfoMsg;
