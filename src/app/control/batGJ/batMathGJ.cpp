/*
 * Turns the attributes and buffs held in g_batTbMsgGJ into dodge and critical rolls, hit damage
 * and a unit's new health. The class holds nothing between calls: the rolls and damage formulas
 * only read the store, while mathPlayerHurt writes the record. Skills take part through
 * batGJHooks(), which can run in the middle of a hit.
 */
#include "app/control/batGJ/batMathGJ.h"

#include <algorithm>
#include <cmath>

#include "app/control/bat/batMath.h"
#include "app/control/batGJ/batRoleSkillContorlGJ.h"
#include "app/control/batGJ/batTbMsgGJ.h"
#include "app/control/batLY/batShield.h"
#include "platform/engine/Random.h"

std::unique_ptr<batMathGJ> g_batMathGJ;

bool batMathGJ::isDuoshan(double precision, double dodge, int attacker) const {
    const double sum = precision + dodge;
    const double value = sum == 0 ? 0 : dodge / sum * 100;
    // Drawn before the skill check, so an attacker with skill 27 still uses up one random number.
    // Precision 10 against dodge 10 gives value 50, met by 50 of the 10000 draws.
    const int64_t r = pf::random(1, 10000, "isDuoshanGJ");
    if (batGJHooks().isHSkill(attacker, 27)) return false;
    const bool blind = g_batTbMsgGJ && g_batTbMsgGJ->bufValue(attacker, batBuf::blind) > 0;
    const double threshold = blind ? value - 8000 : value;
    return static_cast<double>(r) <= threshold;
}

bool batMathGJ::isHuiXin(double critical, double otherCritical) const {
    const double sum = critical + otherCritical;
    const double value = sum == 0 ? 0 : critical / sum * 100;
    const int64_t r = pf::random(1, 10000, "isHuiXinGJ");
    return static_cast<double>(r) <= value;
}

double batMathGJ::mathHuiXinHurt(double damage, int attacker) const {
    return batMath::huiXinHurt(damage, g_batTbMsgGJ ? g_batTbMsgGJ->fin(attacker, batAtt::huixinHurt) : 0);
}

// Attribute buffs are added by hand below, so the attack is read with noStatusBuf set. Attack 100
// with a 50 percent and a flat 10 buff gives 160, zsHurt 40 makes 200, and penetration 25 makes
// 250. The store must exist.
double batMathGJ::mathEnemyComHurt(int attacker, int, std::optional<double> fixedDamage, std::optional<double>,
                                   bool bSssh) const {
    const batTbMsgGJ& st = *g_batTbMsgGJ;
    const double P = std::min(st.fin(attacker, batAtt::chuantou), 100.0);
    const double T = st.fin(attacker, batAtt::zsHurt);
    double D = fixedDamage ? *fixedDamage : st.fin(attacker, batAtt::dps, true);
    if (st.bufValue(attacker, batBuf::weaken) > 0) D *= 0.6;
    const gjRole* r = st.getBatInfo(attacker);
    const double Sf = r ? batTbMsgGJ::statusSum(*r, batAtt::dps) : 0;
    const double Sp = r ? batTbMsgGJ::statusSum(*r, 10000 + batAtt::dps) : 0;
    D = D * (1 + Sp / 100) + Sf;
    D = D + T;
    if (!bSssh) D = D * (1 + P / 100);
    if (D < 0) D = 0;
    return std::ceil(D);
}

std::optional<std::pair<double, bool>> batMathGJ::mathPlayerHurt(int id, double h, bool isHHAdd) const {
    gjRole* t = g_batTbMsgGJ ? g_batTbMsgGJ->getBatInfo(id) : nullptr;
    if (!t || batGJ::isPet(id) || t->isPet) return std::nullopt;
    if (h > 0) {
        if (g_batTbMsgGJ->bufValue(id, batBuf::invincible) > 0 && !isHHAdd) h = 0;
        batGJHooks().showSkillFactory2(4, id, 0, h);
        t = g_batTbMsgGJ->getBatInfo(id);
        // The trigger runs skill code that may remove or replace the record, so the pointer is
        // fetched again.
        if (!t) return std::nullopt;
        if (const auto hit = batAbsorbShield(*t, h)) {
            h = hit->through;
            if (hit->broke) {
                const batBufEntry* spent = t->buf(batBuf::shield);
                t->bufMsg.erase(t->bufMsg.begin() + (spent - t->bufMsg.data()));
            }
            t->touch();
        }
        h = std::ceil(h);
    }
    // A negative h heals, skipping the block above; the cap below keeps health from passing the
    // unit's final maximum.
    const auto keep = batGJHooks().skillIDContorl95000903DD(id, t->curHp - h);
    const double full = batTbMsgGJ::finOf(*t, batAtt::hp);
    t->curHp = std::min(keep ? *keep : t->curHp - h, full);
    return std::make_pair(h, t->curHp <= 0);
}
