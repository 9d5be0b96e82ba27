/*
 * Works out what a strike in a trial fight does, from the dodge and critical rolls through the
 * damage formula to the loss of health. The damage and combo methods gather attributes and held
 * buffs from g_batTbMsgLY and buff sums from the skill seam, then leave the arithmetic to batMath.
 * mathPlayerHurt changes the health and calls skill and domain hooks on the way, so a record can
 * change under it. The store and the seam must exist before a method that reads them runs.
 */
#include "app/control/batLY/batMathLY.h"

#include <algorithm>
#include <cmath>

#include "app/control/baseConTrol.h"
#include "app/control/bat/batMath.h"
#include "app/control/batLY/batContorlLY.h"
#include "app/control/batLY/batRoleSkillContorlLY.h"
#include "app/control/batLY/batShield.h"
#include "app/control/batLY/batTbMsgLY.h"
#include "app/control/batLY/batWndContorlLY.h"
#include "platform/engine/Random.h"

std::unique_ptr<batMathLY> g_batMathLY;

namespace {
// The chance of a roll on the scale of 10000; an enemy's is capped at 40 %.
constexpr double kScale = 10000, kEnemyCap = 4000, kBlindBonus = 8000;

batTbMsgLY& store() { return *g_batTbMsgLY; }
batLYSkillHooks& hooks() { return g_batRoleSkillContorlLY->hooks(); }
double fin(int id, int n, bool noStatusBuf = false) { return g_batTbMsgLY->fin(id, n, noStatusBuf); }
bool holds(int id, int buf) { return g_batTbMsgLY->bufValue(id, buf) > 0; }
std::optional<int> roundNow() { return g_batContorlLY ? g_batContorlLY->batTrun : std::nullopt; }
}  // namespace

// The chance is dodge's share of both values: precision 300 and dodge 100 give 2500 of 10000. A
// blind attacker adds 8000, and the enemy cap comes after that, so a dodging enemy stays at 4000
// even then.
std::optional<int> batMathLY::isDuoshan(double precision, double dodge, int attacker, int target) const {
    double value = dodge / (precision + dodge) * kScale;
    // Drawn before the zero test, so a call uses up one number whatever it is given and later
    // rolls of a seeded fight keep their place.
    const int64_t r = pf::random(1, 10000, "isDuoshan");
    if (precision + dodge == 0) return std::nullopt;
    if (holds(attacker, batBuf::blind)) value += kBlindBonus;
    if (target >= 1000) value = std::min(value, kEnemyCap);
    if (static_cast<double>(r) <= value) return batStatusTypes::DS;
    return std::nullopt;
}

std::optional<int> batMathLY::isHuiXin(double critical, double otherCritical, std::optional<int> capped) const {
    double value = critical / (critical + otherCritical) * kScale;
    const int64_t r = pf::random(1, 10000, "isHuiXin");
    if (critical + otherCritical == 0) return std::nullopt;
    if (capped && *capped >= 1000) value = std::min(value, kEnemyCap);
    if (static_cast<double>(r) <= value) return batStatusTypes::HX;
    return std::nullopt;
}

double batMathLY::mathHuiXinHurt(double damage, int attacker, int) const {
    return batMath::huiXinHurt(damage, fin(attacker, batAtt::huixinHurt));
}

double batMathLY::mathEnemyComHurt(int attacker, int target, bool bSssh, std::optional<double> hurt,
                                   std::optional<double> addHurt) const {
    batMath::StrikeInputs in;
    in.armour = fin(target, batAtt::hujia);
    in.penetration = fin(attacker, batAtt::chuantou);
    in.trueDamage = fin(attacker, batAtt::zsHurt);
    // The third argument leaves the attribute buffs out of the attack, because attackFlat and
    // attackPct bring them in separately; reading them here too would count them twice.
    in.damage = hurt ? *hurt : fin(attacker, batAtt::dps, true);
    in.weakened = holds(attacker, batBuf::weaken);
    in.attackFlat = hooks().getStatusBufByID(attacker, batAtt::dps);
    in.attackPct = hooks().getStatusBufByID(attacker, 10000 + batAtt::dps);
    in.extraPct = addHurt;
    // The player's own level, also for an enemy's hit; armour break of the target.
    in.level = level_ ? *level_ : roleLevel();
    in.armourBreak = holds(target, batBuf::armourBreak);
    in.ignoreArmour = bSssh;
    in.armourOverLevel = true;
    return batMath::strikeDamage(in);
}

double batMathLY::roleLevel() const {
    return g_baseConTrol ? std::max(1.0, g_baseConTrol->getRoleLev().first) : 1;
}

