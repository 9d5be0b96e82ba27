// The formulas of one strike as inline functions, for the hit chain of the controller
// (batContorl.cpp), which runs them on the records it holds in one pass: batMath's members
// of the same names are these with their own look-ups. Same reads, same draws in the same
// order, same hooks at the same points.
//
// A record pointer of the store stays valid while the record stays stored: the store erases
// records only when it is emptied or given a new map (cleanBatInfo, setFbRoleMsg), which no
// step of a fight reaches, and adding a record keeps the others where they are. What a hook
// can change is a record's content: its kept final attributes are emptied by touch(), and
// the rest is read through the pointer as it stands. So a record found before a hook is
// read after it as a new look-up would read it.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/control/bat/batDefine.h"
#include "app/control/bat/batMath.h"
#include "app/control/bat/batRoleInfo.h"
#include "app/control/bat/batRoleSkillContorl.h"
#include "app/control/bat/batTbMsg.h"
#include "platform/engine/Random.h"

namespace batMathOf {

// The running fight as the formulas see it (batMath::runningRound and formulaSkill), read
// once for a strike. Only the frame step and a fight's start and end set a round or a
// replay's start flag, and none of them runs inside a strike; a hook that started a fight
// would store records, so the strike reads these again wherever it looks its records up
// again after the store's version moved.
struct Running {
    std::optional<int> round;
    // Not null only while a round runs (runningRound sets it with the round).
    batRoleSkillContorl* roundOwner = nullptr;
    batRoleSkillContorl* skill = nullptr;
    // batMath::runningRound's tests, the round stored into the struct where it is found.
    [[gnu::always_inline]] static Running now() {
        batRoleSkillContorl* const skill = batMath::formulaSkill();
        if (g_batContorlMn && g_batContorlMn->batTrun)
            return {g_batContorlMn->batTrun, g_batRoleSkillContorlMn.get(), skill};
        if (g_batContorl && g_batContorl->batTrun) return {g_batContorl->batTrun, g_batRoleSkillContorl.get(), skill};
        return {std::nullopt, nullptr, skill};
    }
};

// The final attributes of one record for a run of reads with no hook and no write of the
// record between them. Whether the record's kept block is the running drive's at the
// running-round state of `run` (which nothing inside a strike changes) is tested once, when
// the run begins, and the block's kept bits are taken then (none where it is not): a read
// tests its bit in that copy and goes through finOf where the value was not kept, which
// answers what finOf would have (finOf takes a kept value in every case this does). A read
// through finOf only adds bits of the same drive and state, and a kept value changes only
// with touch(), which clears its bit: so the copy stays right until a write or a hook. A
// record of nullptr reads 0, as fin does for a missing unit. Begin a new run after anything
// that can run a hook or write the record: a drive begun inside a hook moves the serial.
class Kept {
  public:
    [[gnu::always_inline]] Kept(const batTbMsg& st, const batRoleInfo* r, const Running& run)
        : Kept(st, r, run.round.has_value()) {}
    // running: whether a round runs (batMath::runningRound), read by the caller.
    [[gnu::always_inline]] Kept(const batTbMsg& st, const batRoleInfo* r, bool running) : st_(&st), r_(r) {
        if (usable(st, r, running)) [[likely]] {
            kept_[0] = r->finals.valid[0];
            kept_[1] = r->finals.valid[1];
        }
    }
    [[gnu::always_inline]] double operator()(int n, bool noStatusBuf = false) const {
        const size_t k = noStatusBuf ? 1 : 0;
        if (kept_[k] >> n & 1u) [[likely]]
            return r_->finals.v[k][static_cast<size_t>(n)];
        if (!r_) return 0;
        return st_->finOf(*r_, n, noStatusBuf);
    }
    // Whether the run holds every value of the mask kept (block k: 1 for the values without
    // attribute buffs): then they are the record's finals.v[k], read without the run.
    [[gnu::always_inline]] bool keeps(uint64_t mask, size_t k = 0) const { return (kept_[k] & mask) == mask; }
    // Whether the record's kept values are those of this drive and round state (r not null).
    [[gnu::always_inline]] static bool usable(const batTbMsg& st, const batRoleInfo* r, bool running) {
        return r && !st.statusBufsAlways() && r->finals.drive == batDriveSerial() && r->finals.running == running;
    }
    // Whether a run on the record would find every value of the mask (bits of the values with
    // attribute buffs) kept: then they are its finals.v[0], read without a run.
    [[gnu::always_inline]] static bool keepsAll(const batTbMsg& st, const batRoleInfo* r, bool running,
                                                uint64_t mask) {
        return usable(st, r, running) && (r->finals.valid[0] & mask) == mask;
    }

