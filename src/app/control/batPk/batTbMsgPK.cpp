/*
 * Turns what the server sends about one fighter into a unit record and an extra entry, both keyed
 * by battle id, with a hero's pet stored under the hero's id plus 10. The hero builder sorts the
 * sent attributes, passes the pet to its own builder, settles the class changes and stores the
 * hero last. The readers at the end combine both tables, except that skill levels on the player's
 * side come from the hero store.
 */
#include "app/control/batPk/batTbMsgPK.h"

#include <cmath>

#include "app/common/cclog.h"
#include "app/control/bat/batCfg.h"
#include "app/control/bat/batHeroPetValues.h"
#include "app/control/batPk/batContorlPK.h"
#include "app/control/batPk/batPkIds.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/rankMsg.h"
#include "app/gData/tbMsg/tianfuMsg.h"
#include "config/Config.h"

std::unique_ptr<batTbMsgPK> g_batTbMsgPK;

namespace {
constexpr int kSkillLevFirst = 202, kSkillLevLast = 205;

// The entries of a list or of a map keyed by id.
template <class Fn>
void eachEntry(const Value& v, Fn fn) {
    if (!v.isTable()) return;
    v.tbl()->forEach([&](const Value& k, const Value& e) { fn(k, e); });
}

// The heroInfo entry of a cached player's record for a hero, among its first three.
Value heroEntry(const Value& userId, int64_t cfgId) {
    if (!g_rankMsg) return Value();
    const Value heroes = g_rankMsg->getTbUserMsg(userId).get("heroInfo");
    if (!heroes.isTable()) return Value();
    // Only positions 1 to 3 are searched, so a hero further down yields nil, just like a missing
    // list.
    for (int i = 1; i <= 3; ++i) {
        const Value h = heroes.get(Value(i));
        if (h.isTable() && h.get("id").asInt(0) == cfgId) return h;
    }
    return Value();
}

// Outside the arena the class change follows the controller's number k: 1 to 5 offers that one
// class, 7 offers both classes of the hero's row, and any other value, or no controller, offers
// none. In the arena it comes from the heroInfo entry; without one, both fields stay cleared.
void classChanges(batPkUnitExtra& x, int id, int64_t cfgId, bool arena, int64_t userId) {
    x.zzID1.reset();
    x.zzID2.reset();
    if (!arena) {
        const int64_t k = g_batContorlPK ? g_batContorlPK->getzzDate() : 0;
        const batRoleRow* role = g_batCfg ? g_batCfg->role(cfgId) : nullptr;
        if (!role || k < 1 || k == 6 || k > 7) return;
        const int64_t talent = k < 6 ? 19 : 26;
        // A unit whose id leaves 1 modulo 100 passes without the talent. The others need a second
        // value of at least 4, for talent 19 when k is 1 to 5 or talent 26 when k is 7.
        const bool talentOk = (g_tianfuMsg && g_tianfuMsg->getTianfuOpenValue(talent).second >= 4) ||
                              id % 100 == 1;
        if (!talentOk) return;
        if (k < 6) {
            // Either column may match, but the result always lands in zzID1: with k 3 and zuanzhi2
            // 3, zzID1 becomes 3 and zzID2 stays empty.
            if (role->zuanzhi1 == k || role->zuanzhi2 == k) x.zzID1 = static_cast<int>(k);
            return;
        }
        if (role->zuanzhi1 > 0) x.zzID1 = static_cast<int>(role->zuanzhi1);
        if (role->zuanzhi2 > 0) x.zzID2 = static_cast<int>(role->zuanzhi2);
        return;
    }
    const bool own = batPk::side(id) == batPk::playerSide;
    const Value entry = heroEntry(own ? g_GameDataMgr.userid : Value(userId), cfgId);
    if (!entry.isTable()) return;
    const int64_t v1 = entry.get({Value("heroZZmsg"), Value("value1")}).asInt(0);
    const int64_t v2 = entry.get({Value("heroZZmsg"), Value("value2")}).asInt(0);
    if (own) {
        if (v2 > 0) x.zzID2 = static_cast<int>(v2);
        if (v1 > 0) x.zzID1 = static_cast<int>(v1);
        return;
    }
    // An opposing hero keeps at most one change, the second by preference. Ban 9 rules the second
    // out and, when both values are present, the first as well. Otherwise the first is refused
    // only if it lies two below the ban: with v2 0 and v1 3, ban 5 sets nothing while ban 6 sets
    // zzID1 to 3.
    std::optional<int64_t> ban;
    if (g_batContorlPK && g_batContorlPK->links.arenaBan) ban = g_batContorlPK->links.arenaBan();
    const bool ban9 = ban && *ban == 9;
    if (ban9 && v1 > 0 && v2 > 0) return;
    if (v2 > 0 && !ban9) {
        x.zzID2 = static_cast<int>(v2);
        return;
    }
    if (v1 > 0 && !(ban && v1 + 2 == *ban)) x.zzID1 = static_cast<int>(v1);
}
}  // namespace

