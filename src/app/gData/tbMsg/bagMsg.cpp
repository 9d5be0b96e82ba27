// The bag store.
#include "app/gData/tbMsg/bagMsg.h"

#include "app/common/cfgMsg.h"
#include "app/control/baseConTrol.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

// Keeps four tables keyed by id and answers item counts from them. The capacity is not stored: it
// is summed afresh on each call from the config, the account store, the VIP row and the sect
// skill.
std::unique_ptr<bagMsg> g_bagMsg;

void bagMsg::setBagEuqTbMsg(const Value& id) {
    bagEqu_.setById(id, Value::object({{"id", id}, {"value", id}}));
}

// A nil id gives the whole table and not a count, so a caller that expects a number must check its
// id first.
Value bagMsg::count(const IdTable& table, const Value& id) {
    if (id.isNil()) return table.get();
    const Value number = table.get(id).get("number");
    return number.isNil() ? Value(0) : number;
}

Value bagMsg::getNumbersBycfgID(const Value& cfgId) const {
    const auto kind = g_getTypeByCfgID(cfgId.asNumber(0));
    if (!kind) return Value();
    if (*kind == g_cfgType.goods || *kind == g_cfgType.cailiao) return getGoodsTbMsg(cfgId);
    if (*kind == g_cfgType.mingwen) return getRuneTbMsg(cfgId);
    if (*kind == g_cfgType.petSkill) return getPetSkillMsg(cfgId);
    return Value();
}

// With a base of 100, two expansions bought and 10 places for each, the capacity is 120 before the
// VIP and sect bonuses. A source that is absent adds 0.
double bagMsg::getBagMaxNum() const {
    double capacity = getCfgMsg("zz_game_D", 1).get("value").asNumber(0);
    const double bought = g_baseMsg ? g_baseMsg->getOther(otherDBMsgID.bagBuyBum).asNumber(0) : 0;
    capacity += static_cast<double>(tbGameConst.BagBuyaddNum) * bought;
    if (g_baseConTrol) capacity += g_baseConTrol->isOpenVipLev(1).first.asNumber(0);
    capacity += ports::g_shimenMsg.getSmSkillValue(1).value_or(0);
    return capacity;
}

PF_REGISTER_MODULE("app.gData.tbMsg.bagMsg", [] { g_bagMsg = std::make_unique<bagMsg>(); });