  private:
    const batTbMsg* st_;
    const batRoleInfo* r_;
    uint64_t kept_[2] = {0, 0};
};

// The record's entry of a buff id (nullptr: none), as batRoleInfo::buf finds it, with the
// empty list, the strike's usual case, tested first and laid out as the fall-through.
template <class Info>
[[gnu::always_inline]] inline auto* bufIn(Info& r, int buffId) {
    auto* b = r.bufMsg.data();
    auto* const end = b + r.bufMsg.size();
    if (b == end) [[likely]]
        return static_cast<decltype(b)>(nullptr);
    for (; b != end; ++b)
        if (b->id == buffId) return b;
    return static_cast<decltype(b)>(nullptr);
}

// bufValue(id, buffId) > 0 for a buff id (100..10000) on a record (nullptr: none).
[[gnu::always_inline]] inline bool holds(const batRoleInfo* r, int buffId) {
    const batBufEntry* b = r ? bufIn(*r, buffId) : nullptr;
    return b && b->count != 0 && b->value > 0;
}

// batMath::countPlayerChouhen: the threat a unit gains for an amount dealt or healed, at
// its threat ratio (the final attribute CouhenRaionA) read by the caller.
[[gnu::always_inline]] inline void countChouhenAt(batTbMsg& st, int id, double ratio, double amount) {
    st.addFbBatMsg(fbBatMsgKey::chouhenMath, id, std::fabs(ratio * amount) / 10);
}
[[gnu::always_inline]] inline void countChouhen(batTbMsg& st, int id, double amount) {
    countChouhenAt(st, id, st.fin(id, batAtt::CouhenRaionA), amount);
}

// The level the armour formula reads: the running fight's (its controller's roleLev),
// outside a fight the player's current one (at least 1; 1 without a player).
[[gnu::always_inline]] inline double strikeLevel(const Running& run) {
    // roundOwner->contorl() without the call (an owner only with a round).
    if (run.roundOwner)
        return (run.roundOwner->isReplay() ? g_batContorl : g_batContorlMn)->roleLev;
    return batMath::playerLevel();
}

// batMath::isDuoshan: one draw, then the blind buff of the attacker read as the ownership
// ask of skill 27 left it, from its record a of the store st in hand (nullptr: none),
// looked up again where the ask stored a record.
[[gnu::always_inline]] inline bool dodges(double precision, double dodge, int attacker, int target,
                                          batRoleSkillContorl* skill, const batTbMsg* st, const batRoleInfo* a) {
    const double sum = precision + dodge;
    const int64_t r = pf::random(1, 10000, "isDuoshan");
    if (sum == 0) return false;
    double chance = dodge / sum * 10000;
    const uint64_t version = st ? st->version() : 0;
    if (skill && skill->isHSkill(attacker, 27)) return false;
    if (st && st->version() != version) a = st->getBatInfo(attacker);
    if (const batBufEntry* b = a ? bufIn(*a, batBuf::blind) : nullptr; b && b->count != 0 && b->value > 0)
        chance += 8000;
    if (target >= 1000) chance = std::min(chance, batTowerBuff(5) ? 1000.0 : 2000.0);
    return static_cast<double>(r) <= chance;
}

// The same on the running store's record of the attacker.
[[gnu::always_inline]] inline bool dodges(double precision, double dodge, int attacker, int target,
                                          batRoleSkillContorl* skill = batMath::formulaSkill()) {
    const batTbMsg* st = g_batTbMsg.get();
    return dodges(precision, dodge, attacker, target, skill, st, st ? st->getBatInfo(attacker) : nullptr);
}

// batMath::isHuiXin; capped: the id whose 1000 and more caps the chance (0: none).
[[gnu::always_inline]] inline bool crits(double critical, double otherCritical, bool hasCap, int capped) {
    const double sum = critical + otherCritical;
    const int64_t r = pf::random(1, 10000, "isHuiXin");
    if (sum == 0) return false;
    double chance = critical / sum * 10000;
    if (hasCap && capped >= 1000) chance = std::min(chance, batTowerBuff(5) ? 1000.0 : 2000.0);
    return static_cast<double>(r) <= chance;
}

[[gnu::always_inline]] inline double comHurt(const batRoleInfo* a, const batRoleInfo* t, const Kept& ak,
                                             const Kept& tk, int attacker, const double* base, const Running& run);

// batMath::mathEnemyComHurtOf: the damage of a strike of a on t (nullptr reads 0, as fin
// does); base: the damage instead of a's attack (nullptr: none).
[[gnu::always_inline]] inline double comHurt(const batTbMsg& st, const batRoleInfo* a, const batRoleInfo* t,
                                             int attacker, const double* base, const Running& run) {
    return comHurt(a, t, Kept(st, a, run), Kept(st, t, run), attacker, base, run);
}

// The same on the four final attributes read by the caller: t's armour, a's penetration and
// true damage, and the damage (base, or a's attack without attribute buffs).
[[gnu::always_inline]] inline double comHurtOf(const batRoleInfo* a, const batRoleInfo* t, double armour,
                                               double penetration, double trueDamage, double damage, int attacker,
                                               const Running& run);

// The same with the two records' reads begun by the caller.
[[gnu::always_inline]] inline double comHurt(const batRoleInfo* a, const batRoleInfo* t, const Kept& ak,
                                             const Kept& tk, int attacker, const double* base, const Running& run) {
    const double armour = tk(batAtt::hujia);
    const double penetration = ak(batAtt::chuantou);
    const double trueDamage = ak(batAtt::zsHurt);
    const double damage = base ? *base : ak(batAtt::dps, true);
    return comHurtOf(a, t, armour, penetration, trueDamage, damage, attacker, run);
}

[[gnu::always_inline]] inline double comHurtOf(const batRoleInfo* a, const batRoleInfo* t, double armour,
                                               double penetration, double trueDamage, double damage, int attacker,
                                               const Running& run) {
    batMath::StrikeInputs in;
    in.armour = armour;
    in.penetration = penetration;
    in.trueDamage = trueDamage;
    in.damage = damage;
    in.weakened = holds(a, batBuf::weaken);
    // The sums of getStatusBufByID for 10004 and 4 where a skill instance runs: on a record,
    // in one walk of its entries (none without entries, the common case: 0 and 0).
    if (a) {
        if (!a->statusMsg.empty() && run.skill) {
            double pct = 0, flat = 0;
            for (const auto& e : a->statusMsg) {
                if (e.count == 0) continue;
                if (e.key == 10004)
                    pct += e.value;
                else if (e.key == 4)
                    flat += e.value;
            }
            in.attackPct = pct;
            in.attackFlat = flat;
        }
    } else if (batRoleSkillContorl* s = run.skill) {
        in.attackPct = s->getStatusBufByID(attacker, 10004).first;
        in.attackFlat = s->getStatusBufByID(attacker, 4).first;
    }
    in.level = strikeLevel(run);
    in.armourBreak = holds(t, batBuf::armourBreak);
    return batMath::strikeDamage(in);
}

[[gnu::noinline]] inline double shieldTakes(batRoleInfo& r, batBufEntry& b, int id, double amount,
                                            batRoleSkillContorl* skill, bool noScreen);
[[gnu::noinline]] inline bool hurtDied(const batTbMsg& st, int id, int source, uint64_t version,
                                       batRoleSkillContorl* skill);

// batMath::mathPlayerHurt on the record r of id (nullptr: none; r is the record as it
// stands after the hooks); source: the unit that deals it (hasSource false: none), with a
// run of reads of its record begun by the caller (sourceReads, nullptr: none). False where
// the member answers nullopt (a pet, a missing unit), else the amount applied and whether
// the unit died.
// run: the running fight as the caller read it, read again here where the version moved.
[[gnu::always_inline]] inline bool playerHurt(batTbMsg& st, batRoleInfo*& r, int id, bool hasSource, int source,
                                              double amount, bool noScreen, double& applied, bool& died,
                                              Running& run, const Kept* sourceReads = nullptr) {
    if (!r || r->isPet) return false;
    // A hook that stored a record (which no hook of a fight does) moves the store's
    // version: then the record is looked up again, as the member does after each hook.
    const uint64_t version = st.version();
    if (hasSource) {
        // countChouhen, on the source's run of reads where the caller began one.
        const double ratio =
            sourceReads ? (*sourceReads)(batAtt::CouhenRaionA) : st.fin(source, batAtt::CouhenRaionA);
        countChouhenAt(st, source, ratio, amount);
        if (!batIsEnemy(source)) st.addFbBatMsg(fbBatMsgKey::dpsMath, source, std::fabs(amount));
        if (!noScreen && batIsHero(source)) batMath::showThreat(source);
    }
    bool hasFloor = false;
    double floorHp = 0;
    if (amount > 0) {
        // The running fight as read again with the record where a hook stored one.
        // bufValue's answer from the record (nothing above changed the store).
        const batBufEntry* inv = bufIn(*r, batBuf::invincible);
        if (run.round && inv && inv->count != 0 && inv->value > 0) {
            amount = 0;
            if (!noScreen) batMath::showInvincible(id);
        }
        if (batRoleSkillContorl* const skill = run.skill) skill->showSkillFactory2(4, id, hasSource ? source : 0, amount);
        if (st.version() != version) {
            run = Running::now();
            if (!(r = st.getBatInfo(id))) return false;
        }
        // A shield with a count other than 0 and a value above 0 (getInfoBuf's answer).
        if (batBufEntry* b = bufIn(*r, batBuf::shield); b && b->count != 0 && b->value > 0)
            amount = shieldTakes(*r, *b, id, amount, run.skill, noScreen);
        // The ramp after batMath::rampStart's round.
        if (const int start = batMath::rampStart(); run.round && *run.round > start) {
            const double extra = batCeil(amount * 0.15 * (*run.round - start));
            if (extra > 0) amount += extra;
        }
        if (batRoleSkillContorl* const roundOwner = run.roundOwner; amount > 0 && roundOwner) {
            // (An owner only with a round.) The store's record r (st is the store the hooks read).
            hasFloor = roundOwner->healthFloor(id, *r, r->curHp - amount, floorHp);
        }
        if (st.version() != version) {
            run = Running::now();
            if (!(r = st.getBatInfo(id))) return false;
        }
    }
    double hp = hasFloor ? floorHp : r->curHp - amount;
    hp = std::min(hp, r->att[batAtt::hp]);
    r->curHp = hp;
    applied = amount;
    died = hp <= 0;
    if (died && hurtDied(st, id, hasSource ? source : 0, version, run.skill)) [[unlikely]] {
        run = Running::now();
        r = st.getBatInfo(id);
    }
    return true;
}

// The shield b of the record r takes the amount: what is left of it, rounded up (the
// shield's removal asked of the skill instance where it breaks).
[[gnu::noinline]] inline double shieldTakes(batRoleInfo& r, batBufEntry& b, int id, double amount,
                                            batRoleSkillContorl* skill, bool noScreen) {
    r.touch();
    if (amount <= b.value) {
        b.value -= amount;
        amount = 0;
    } else {
        amount -= b.value;
        if (skill) skill->cleanRoleBuf(id, batBuf::shield);
        if (!noScreen) batMath::showShieldBroken(id);
    }
    return batCeil(amount);
}

// The death of id in a hurt: trigger 8 asked of the running skill instance (nullptr: none);
// whether it stored a record (the store's version moved: the caller looks the record and
// the running fight up again). It takes values only, so that the hurt's record and running
// fight stay out of memory.
[[gnu::noinline]] inline bool hurtDied(const batTbMsg& st, int id, int source, uint64_t version,
                                       batRoleSkillContorl* skill) {
    if (skill) skill->showSkillFactory2(8, id, source);
    return st.version() != version;
}

}  // namespace batMathOf