void batMathLY::holdRoleLevel() { level_ = roleLevel(); }

// The absolute value lets healing, a negative amount, raise threat as well: ratio 2 with an amount
// of 500 adds 100.
void batMathLY::countPlayerChouhen(int id, double damage) const {
    store().addFbBatMsg(fbBatMsgKey::chouhenMath, id, std::fabs(fin(id, batAtt::CouhenRaionA) * damage / 10));
}

void batMathLY::countPlayerHurt(int id, double damage) const {
    if (id > 100) return;
    store().addFbBatMsg(fbBatMsgKey::dpsMath, id, damage);
}

double batMathLY::getMastTrun(int round) const { return round > 5 ? (round - 5) * 15.0 : 0; }

// The steps build on each other: tallies take the raw amount, then come invincibility, trigger 4,
// the shield, the late-round bonus, the survival hooks and the new health. isHHAdd skips
// invincibility and the bonus. The unit's status is left to the caller, which learns of a death
// from the second result.
std::optional<std::pair<double, bool>> batMathLY::mathPlayerHurt(int id, std::optional<int> source, double h,
                                                                 bool noScence, bool isHHAdd, bool noReAttck) const {
    batRoleInfo* t = store().getBatInfo(id);
    if (!t || batIsPet(id)) return std::nullopt;
    batLYWndBridge& wnd = batLYWnd();
    batContorlLY& ctl = *g_batContorlLY;
    if (source) {
        countPlayerChouhen(*source, h);
        countPlayerHurt(*source, std::fabs(h));
        if (!noScence && wnd.screenExists()) wnd.changeTextRank(0);
        if (h > 0 && !noReAttck) ctl.domainHook(2, id, *source, h);
    }
    const std::optional<int> n = roundNow();
    if (h > 0) {
        if (holds(id, batBuf::invincible) && !isHHAdd && n) {
            h = 0;
            wnd.createHurtPiaozi(id, Value("无敌"), 5, false);
        }
        hooks().showSkillFactory2(4, id, source.value_or(0), h, false);
        // The hook may have changed the store, so the record is looked up again instead of
        // trusting the old pointer.
        if ((t = store().getBatInfo(id)) == nullptr) return std::nullopt;
        // A hit of 300 on a shield of 120 lets 180 through and breaks it.
        if (const auto hit = batAbsorbShield(*t, h)) {
            h = hit->through;
            if (hit->broke) {
                hooks().cleanRoleBuf(id, batBuf::shield);
                if (wnd.screenExists() && !noScence) wnd.getItemAnimaDun(id);
            }
            t->touch();
            h = std::ceil(h);
        }
        // Reckoned on what the shield let through: in round 8, 200 becomes 200 + 200 x 0.45 = 290.
        if (n && *n > 5 && !isHHAdd) {
            const double factor = (*n - 5) * 0.15;
            const double bonus = std::ceil(h * factor);
            if (bonus > 0 && !noScence) h += bonus;
        }
    }
    if ((t = store().getBatInfo(id)) == nullptr) return std::nullopt;
    std::optional<double> newHp;
    if (n && h > 0) {
        const double after = t->curHp - h;
        if (id < 100) {
            newHp = hooks().skillIDContorl95000903(id, after);
        } else {
            // Both hooks are asked, but a health from hook 32 wins over a damage from hook 33.
            const batLYHookAnswer kept = ctl.domainHook(32, id, 0, after);
            const batLYHookAnswer dealt = ctl.domainHook(33, id, 0, h);
            if (kept && kept.number) newHp = kept.number;
            else if (dealt && dealt.number) h = *dealt.number;
        }
    }
    if (ctl.domainHook(21, id) && n && *n <= 5 && h > 0) h = 1;
    if ((t = store().getBatInfo(id)) == nullptr) return std::nullopt;
    // Healing stops at full health, yet the amount returned is not cut: health 90 of 100 with h =
    // -30 gives 100 and returns -30.
    t->curHp = std::min(newHp ? *newHp : t->curHp - h, t->att[batAtt::hp]);
    if (t->curHp > 0) return std::make_pair(h, false);
    hooks().showSkillFactory2(8, id, 0, 0, false);
    ctl.domainHook(1, id);
    if (id > 1000) ctl.domainHook(28, batLY::kBossId, id);
    return std::make_pair(h, true);
}

double batMathLY::mathRoleCAttact(int attacker, int target) const {
    return batMath::comboChance(fin(attacker, batAtt::speed), fin(target, batAtt::speed));
}
