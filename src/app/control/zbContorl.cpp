// Effective stats, sockets, set tiers and free appraisal materials of an equipment item.
#include "app/control/zbContorl.h"

#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/common/svNumber.h"
#include "app/control/getNameConTrol.h"
#include "app/control/heroRuleLinks.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "public/define/define.h"

std::unique_ptr<zbContorl> g_zbContorl;

namespace {
// Gives a nil Value while the g_zbMsg store does not exist, so callers then compute from an empty
// record.
Value item(const Value& id, const Value& playerId) {
    return g_zbMsg ? g_zbMsg->getEuqTbMsg(id, playerId) : Value();
}
// A code that svCode rejects becomes 0, which the switches below treat as no appraisal effect.
int64_t jdOf(const Value& rec) { return svCode(num(rec.get("jdValue")), "jdValue").value_or(0); }

// The equipmentsuitD row of a set item; nil for any other item.
Value suitRow(const Value& rec) {
    // Two lookups: the item's cfgID gives its set through nType, and that set keys the
    // equipmentsuitD row.
    const double cfgId = num(rec.get("cfgID"));
    if (g_getTypeByCfgID(cfgId) != g_cfgType.equT) return Value();
    const Value set = getCfgMsg("zhuangbei_tao", Value(cfgId)).get("nType");
    return getCfgMsg("equipmentsuitD", set);
}
}  // namespace

// Applies sect skill, quench tier, VIP bonus and appraisal in that order. Each step rounds before
// the next multiplies, so reordering them can change the result.
double zbContorl::getEquMainAtt(const Value& id, int64_t index, const Value& playerId) const {
    const Value rec = item(id, playerId);
    double v = numAt(rec.get("mainAttValue"), index);
    const double sect = ruleSectSkill(index == 2 ? 17 : 18);
    if (sect > 0) v = floor1(v * (1 + sect / 100));
    const int64_t tier = svLevel(numAt(rec.get("QHAttLev"), index), "QHAttLev").value_or(0);
    if (tier > 0) v = floor1(v * (1 + num(getCfgMsg("strengthenD", Value(tier)).get("rate"))));
    v = floor1(v * (1 + ruleVipBonus(19) / 100));
    switch (jdOf(rec)) {
        case 1:
            return std::floor(v * 1.3);
        // The attribute named by jdResult grows and the other collapses to 1: with jdResult 1 and
        // v 80, index 1 gives 120 and index 2 gives 1.
        case 2: {
            const double gained = num(rec.get("jdResult"), 2);
            return static_cast<double>(index) == gained ? std::floor(v * 1.5) : 1;
        }
        case 10:
            return index == 1 ? 1 : v;
        case 11:
            return index == 2 ? 1 : v;
        default:
            return v;
    }
}

// Appraisal 4 grants one sub attribute beyond the stored count, so 6 becomes 7; getEquCAtt boosts
// that same extra index.
int64_t zbContorl::getEquCAttNums(const Value& id, const Value& playerId) const {
    const Value rec = item(id, playerId);
    const int64_t n = svCount(num(rec.get("CAttNums"), 6), "CAttNums").value_or(6);
    return jdOf(rec) == 4 ? n + 1 : n;
}

double zbContorl::getEquCAtt(const Value& id, int64_t index, const Value& playerId) const {
    const Value rec = item(id, playerId);
    double v = std::floor(numAt(rec.get("CAttValue"), index));
    v = floor1(v * (1 + ruleSectSkill(16) / 100));
    const double count = num(rec.get("CAttNums"), 6);
    switch (jdOf(rec)) {
        // The size of jdResult picks the attribute and its sign the effect: for a value of 40 at
        // index 3, jdResult 3 gives 80 and -3 gives -40.
        case 3: {
            const Value r = rec.get("jdResult");
            if (!r.isNumber() || std::fabs(r.asNumber()) != static_cast<double>(index)) return v;
            return r.asNumber() > 0 ? v * 2 : -std::fabs(v);
        }
        case 4:
            return static_cast<double>(index) == count + 1 ? std::floor(v * 1.5) : v;
        case 5:
            // Tested before the last index, so an item with a single sub attribute doubles it
            // instead of getting 3.
            if (index == 1) return v * 2;
            return static_cast<double>(index) == count ? 3 : v;
        case 6:
            // Indexes are 1-based while the table is 0-based; the range test keeps an index such
            // as 7 from reading past its six entries.
            return index >= 1 && index <= 6 ? std::floor(v * kJd6Factor[index - 1]) : v;
        case 7:
            return index >= 1 && index <= 6 ? v + kJd7Add[index - 1] : v;
        case 10:
        case 11:
            return std::floor(v * 1.5);
        default:
            return v;
    }
}

int64_t zbContorl::mathZbKongNums(const Value& record) {
    int64_t k = svCount(num(record.get("kongNum")), "kongNum").value_or(0);
    // Must run before the appraisal 9 bonus, which would shift the position tested. With kongNum
    // 2, a rune in position 3 gives 3 sockets, and appraisal 9 then makes 4.
    if (numAt(record.get("runeMsg"), k + 1) > 0) k += 1;
    if (jdOf(record) == 9) k += 1;
    return k;
}

double zbContorl::mathZbTTNeedsValue(const Value& id, int64_t tier, const Value& playerId,
                                     bool noAppraisal) const {
    const Value rec = item(id, playerId);
    const Value suit = suitRow(rec);
    if (!suit.isTable()) return 0;
    double need = num(suit.get("partNum" + std::to_string(tier)));
    // Appraisal 12 lowers the requirement by one piece; noAppraisal asks for the plain table
    // number.
    if (jdOf(rec) == 12 && !noAppraisal) need -= 1;
    return need;
}

std::optional<double> zbContorl::mathZbTTValue(const Value& id, int64_t tier, double jd14Count,
                                               const Value& playerId) const {
    const Value rec = item(id, playerId);
    const Value suit = suitRow(rec);
    if (!suit.isTable()) return std::nullopt;
    double v = num(suit.get("partValue" + std::to_string(tier))) * (1 + ruleSectSkill(15) / 100);
    // Each count in jd14Count adds 10%: a value of 25 with count 3 gives 32.5, floored to 32. Only
    // this appraisal rounds the bonus.
    if (jdOf(rec) == 14) v = std::floor(v * (1 + 0.1 * jd14Count));
    return v;
}

bool zbContorl::mathZbJiandingCL(const Value& id) const {
    const int64_t kind = g_TaskStatisticsType.Achivement_FLLB;
    const double lev = num(item(id, Value()).get("zbLev"));
    const double c1 = linkAchievementCount(kind, 1), c2 = linkAchievementCount(kind, 2),
                 c4 = linkAchievementCount(kind, 4);
    // The level bands share their edges, so at level 10 either of the first two achievement counts
    // is enough. Above level 40 nothing is free.
    return (lev <= 10 && c1 > 0) || (lev >= 10 && lev <= 20 && c2 > 0) ||
           (lev >= 20 && lev <= 40 && c4 > 0);
}