void batTbMsgPK::mathRoleAttInfo(int64_t heroCfgId, const Value& attInfo, int battleId, const Value& petInfo,
                                 const Value& sqLev, bool arena, int64_t userId) {
    if (!arena && !(g_batContorlPK && g_batContorlPK->pkNumber(battleId))) return;
    if (!batPk::isHero(battleId)) {
        cclog("batTbMsgPK: no hero of a fight under this battle id", battleId, heroCfgId);
        return;
    }
    batRoleInfo r;
    r.setCfgID(heroCfgId);
    r.id = r.index = battleId;
    batPkUnitExtra x;
    x.userId = userId;
    bool has24 = false, has25 = false;
    eachEntry(attInfo, [&](const Value&, const Value& att) {
        const auto n = att.get("id").toNumber();
        const auto v = att.get("attValue").toNumber();
        // Skill levels lie beyond the unit's attributes; everything else takes the
        // dungeon's ranges.
        if (n && v && std::isfinite(*v) && *n >= kSkillLevFirst && *n <= kSkillLevLast && *n == std::floor(*n)) {
            // Id 202 lands in index 1 and 205 in index 4, so index 0 stays unused. A sent 250 is
            // kept as 2.5 and rounded down only when read.
            x.skillLev[static_cast<size_t>(*n - kSkillLevFirst + 1)] = *v / 100;
            return;
        }
        if (!batApplyServerAtt(r, heroCfgId, att)) return;
        has24 = has24 || *n == batAtt::CouhenRaionA;
        has25 = has25 || *n == batAtt::baseCouhen;
    });
    r.trunCout = 0;
    r.status = ROLESTATUSS::living;
    r.attackNum = 1;
    // The flags note that the id was accepted, whatever its value, so a sent 0 is not replaced by
    // the default 1.
    if (!has24) r.att[batAtt::CouhenRaionA] = 1;
    if (!has25) r.att[batAtt::baseCouhen] = 0;
    if (sqLev.isTable()) x.sqLev = sqLev.deepCopy();
    // Must follow the attribute loop, since the unit starts the fight with its full hp attribute.
    r.curHp = r.att[batAtt::hp];
    if (petInfo.isTable()) {
        r.petID = petInfo.get("id").asInt(0);
        mathRolePetAttInfo(petInfo, battleId + 10, heroCfgId);
    }
    classChanges(x, battleId, heroCfgId, arena, userId);
    extra_[battleId] = std::move(x);
    setBatInfo(r);
}

void batTbMsgPK::mathRolePetAttInfo(const Value& petRecord, int petBattleId, int64_t ownerCfgId) {
    if (!batPk::isPet(petBattleId) || !petRecord.isTable()) return;
    batRoleInfo r;
    const Value att = petRecord.get("attInfo");
    const int64_t petId = petRecord.get("id").asInt(0);
    for (int n = 1; n <= batAtt::kCount; ++n) {
        // A sent list wins outright: an id it lacks becomes 0 and is not filled from the pet
        // configuration, and the first of duplicate ids counts. The configuration is read only
        // when there is no list at all.
        if (att.isTable()) {
            Value found;
            eachEntry(att, [&](const Value&, const Value& e) {
                if (found.isNil() && e.isTable() && e.get("id").asInt(0) == n) found = e;
            });
            r.att[static_cast<size_t>(n)] = found.get("attValue").asNumber(0);
        } else {
            r.att[static_cast<size_t>(n)] = batHeroPets().getPetAtt(petId, n).value_or(0);
        }
    }
    r.trunCout = 0;
    r.status = ROLESTATUSS::living;
    r.isPet = 1;
    r.attackNum = 1;
    r.index = r.id = petBattleId;
    r.setCfgID(petRecord.get("cfgID").asInt(0));
    r.petID = petId;
    r.qbHero = ownerCfgId;
    r.qbHeroBatIndex = petBattleId - 10;
    batPkUnitExtra& x = extra_[petBattleId];
    x = batPkUnitExtra{};
    x.pet = petRecord.deepCopy();
    setBatInfo(r);
}

// A slot outside 1 to 4 reads as level 1. For the other side a missing level, or one that rounds
// down to 0 such as 0.5, also gives 1.
double batTbMsgPK::getHeroSKillLev(int id, int64_t cfgId, int slot) const {
    if (slot < 1 || slot > 4) return 1;
    if (batPk::side(id) == batPk::playerSide)
        return g_heroMsg ? static_cast<double>(g_heroMsg->getHeroSkilllev(cfgId, slot).first) : 1;
    const batPkUnitExtra* x = extra(id);
    const double lev = x && x->skillLev[static_cast<size_t>(slot)] ? std::floor(*x->skillLev[static_cast<size_t>(slot)]) : 0;
    return lev > 0 ? lev : 1;
}

// The pointer leads into the map and stays valid while other units are added, but not past
// cleanAll.
const batPkUnitExtra* batTbMsgPK::extra(int id) const {
    auto it = extra_.find(id);
    return it == extra_.end() ? nullptr : &it->second;
}

void batTbMsgPK::cleanAll() {
    cleanBatInfo();
    extra_.clear();
}

Value batTbMsgPK::unitValue(int id) const {
    const batRoleInfo* r = getBatInfo(id);
    if (!r) return Value();
    Value v = Value::object({{"id", r->id}, {"cfgID", r->cfgID()}, {"status", int{r->status}},
                             {"curHp", r->curHp}, {"trunCout", r->trunCout}});
    if (r->isPet) v.set("isPet", Value(1));
    if (const batPkUnitExtra* x = extra(id)) {
        v.set("sqLev", x->sqLev);
        if (x->zzID1) v.set("zzID1", Value(*x->zzID1));
        if (x->zzID2) v.set("zzID2", Value(*x->zzID2));
    }
    return v;
}
