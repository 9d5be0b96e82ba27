// The hero store: records, skills and the attribute cache.
#include "app/gData/tbMsg/heroMsg.h"

#include <algorithm>
#include <cmath>

#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/common/svNumber.h"
#include "app/control/getNameConTrol.h"
#include "app/control/heroRuleLinks.h"
#include "app/gData/tbMsg/tianfuMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "public/define/define.h"

std::unique_ptr<heroMsg> g_heroMsg;

namespace {
constexpr int64_t kAlwaysActiveHero = 90000001;
constexpr int64_t kSlotCount = 6;
}  // namespace

heroMsg::heroMsg() : heroes_(Value::table()) {}

Value heroMsg::roleRow(int64_t heroId) const { return getCfgMsg("role_D", Value(heroId)); }

// ---- records ----

Value heroMsg::getheroInfoTbMsg(const Value& id) const {
    // Tables are shared, not copied: a caller that writes into the returned table or into a held
    // record changes the store itself.
    if (id.isNil()) return heroes_;
    const Value rec = heroes_.get(id);
    return rec.isTable() ? rec : Value::table();
}

namespace {
// The numbers of a hero record that become ids, indexes and codes; a record with any of them
// out of range is refused (the store keeps what it held).
const std::initializer_list<SvField> kHeroNumbers = {
    {"id", SvKind::Id},    {"petID", SvKind::Id},  {"zzID", SvKind::Id},
    {"zzID2", SvKind::Id}, {"batIndex", SvKind::Index}, {"status", SvKind::Code},
    {"starLev", SvKind::Level}};
}  // namespace

// None of the record writers here drops the cached attributes. After a change that matters to
// them, reloadRoleByNil or reloadRoleAll has to be called, or getAttValue goes on answering from
// the old sums.
void heroMsg::setAllHeroInfoTbMsg(const Value& map) {
    if (map.isTable()) heroes_ = svRecordsOk(map, kHeroNumbers);
}

void heroMsg::setheroInfoTbMsgOne(const Value& record) {
    if (!record.isTable() || !svRecordOk(record, kHeroNumbers)) return;
    const Value id = record.get("id");
    if (!id.isNil()) heroes_.set(id, record);
}

void heroMsg::reloadHeroInfoTy(const Value& partial) {
    if (!partial.isTable() || !svRecordOk(partial, kHeroNumbers)) return;
    const Value id = partial.get("id");
    Value stored = heroes_.get(id);
    if (!stored.isTable()) {
        // The server merges only into held heroes; an unknown one is kept as it came.
        cclog("hero merge for a hero not held:", id);
        setheroInfoTbMsgOne(partial);
        return;
    }
    // The merge writes into the held record in place, so fields the partial lacks keep their
    // values. A nested table such as the slot list is replaced whole, not merged.
    for (const auto& [k, v] : partial.tbl()->entries()) stored.set(k, v);
}

void heroMsg::reloadHeroInfoTl(const Value& id) {
    if (!id.isNil()) {
        const Value rec = heroes_.get(id);
        if (rec.isTable()) rec.set("tiliValue", 100);
        return;
    }
    for (const auto& [k, rec] : heroes_.tbl()->entries())
        if (rec.isTable()) rec.set("tiliValue", 100);
}

void heroMsg::setheroInfoEuq(int64_t heroId, int64_t equId, int64_t slot) {
    const Value rec = heroes_.get(heroId);
    if (!rec.isTable()) {
        cclog("slot patch for a hero not held:", heroId);
        return;
    }
    // For a real item the config's `buwei` overrides the slot passed in. The argument counts when
    // equId is 0, which empties the slot, or when no config row is found.
    if (equId > 0 && g_zbMsg) {
        const Value item = g_zbMsg->getEuqTbMsg(Value(equId));
        const Value row = g_getNameConTrol ? g_getNameConTrol->getAllMsgEqu(num(item.get("cfgID")))
                                           : Value();
        if (row.isTable()) slot = row.get("buwei").asInt();
    }
    // Checked after the override, so a slot from the config is held to the same range as one
    // passed by the caller.
    if (slot < 1 || slot > kSlotCount) {
        ccErrolog("equipment slot out of range, ignored:", heroId, equId, slot);
        return;
    }
    Value slots = rec.get("tbEquInfo");
    if (!slots.isTable()) {
        slots = Value::table();
        for (int i = 0; i < 7; ++i) slots.push(0);
        rec.set("tbEquInfo", slots);
    }
    // A shorter list is padded, so that the slot never lands past a gap.
    while (slots.len() < slot - 1) slots.push(0);
    // With 2 entries and slot 5, the loop above adds two zeros and this write lands directly after
    // entry 4. An existing entry is simply overwritten.
    slots.set(slot, equId);
}

bool heroMsg::isJIhuo(int64_t heroId) const {
    if (heroId == kAlwaysActiveHero) return true;
    const Value status = heroes_.get({heroId, "status"});
    return status.isNumber() && status.asNumber() >= 0;
}

// ---- skills ----

