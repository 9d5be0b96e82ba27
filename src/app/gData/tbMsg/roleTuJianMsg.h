// The equipment collection store g_TujianMsg: the collected kinds as the server sends them,
// the progress of the world, special and set groups, and per slot the affixes that can and
// cannot roll there.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/value/Value.h"

class TujianMsg {
  public:
    // Builds the affix pools from additionalAttributeD.
    TujianMsg();
    void setTbTujianMsgAll(const Value& map);
    Value getTbTujianMsg(const Value& cfgId = Value()) const;
    // Progress in percent with two decimals; 0 when the group lists no kinds.
    double mathEquPro(int64_t listedKinds) const;
    double mathEquSSPro(int64_t listedKinds) const;
    double mathEquTaoPro() const;
    // The pair at the index of the slot's list, the list, or all six lists.
    Value getDbAttMsg(const Value& slot = Value(), const Value& index = Value()) const;
    Value getDbAttNotMsg(const Value& slot = Value(), const Value& index = Value()) const;

    // Counts: 1 sum of yanse of world kinds, 2 special kinds, 3 set kinds.
    double counts[4] = {0, 0, 0, 0};

  private:
    void recount();
    static Value pick(const Value& lists, const Value& slot, const Value& index);
    Value table_ = Value::table();
    Value possible_ = Value::table();
    Value impossible_ = Value::table();
};

extern std::unique_ptr<TujianMsg> g_TujianMsg;
