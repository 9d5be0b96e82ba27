/*
 * Works out the numbers of a fight between two teams: dodge and critical draws, strike damage,
 * threat and changes of health. Attributes and buffs come from g_batTbMsgPK, the plain arithmetic
 * sits in batMath, and skill reactions go out through the skill hooks. mathPlayerHurt is the one
 * function here that writes a unit's health. The hooks it calls may change the store, so it
 * fetches the unit's record again after them. The store and the skill controller must exist before
 * the draws or the health change are used.
 */
#include "app/control/batPk/batMathPK.h"

#include <algorithm>
#include <cmath>

#include "app/control/bat/batMath.h"
#include "app/control/baseConTrol.h"
#include "app/control/batPk/batContorlPK.h"
#include "app/control/batPk/batPkIds.h"
#include "app/control/batPk/batRoleSkillContorlPK.h"
#include "app/control/batPk/batTbMsgPK.h"
#include "platform/engine/Random.h"

std::unique_ptr<batMathPK> g_batMathPK;

namespace {
batTbMsgPK& store() { return *g_batTbMsgPK; }
batPkSkillHooks& hooks() { return g_batRoleSkillContorlPK->hooks(); }
double fin(int id, int n, bool noStatusBuf = false) { return g_batTbMsgPK->fin(id, n, noStatusBuf); }
bool holds(int id, int buf) { return g_batTbMsgPK->bufValue(id, buf) > 0; }
// The sum of a unit's active attribute buffs under a key.
double statusSum(int id, int key) {
    const auto s = g_batTbMsgPK->getInfoStatusBuf(id, key);
    return s ? s->first : 0;
}
}  // namespace

// Both tests scale the ratio by 100 against a draw up to 10,000: about one in a hundred at
// most. A blinded attacker is never dodged; an attacker with skill 27 neither.
std::optional<int> batMathPK::isDuoshan(double precision, double dodge, int attacker) const {
    // Precision 300 against dodge 100 gives 100 / 400 * 100 = 25, so the draws 1 to 25 dodge.
    const double sum = precision + dodge;
    const double value = sum == 0 ? 0 : dodge / sum * 100;
    // Drawn before the exits, so the number is used up even when the sum is 0 or skill 27 applies.
    const int64_t r = pf::random(1, 10000, "isDuoshan");
    if (sum == 0 || hooks().isHSkill(attacker, 27)) return std::nullopt;
    const double threshold = holds(attacker, batBuf::blind) ? value - 8000 : value;
    if (static_cast<double>(r) <= threshold) return batStatusTypes::DS;
    return std::nullopt;
}

std::optional<int> batMathPK::isHuiXin(double critical, double otherCritical) const {
    const double sum = critical + otherCritical;
    const double value = sum == 0 ? 0 : critical / sum * 100;
    const int64_t r = pf::random(1, 10000, "isHuiXin");
    if (sum != 0 && static_cast<double>(r) <= value) return batStatusTypes::HX;
    return std::nullopt;
}

double batMathPK::mathHuiXinHurt(double damage, int attacker, int) const {
    return batMath::huiXinHurt(damage, fin(attacker, batAtt::huixinHurt));
}

double batMathPK::mathEnemyComHurt(int attacker, int target, std::optional<double> base,
                                   std::optional<double> extraPct) const {
    batMath::StrikeInputs in;
    in.armour = fin(target, batAtt::hujia);
    in.penetration = fin(attacker, batAtt::chuantou);
    in.trueDamage = fin(attacker, batAtt::zsHurt);
    // The base attack is asked for with noStatusBuf set, because the attack buffs travel
    // separately in attackPct and attackFlat.
    in.damage = base ? *base : fin(attacker, batAtt::dps, true);
    in.weakened = holds(attacker, batBuf::weaken);
    in.attackPct = statusSum(attacker, 10000 + batAtt::dps);
    in.attackFlat = statusSum(attacker, batAtt::dps);
    in.extraPct = extraPct;
    // The player's own level for the strikes of both sides; the attacker's armour break.
    in.level = level_ ? *level_ : roleLevel();
    in.armourBreak = holds(attacker, batBuf::armourBreak);
    return batMath::strikeDamage(in);
}

