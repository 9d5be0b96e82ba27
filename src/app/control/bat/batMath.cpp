/*
 * Works out a monster's attributes for a floor, and hands the dodge, critical, strike and hurt
 * formulas of batMathOf their records and the running fight. An absent optional stands for no
 * dodge, no critical hit or no unit to hurt. The strike and hurt members use g_batTbMsg without a
 * test, so the store must exist first. batTowerScope fills the shared tower state from which
 * batTowerBuff answers the formulas while a drive runs.
 */
#include "app/control/bat/batMath.h"

#include <algorithm>
#include <cmath>

#include "app/control/baseConTrol.h"
#include "app/control/bat/batCfg.h"
#include "app/control/bat/batContorl.h"
#include "app/control/bat/batMathOf.h"
#include "app/control/bat/batRoleSkillContorl.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/bat/batWndContorl.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "platform/engine/Random.h"

std::unique_ptr<batMath> g_batMath;

namespace {
batDetail::TowerState& tower() { return batDetail::tower; }
int64_t whole(const Value& v) {
    const auto n = v.toNumber();
    return n ? static_cast<int64_t>(*n) : 0;
}
}  // namespace

bool batDetail::towerBuffLive(int buffId, std::optional<int> slot) {
    return g_fubenMsg && g_fubenMsg->isOpenXMTa(buffId, slot);
}

batTowerScope::batTowerScope() {
    batDetail::TowerState& t = tower();
    ++t.depth;
    // Serials only grow, so values kept under an earlier drive do not match this one. A nested
    // scope's serial stays current after it closes, until the outermost scope ends.
    t.current = ++t.serial;
    batDetail::driveSerial = t.current;
    batSpeedChanged();
    t.present = g_fubenMsg != nullptr;
    t.chosen = false;
    t.active = batDetail::TowerState::kNoBuff;
    if (t.present) {
        static const Value kCur("curXmTa"), kIndex("curXmTaIndex");
        const Value run = g_fubenMsg->getfubenTbMsg();
        const Value cur = run.get(kCur);
        t.chosen = !cur.isNil();
        t.buff = whole(cur);
        t.slot = whole(run.get(kIndex));
        if (t.chosen) t.active = t.buff;
    }
    // Must follow the writes of depth and active, which it reads: a chosen 13 gives true, a chosen
    // 5 false.
    t.keepAsks13or14();
}

batTowerScope::~batTowerScope() {
    batDetail::TowerState& t = tower();
    if (--t.depth == 0) {
        t.current = 0;
        t.active = batDetail::TowerState::kNoBuff;
    }
    t.keepAsks13or14();
    batDetail::driveSerial = t.current;
    batSpeedChanged();
}

batMath::EnemyAtt batMath::mathEnemyAtt(int64_t mapId, int64_t enemyId, int64_t floor, int) const {
    EnemyAtt out;
    const batEnemyRow* e = g_batCfg ? g_batCfg->enemy(enemyId) : nullptr;
    const batMapRow* m = g_batCfg ? g_batCfg->map(mapId) : nullptr;
    // An unknown enemy or map gives all zeros.
    if (!e || !m) return out;
    const double xuanwo = g_fubenMsg ? g_fubenMsg->getfubenTbMsg().get(Value("openXuanwo")).asNumber(0) : 0;
    const double reduction = xuanwo == static_cast<double>(m->cengNum - 1) ? 0.1 : 0;
    for (int i = 1; i <= 10; ++i) {
        // Each floor adds 0.06 to the enemy's factor: map value 100 and factor 1 on floor 10 give
        // 100 x 1.6 = 160.
        const double product = m->att[static_cast<size_t>(i)] *
                               (e->att[static_cast<size_t>(i)] + static_cast<double>(floor) * 0.06);
        // The cut to one decimal comes before the reduction, which turns 160 into 144.
        out.v[static_cast<size_t>(i)] = batFloor(product * 10) / 10 * (1 - reduction);
    }
    if (e->skillID >= 20 && e->skillID <= 25) {
        if (const batEnemySkillRow* s = g_batCfg->enemySkill(e->skillID)) {
            const int64_t at = s->attID;
            if (at >= 1 && at <= 11) {
                double& v = out.v[static_cast<size_t>(at)];
                // Raises the value already scaled and reduced, then drops its decimals: 144 raised
                // by 20 percent is 172.
                v = batFloor(v * (1 + s->value / 100));
                if (at == 11) out.has11 = true;
            }
        }
    }
    return out;
}

