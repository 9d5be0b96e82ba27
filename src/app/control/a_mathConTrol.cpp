// Set pieces worn by a hero and the wear level of an item.
#include "app/control/a_mathConTrol.h"

#include <algorithm>
#include <cmath>

#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/common/svNumber.h"
#include "app/control/heroRuleLinks.h"
#include "app/control/zbContorl.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/zbMsg.h"

std::unique_ptr<mathConTrol> g_mathConTrol;

namespace {
// The bound itself is excluded: counting starts at the next cfgID.
constexpr double kFirstSetPiece = 63000100;
}

// Counts the set pieces among the worn items. With a playerId the hero comes from that player's
// data, otherwise from the own hero store. An unknown hero or a missing item store gives empty
// counts.
EquSetCounts mathConTrol::mathHeroEquTTNums(int64_t heroId, const Value& playerId) const {
    EquSetCounts out;
    Value hero;
    if (!playerId.isNil())
        hero = linkOtherPlayerHero(playerId, Value(heroId));
    else if (g_heroMsg && g_heroMsg->getheroInfoTbMsg().get(heroId).isTable())
        hero = g_heroMsg->getheroInfoTbMsg(Value(heroId));
    if (!hero.isTable() || !g_zbMsg) return out;
    const Value slots = hero.get("tbEquInfo");
    const int64_t n = wornSlotCount(slots);
    for (int64_t s = 1; s <= n; ++s) {
        const Value id = slots.get(s);
        if (num(id) <= 0) continue;
        const Value rec = g_zbMsg->getEuqTbMsg(id, playerId);
        // One unknown item is logged and skipped, so the remaining slots still count.
        if (!rec.isTable()) {
            ccErrolog("set pieces: item not found", heroId, id);
            continue;
        }
        const double cfgId = num(rec.get("cfgID"));
        if (cfgId <= kFirstSetPiece) continue;
        // The set key is the two digits above the last two of the cfgID: 63001234 gives 630012,
        // then 12.
        const int64_t key = svId(std::floor(cfgId / 100), "cfgID").value_or(0) % 100;
        out.pieces[key] += 1;
        // The jdValue 14 pieces are counted, while jdValue 12 is a mark that stays 1 however many
        // pieces carry it.
        const double jd = num(rec.get("jdValue"));
        if (jd == 14)
            out.jd14[key] += 1;
        else if (jd == 12)
            out.jd12[key] = 1;
    }
    return out;
}

double mathConTrol::mathEquCdlev(const Value& id, const Value& playerId) const {
    const Value rec = g_zbMsg ? g_zbMsg->getEuqTbMsg(id, playerId) : Value();
    if (!rec.isTable()) {
        ccErrolog("wear level: item not found", id);
        return 0;
    }
    // Starts from the item's own level and takes off each reduction. For example, zbLev 60 with a
    // type 18 attribute of 5, a gem of 10 at factor 1.1 and jdValue 13 gives 60 - 5 - 11 - 20 =
    // 24.
    double w = num(rec.get("zbLev"));
    if (g_zbContorl) {
        const Value types = rec.get("CAttType");
        const int64_t n = std::min(g_zbContorl->getEquCAttNums(id, playerId), types.len());
        // The fabs makes a reduction lower the level whether it is stored as 5 or as -5.
        for (int64_t i = 1; i <= n; ++i)
            if (numAt(types, i) == 18) w -= std::fabs(g_zbContorl->getEquCAtt(id, i, playerId));
    }
    // Both bonuses are percentages and add up before they scale the gems: 10 and 5 give 1.15, not
    // 1.1 * 1.05.
    const double gemFactor = 1 + ruleVipBonus(18) / 100 + ruleSectSkill(19) / 100;
    const Value gems = rec.get("runeMsg");
    for (int64_t g = 1; g <= 6; ++g) {
        const double gem = numAt(gems, g);
        if (gem <= 0) continue;
        const Value row = getCfgMsg("rune_D", Value(gem));
        if (num(row.get("attID")) == 22) w -= std::fabs(num(row.get("value")) * gemFactor);
    }
    if (num(rec.get("jdValue")) == 13) w -= 20;
    return w < 0 ? 0 : w;
}