double batMathPK::roleLevel() const {
    return g_baseConTrol ? std::max(1.0, g_baseConTrol->getRoleLev().first) : 1;
}

void batMathPK::holdRoleLevel() { level_ = roleLevel(); }

void batMathPK::countPlayerChouhen(int id, double amount) const {
    // An amount of 200 with a ratio of 5 adds 200 * 5 / 10 = 100 threat.
    store().addFbBatMsg(fbBatMsgKey::chouhenMath, id, fin(id, batAtt::CouhenRaionA) * amount / 10);
}

std::optional<std::pair<double, bool>> batMathPK::mathPlayerHurt(int id, std::optional<int> source, double a,
                                                                 bool extra, const batContorlPK* ctl) const {
    if (!ctl) ctl = g_batContorlPK.get();
    // The fight's own skill engine: the simulation's triggers stay in the simulation.
    batPkSkillHooks& hk = ctl ? ctl->hk() : hooks();
    // Threat counts the full amount, before invincibility or a shield lowers it and before a pet
    // target is turned away.
    if (source) countPlayerChouhen(*source, a);
    batRoleInfo* r = store().getBatInfo(id);
    if (!r || batPk::isPet(id)) return std::nullopt;
    batWndBridge& wnd = ctl ? ctl->w() : static_cast<batWndBridge&>(batPkWnd());
    // Damage is positive; a heal comes in negative and skips straight to the health change.
    if (a > 0) {
        if (!extra && holds(id, batBuf::invincible)) {
            a = 0;
            wnd.createHurtPiaozi(id, Value("无敌"), 5, false);
        }
        hk.showSkillFactory2(4, id, source.value_or(0), a, false);
        // Read after trigger 4, so a shield raised by its handlers already absorbs this hit.
        if (const auto sh = store().getInfoBuf(id, batBuf::shield); sh && sh->first > 0) {
            r = store().getBatInfo(id);
            batBufEntry* b = r ? r->buf(batBuf::shield) : nullptr;
            // A shield of 100 takes a hit of 80 and keeps 20; a hit of 130 removes it and 30 goes
            // through.
            if (b && a <= b->value) {
                b->value -= a;
                a = 0;
            } else if (b) {
                a -= b->value;
                hk.cleanRoleBuf(id, batBuf::shield);
                wnd.getItemAnimaDun(id);
            }
            a = std::ceil(a);
        }
        const int round = ctl && ctl->batTrun ? *ctl->batTrun : 0;
        if (!extra && round > 5) {
            // In round 8 a hit of 200 adds ceil(200 * 0.15 * 3) = 90. The nested call has extra
            // set, so it adds no further extra.
            const double e = std::ceil(a * 0.15 * (round - 5));
            if (e > 0) {
                mathPlayerHurt(id, source, e, true, ctl);
                wnd.createHurtPiaozi(id, Value(-e), batStatusTypes::com, false);
            }
        }
    }
    r = store().getBatInfo(id);
    if (!r) return std::nullopt;
    double hp = r->curHp - a;
    if (const auto kept = hk.skillIDContorl95000903DD(id, hp)) hp = *kept;
    r = store().getBatInfo(id);
    if (!r) return std::nullopt;
    r->curHp = std::min(hp, r->att[batAtt::hp]);
    if (r->curHp <= 0) {
        // Fired once the health is written, so the handlers find the unit dead.
        hk.showSkillFactory2(8, id, source.value_or(0), a, false);
        return std::make_pair(a, true);
    }
    return std::make_pair(a, false);
}

double batMathPK::mathRoleCAttact(int attacker, int target) const {
    return batMath::comboChance(fin(attacker, batAtt::speed), fin(target, batAtt::speed));
}
