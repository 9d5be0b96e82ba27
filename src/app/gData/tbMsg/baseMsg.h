// The player's account store g_baseMsg: resources, other integer values, integer lists and
// text values, all owned by the server, and the VIP level of the VIP points.
#pragma once

#include <memory>
#include <optional>

#include "app/gData/tbMsg/idTable.h"
#include "app/gData/tbMsg/viplevMsg.h"
#include "platform/value/Value.h"


class baseMsg {
  public:
    // Resources start with coin, diamond and nExp at 0.
    baseMsg();

    // Resources: the stored value (nil when never set); with a nil id the whole table.
    Value getResOfID(const Value& id = Value()) const;
    // Only the base controller writes resources.
    Value setResOfID(const Value& id, const Value& value);

    // `value` of the other-value record; nil when absent or without value. Nil id: table.
    Value getOther(const Value& id = Value()) const;
    void setOther(const Value& map);
    // A nil value stores a record without value (getOther then gives nil).
    void setOtherByID(const Value& id, const Value& value = Value());
    // Patches one other value: with a record, add or replace (a record without value counts
    // as 0), a nil value removes it; without a record one is created. Nil id: nothing.
    void setOtherValue(const Value& id, const Value& value, bool add = false);

    // `value` list of the integer-list record; nil when absent. Nil id: table.
    Value getTbInteger(const Value& id = Value()) const;
    void setTbInteger(const Value& map);
    void setTbIntegerByID(const Value& id, const Value& record);

    Value getOtherStr(const Value& id = Value()) const;
    void setOtherStr(const Value& map);
    void setOtherStrByID(const Value& id, const Value& text);

    // The jifen resource as a number; 0 when absent or not numeric.
    double getResOfVipJifen() const;
    // The number of leading VIPLev_D rows whose points the given (default: current) points
    // reach, the points, and the threshold of the first row not reached (of the last row
    // when every row is reached, 0 for an empty table).
    VipLevel getResOfVipLev(std::optional<double> points = std::nullopt) const;
    // Other value curMap, else maxMap, else 1.
    double getCurMap() const;

  private:
    Value res_;
    IdTable other_, tbInteger_, otherStr_;
};

extern std::unique_ptr<baseMsg> g_baseMsg;
