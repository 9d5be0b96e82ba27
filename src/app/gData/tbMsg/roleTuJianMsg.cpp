// The equipment collection.
#include "app/gData/tbMsg/roleTuJianMsg.h"

#include <algorithm>
#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/control/heroRuleLinks.h"
#include "public/define/define.h"

std::unique_ptr<TujianMsg> g_TujianMsg;

namespace {
// The handbook's progress of a group of n listed entries: floor(part x 1000 / (6 x n)) / 100,
// alike for the world, special and set groups (a complete special or set group reads 1.66,
// a world group of sixth-quality pieces 10: the scale is the handbook's own).
double percent(double part, double listed) {
    // Guards the division below for a group without entries.
    if (listed <= 0) return 0;
    // Flooring before the division by 100 cuts to two decimals: part 7 of 3 entries gives 7000 /
    // 18 = 388.8, so 3.88.
    return std::floor(part * 1000 / (6 * listed)) / 100;
}
}  // namespace

TujianMsg::TujianMsg() {
    // All six slots get a list up front, because the loop below pushes into them without checking.
    for (int64_t slot = 1; slot <= 6; ++slot) {
        possible_.set(Value(slot), Value::table());
        impossible_.set(Value(slot), Value::table());
    }
    const Value rows = getCfgMsg("additionalAttributeD");
    if (!rows.isTable()) return;
    std::vector<std::pair<int64_t, Value>> sorted;
    for (const auto& [k, row] : rows.tbl()->entries()) sorted.emplace_back(k.asInt(), row);
    // Sorting by affix id makes the list positions that callers use as index independent of the
    // table's iteration order.
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [id, row] : sorted)
        for (int64_t slot = 1; slot <= 6; ++slot) {
            const double chance = num(row.get("ration" + std::to_string(slot)));
            // For each slot an affix goes into exactly one of the two pools, as the pair {affix
            // id, chance}.
            const Value pair = Value::array({Value(id), Value(chance)});
            (chance > 0 ? possible_ : impossible_).get(Value(slot)).push(pair);
        }
}

void TujianMsg::setTbTujianMsgAll(const Value& map) {
    // A value that is not a table empties the collection, so `table_` stays a table, which recount
    // relies on when it calls tbl().
    table_ = map.isTable() ? map : Value::table();
    recount();
}

Value TujianMsg::getTbTujianMsg(const Value& cfgId) const {
    return cfgId.isNil() ? table_ : table_.get(cfgId);
}

void TujianMsg::recount() {
    // The counts are rebuilt from zero on every replacement. World pieces weigh in with their
    // yanse, so two of 3 and 6 make 9, while special and set pieces count 1 each.
    counts[1] = counts[2] = counts[3] = 0;
    for (const auto& [k, entry] : table_.tbl()->entries()) {
        const auto kind = g_getTypeByCfgID(num(k));
        if (kind == g_cfgType.equ)
            counts[1] += num(entry.get("yanse"));
        else if (kind == g_cfgType.equss)
            counts[2] += 1;
        else if (kind == g_cfgType.equT)
            counts[3] += 1;
    }
}

double TujianMsg::mathEquPro(int64_t listedKinds) const {
    return percent(counts[1], static_cast<double>(listedKinds));
}

double TujianMsg::mathEquSSPro(int64_t listedKinds) const {
    return percent(counts[2], static_cast<double>(listedKinds));
}

double TujianMsg::mathEquTaoPro() const {
    // Sets with openType -1 are left out of the divisor.
    int64_t n = 0;
    const Value rows = getCfgMsg("zhuangbei_tao");
    if (rows.isTable())
        for (const auto& [k, row] : rows.tbl()->entries())
            if (num(row.get("openType")) != -1) ++n;
    return percent(counts[3], static_cast<double>(n));
}

// Returns the live lists, not copies, so a caller that changes one changes the pool.
Value TujianMsg::pick(const Value& lists, const Value& slot, const Value& index) {
    if (slot.isNil()) return lists;
    const Value list = lists.get(slot);
    return index.isNil() ? list : list.get(index);
}

Value TujianMsg::getDbAttMsg(const Value& slot, const Value& index) const {
    return pick(possible_, slot, index);
}

Value TujianMsg::getDbAttNotMsg(const Value& slot, const Value& index) const {
    return pick(impossible_, slot, index);
}