// Precision 300 against dodge 100 gives 2500 in 10000; a target id of 1000 or more is capped at
// 2000, or 1000 under tower buff 5.
std::optional<int> batMath::isDuoshan(double precision, double dodge, int attacker, int target) const {
    if (batMathOf::dodges(precision, dodge, attacker, target)) return batStatusTypes::DS;
    return std::nullopt;
}

std::optional<int> batMath::isHuiXin(double critical, double otherCritical,
                                     std::optional<int> capped) const {
    if (batMathOf::crits(critical, otherCritical, capped.has_value(), capped.value_or(0))) return batStatusTypes::HX;
    return std::nullopt;
}

double batMath::mathHuiXinHurtClamp(double damage, int attacker) const {
    double pct = 150;
    if (g_batTbMsg && g_batTbMsg->getBatInfo(attacker)) pct = g_batTbMsg->fin(attacker, batAtt::huixinHurt);
    return huiXinHurt(damage, pct);
}

double batMath::huiXinHurt(double damage, double pct) {
    pct = std::clamp(pct, 150.0, 700.0);
    // Multiplies before dividing, then rounds down: 101 at 150 percent is 151.
    return batFloor(damage * pct / 100);
}

double batMath::mathEnemyComHurt(int attacker, int target, std::optional<double> base) const {
    // Each record looked up once (a missing one reads 0, as fin does).
    const batTbMsg& st = *g_batTbMsg;
    return mathEnemyComHurtOf(st.getBatInfo(attacker), st.getBatInfo(target), attacker, base);
}

double batMath::mathEnemyComHurtOf(const batRoleInfo* a, const batRoleInfo* t, int attacker,
                                   std::optional<double> base) const {
    // Without a base, the attack is read without its attribute buffs, because comHurt adds those
    // itself and they would otherwise count twice.
    return batMathOf::comHurt(*g_batTbMsg, a, t, attacker, base ? &*base : nullptr, batMathOf::Running::now());
}

double batMath::playerLevel() { return g_baseConTrol ? std::max(1.0, g_baseConTrol->getRoleLev().first) : 1; }

void batMath::showThreat(int id) {
    if (batWnd().screenExists()) batWnd().setHeroChouhenItemOne(id);
}

void batMath::showInvincible(int id) { batWnd().createHurtPiaozi(id, Value("无敌"), 5, false); }

void batMath::showShieldBroken(int id) {
    if (batWnd().screenExists()) batWnd().getItemAnimaDun(id);
}

void batMath::countPlayerChouhen(int id, double amount) const { batMathOf::countChouhen(*g_batTbMsg, id, amount); }

void batMath::countPlayerHurt(int id, double amount) const {
    if (batIsEnemy(id)) return;
    g_batTbMsg->addFbBatMsg(fbBatMsgKey::dpsMath, id, amount);
}

// The ramp in percent, matching the 0.15 per round in playerHurt: round 8 gives 45 from start 5,
// and 120 from start 0.
double batMath::getMastTrun(int round) const {
    const int start = rampStart();
    if (round <= start) return 0;
    return 15.0 * (round - start);
}

// A negative amount heals and skips shield, ramp and invincibility. Health stops at the maximum
// but the applied amount is not cut: -50 at 90 of 100 leaves 100 and returns -50.
std::optional<std::pair<double, bool>> batMath::mathPlayerHurt(int id, std::optional<int> source,
                                                               double amount, bool noScreen) const {
    batTbMsg& st = *g_batTbMsg;
    double applied = 0;
    bool died = false;
    batRoleInfo* r = st.getBatInfo(id);
    batMathOf::Running run = batMathOf::Running::now();
    if (!batMathOf::playerHurt(st, r, id, source.has_value(), source.value_or(0), amount, noScreen,
                               applied, died, run))
        return std::nullopt;
    return std::make_pair(applied, died);
}

// Speed 150 against 120 gives 20 percent; a slower attacker gets 0.
double batMath::mathRoleCAttact(int attacker, int target) const {
    return comboChance(g_batTbMsg->fin(attacker, batAtt::speed), g_batTbMsg->fin(target, batAtt::speed));
}
