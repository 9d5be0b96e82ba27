// Artifacts.
#include "app/gData/tbMsg/shenqiMsg.h"

#include <algorithm>
#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/common/svNumber.h"
#include "app/control/heroRuleLinks.h"

std::unique_ptr<shenqiMsg> g_shenqiMsg;

void shenqiMsg::setAllshenqi(const Value& map) { table_ = map.isTable() ? map : Value::table(); }

void shenqiMsg::setshenqi(const Value& record) {
    if (record.isTable() && !record.get("id").isNil()) table_.set(record.get("id"), record);
}

Value shenqiMsg::getshenqi(const Value& id) const { return id.isNil() ? table_ : table_.get(id); }

// Level 12 gives t = 16 / 5 = 3, so slots 1 and 2 are full at 5, slot 3 has 12 % 5 = 2 and later
// slots 0.
int64_t shenqiMsg::slotLevel(double artifactLev, int64_t slot) {
    if (artifactLev <= 0 || slot < 1) return 0;
    const int64_t lev = svLevel(artifactLev, "SqLev").value_or(0);
    const int64_t t = (lev + 4) / 5;
    if (slot < t) return 5;
    // An exact multiple of five means a full slot: level 10 gives t = 2 and slot 2 gets 5, not the
    // remainder 0.
    if (slot == t) return lev % 5 == 0 ? 5 : lev % 5;
    return 0;
}

int64_t shenqiMsg::mathTbTfLev(int64_t artifactId, int64_t slot) const {
    return slotLevel(num(table_.get({Value(artifactId), Value("SqLev")})), slot);
}

double shenqiMsg::mathTbTfValue(int64_t heroCfgId, int64_t slot, int64_t actingCfgId) const {
    // The bonus counts only while the artifact's own hero is acting.
    if (actingCfgId != heroCfgId) return 0;
    // Records and shenqi_D rows are keyed by the last two digits of the hero id. The row's value
    // for the slot is per talent level, so 3 at level 2 gives 6.
    const int64_t artifact = heroCfgId % 100;
    const int64_t lev = std::min<int64_t>(mathTbTfLev(artifact, slot), 5);
    return num(getCfgMsg("shenqi_D", Value(artifact)).get("value" + std::to_string(slot))) *
           static_cast<double>(lev);
}

double shenqiMsg::mathTbTfValuePk(int64_t heroCfgId, int64_t slot, int64_t battleId,
                                  int64_t actingCfgId) const {
    if (actingCfgId != heroCfgId) return 0;
    const Value unit = linkPkUnit(battleId);
    // Here the level is read from the battle unit under the full hero id and capped at 5, without
    // going through slotLevel or this player's records.
    const double lev = std::min(num(unit.get({Value("sqLev"), Value(heroCfgId)})), 5.0);
    return num(getCfgMsg("shenqi_D", Value(heroCfgId % 100)).get("value" + std::to_string(slot))) *
           lev;
}
