// The player's account store.
#include "app/gData/tbMsg/baseMsg.h"

#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/common/svNumber.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

// Holds the account's resources and three tables of server values, which other stores here read
// through g_baseMsg. Resources are plain values under their id, while the other tables hold
// records whose content sits in the field "value", so their getters unwrap one level more. The
// pointer is null until the module has run.
std::unique_ptr<baseMsg> g_baseMsg;

baseMsg::baseMsg() : res_(Value::table()) {
    res_.set(g_resCfgId.coin, 0);
    res_.set(g_resCfgId.diamond, 0);
    res_.set(g_resCfgId.nExp, 0);
}

Value baseMsg::getResOfID(const Value& id) const { return id.isNil() ? res_ : res_.get(id); }

// A nil id stores nothing, yet the value is still returned.
Value baseMsg::setResOfID(const Value& id, const Value& value) {
    if (!id.isNil()) res_.set(id, value);
    return value;
}

Value baseMsg::getOther(const Value& id) const {
    if (id.isNil()) return other_.get();
    return other_.get(id).get("value");
}

void baseMsg::setOther(const Value& map) { other_.setAll(map, true); }

void baseMsg::setOtherByID(const Value& id, const Value& value) {
    other_.setById(id, Value::object({{"id", id}, {"value", value}}));
}

void baseMsg::setOtherValue(const Value& id, const Value& value, bool add) {
    if (id.isNil()) return;
    const Value record = other_.get(id);
    // This test comes before the one for a nil value, so a nil value for an unknown id creates a
    // record without value and removes nothing.
    if (!record.isTable()) {
        setOtherByID(id, value);
        return;
    }
    if (value.isNil()) {
        other_.remove(id);
        return;
    }
    const double held = record.get("value").asNumber(0);
    const double next = add ? held + value.asNumber(0) : value.asNumber(0);
    // A whole result within the Id range is stored as an integer, so 5 + 3 is kept as the integer
    // 8; fractions and numbers out of range stay floating point.
    const bool whole = svInRange(next, SvKind::Id) && next == std::floor(next);
    record.set("value", whole ? Value(static_cast<int64_t>(next)) : Value(next));
}

Value baseMsg::getTbInteger(const Value& id) const {
    if (id.isNil()) return tbInteger_.get();
    return tbInteger_.get(id).get("value");
}

void baseMsg::setTbInteger(const Value& map) { tbInteger_.setAll(map, true); }

void baseMsg::setTbIntegerByID(const Value& id, const Value& record) {
    tbInteger_.setById(id, record);
}

Value baseMsg::getOtherStr(const Value& id) const {
    if (id.isNil()) return otherStr_.get();
    return otherStr_.get(id).get("value");
}

void baseMsg::setOtherStr(const Value& map) { otherStr_.setAll(map, true); }

void baseMsg::setOtherStrByID(const Value& id, const Value& text) {
    otherStr_.setById(id, Value::object({{"id", id}, {"value", text}}));
}

double baseMsg::getResOfVipJifen() const {
    return getResOfID(g_resCfgId.jifen).toNumber().value_or(0);
}

VipLevel baseMsg::getResOfVipLev(std::optional<double> points) const {
    return vipLevelOf(points.value_or(getResOfVipJifen()));
}

double baseMsg::getCurMap() const {
    const Value cur = getOther(otherDBMsgID.curMap);
    // Only a missing curMap falls through to maxMap; one that is present but not a number gives 1.
    if (!cur.isNil()) return cur.asNumber(1);
    const Value max = getOther(otherDBMsgID.maxMap);
    if (!max.isNil()) return max.asNumber(1);
    return 1;
}

PF_REGISTER_MODULE("app.gData.tbMsg.baseMsg", [] { g_baseMsg = std::make_unique<baseMsg>(); });