std::pair<int64_t, int64_t> heroMsg::getHeroSkilllev(int64_t heroId, int64_t index) {
    const Value rec = heroes_.get(heroId);
    const int64_t learned = svLevel(numAt(rec.get("skillLev"), index, 1), "skillLev").value_or(1);
    // The cap is 100 unless the config gives another, and talent 24 raises it. With a cap of 105,
    // learned level 98 and bonus 10, the effective level is 105, not 108.
    double cap = num(getCfgMsg("zz_game_D", Value(104)).get("value"), 100);
    cap += ruleTalent(24);
    // Skills 1 and 2 share one bonus key, the later skills the other.
    const int64_t key = index <= 2 ? G_heroAttMsg.ptSkillLev : G_heroAttMsg.zzSkillLev;
    // Inside the hero's own computation the bonus comes from the sums gathered so far.
    const double bonus = computing_.count(heroId) ? mathHeroAttResut(heroId, key)
                                                  : getAttValue(heroId, key);
    // The sum is cut at the cap first and then rounded down to a whole level. If the result is
    // refused as a level, the learned one stands in.
    const double level = std::floor(std::min(static_cast<double>(learned) + bonus, cap));
    return {svLevel(level, "skill level").value_or(learned), learned};
}

Value heroMsg::getHeroSkilllevCost(int64_t heroId, int64_t index) const {
    const double learned = numAt(heroes_.get({heroId, "skillLev"}), index, 1);
    return getCfgMsg("skillLev_D", Value(learned)).get("getExp");
}

double heroMsg::mathHeroSkillValue(int64_t heroId, int64_t index, double level) const {
    const Value skillId = roleRow(heroId).get("skill" + std::to_string(index));
    const Value row = getCfgMsg("roleSkill_D", skillId);
    if (!row.isTable()) return 0;
    // Level 1 gives the base value alone. With baseValue 20 and addValue 5, level 4 gives 20 + 5 x
    // 3 = 35.
    return num(row.get("baseValue")) + num(row.get("addValue")) * (level - 1);
}

// ---- attribute state ----

void heroMsg::cleanAttValue(int64_t heroId) { tbHeroAttMsg_[heroId].clear(); }

// Only the sums go; the current flags stay. A hero still flagged reads 0 until its flag is dropped
// and the sums are computed again.
void heroMsg::cleanAttValueAll() {
    for (auto& [id, table] : tbHeroAttMsg_) table.clear();
}

Value heroMsg::getAttValueAll(int64_t heroId) const {
    auto it = tbHeroAttMsg_.find(heroId);
    if (it == tbHeroAttMsg_.end()) return Value();
    // Sorted by key so that the result does not depend on the hash map's order.
    std::vector<std::pair<int64_t, double>> sorted(it->second.begin(), it->second.end());
    std::sort(sorted.begin(), sorted.end());
    Value out = Value::table();
    for (const auto& [k, v] : sorted) out.set(Value(k), Value(v));
    return out;
}

int64_t heroMsg::mathStarLev(int64_t heroId, double starValue) {
    AttTable& table = tbHeroAttMsg_[heroId];
    int64_t star = 0;
    // The needs sit in rows 5 to 10 of zz_game_D and are climbed in order; the first one unmet or
    // missing ends the climb. With needs 10, 30 and 60, a star value of 45 gives level 2.
    for (int64_t i = 1; i <= 6; ++i) {
        const Value need = getCfgMsg("zz_game_D", Value(4 + i)).get("value");
        if (!need.isNumber() || starValue < need.asNumber()) break;
        star = i;
    }
    table[G_heroAttMsg.starLev] = static_cast<double>(star);
    table[G_heroAttMsg.starValue] = starValue;
    return star;
}

double heroMsg::mathHeroMainAttZzAdd(int64_t heroId, int64_t mainStat) const {
    const Value row = roleRow(heroId);
    const std::string i = std::to_string(mainStat);
    // With mainAtt 2, star level 3 and starRation 0.5, one role level is worth 2 + 3 x 0.5 = 3.5.
    // The star level is the one last stored by mathStarLev.
    return num(row.get("mainAtt" + i)) +
           sum(heroId, G_heroAttMsg.starLev) * num(row.get("starRation" + i));
}

// Only the flag goes. The old sums stay readable with noCompute until the next plain read computes
// them anew.
void heroMsg::reloadRoleByNil(int64_t heroId) { heroChangeAtt_.erase(heroId); }

void heroMsg::reloadRoleAll() { heroChangeAtt_.clear(); }

void heroMsg::reloadRoleByZb(const Value& equId, const Value& heroId, bool recompute) {
    // A given hero id settles the matter: the item is not looked up and `recompute` has no effect
    // on this path.
    if (heroId.isNumber() && heroId.asNumber() > 0) {
        reloadRoleByNil(heroId.asInt());
        return;
    }
    if (!g_zbMsg) return;
    const Value item = g_zbMsg->getEuqTbMsg(equId);
    if (!item.isTable()) return;
    // An item nobody wears, or whose wearer id is refused, reads 0 here and no hero is touched.
    const int64_t wearer = svId(num(item.get("inRole")), "inRole").value_or(0);
    if (wearer <= 0) return;
    reloadRoleByNil(wearer);
    if (recompute) mathHeroAtt(wearer);
}

double heroMsg::sum(int64_t heroId, int64_t key) const {
    auto it = tbHeroAttMsg_.find(heroId);
    if (it == tbHeroAttMsg_.end()) return 0;
    auto v = it->second.find(key);
    return v == it->second.end() ? 0 : v->second;
}
