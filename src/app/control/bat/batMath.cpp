#include "app/control/bat/batMath.h"

#include <algorithm>
#include <cmath>

#include "app/control/baseConTrol.h"
#include "app/control/bat/batCfg.h"
#include "app/control/bat/batContorl.h"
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
    t.current = ++t.serial;
    batDetail::driveSerial = t.current;
    t.present = g_fubenMsg != nullptr;
    t.chosen = false;
    if (!t.present) return;
    static const Value kCur("curXmTa"), kIndex("curXmTaIndex");
    const Value run = g_fubenMsg->getfubenTbMsg();
    const Value cur = run.get(kCur);
    t.chosen = !cur.isNil();
    t.buff = whole(cur);
    t.slot = whole(run.get(kIndex));
}

batTowerScope::~batTowerScope() {
    batDetail::TowerState& t = tower();
    if (--t.depth == 0) t.current = 0;
    batDetail::driveSerial = t.current;
}

batMath::EnemyAtt batMath::mathEnemyAtt(int64_t mapId, int64_t enemyId, int64_t floor, int) const {
    EnemyAtt out;
    const batEnemyRow* e = g_batCfg ? g_batCfg->enemy(enemyId) : nullptr;
    const batMapRow* m = g_batCfg ? g_batCfg->map(mapId) : nullptr;
    if (!e || !m) return out;
    const double xuanwo = g_fubenMsg ? g_fubenMsg->getfubenTbMsg().get(Value("openXuanwo")).asNumber(0) : 0;
    const double reduction = xuanwo == static_cast<double>(m->cengNum - 1) ? 0.1 : 0;
    for (int i = 1; i <= 10; ++i) {
        const double product = m->att[static_cast<size_t>(i)] *
                               (e->att[static_cast<size_t>(i)] + static_cast<double>(floor) * 0.06);
        out.v[static_cast<size_t>(i)] = batFloor(product * 10) / 10 * (1 - reduction);
    }
    if (e->skillID >= 20 && e->skillID <= 25) {
        if (const batEnemySkillRow* s = g_batCfg->enemySkill(e->skillID)) {
            const int64_t at = s->attID;
            if (at >= 1 && at <= 11) {
                double& v = out.v[static_cast<size_t>(at)];
                v = batFloor(v * (1 + s->value / 100));
                if (at == 11) out.has11 = true;
            }
        }
    }
    return out;
}

std::optional<int> batMath::isDuoshan(double precision, double dodge, int attacker, int target) const {
    const double sum = precision + dodge;
    double chance = sum == 0 ? 0 : dodge / sum * 10000;
    const int64_t r = pf::random(1, 10000, "isDuoshan");
    if (sum == 0) return std::nullopt;
    if (batRoleSkillContorl* s = formulaSkill(); s && s->isHSkill(attacker, 27)) return std::nullopt;
    if (g_batTbMsg && g_batTbMsg->bufValue(attacker, batBuf::blind) > 0) chance += 8000;
    if (target >= 1000) chance = std::min(chance, batTowerBuff(5) ? 1000.0 : 2000.0);
    if (static_cast<double>(r) <= chance) return batStatusTypes::DS;
    return std::nullopt;
}

std::optional<int> batMath::isHuiXin(double critical, double otherCritical,
                                     std::optional<int> capped) const {
    const double sum = critical + otherCritical;
    double chance = sum == 0 ? 0 : critical / sum * 10000;
    const int64_t r = pf::random(1, 10000, "isHuiXin");
    if (sum == 0) return std::nullopt;
    if (capped && *capped >= 1000) chance = std::min(chance, batTowerBuff(5) ? 1000.0 : 2000.0);
    if (static_cast<double>(r) <= chance) return batStatusTypes::HX;
    return std::nullopt;
}

double batMath::mathHuiXinHurtClamp(double damage, int attacker) const {
    double pct = 150;
    if (g_batTbMsg && g_batTbMsg->getBatInfo(attacker)) pct = g_batTbMsg->fin(attacker, batAtt::huixinHurt);
    return huiXinHurt(damage, pct);
}

double batMath::huiXinHurt(double damage, double pct) {
    pct = std::clamp(pct, 150.0, 700.0);
    return batFloor(damage * pct / 100);
}

double batMath::mathEnemyComHurt(int attacker, int target, std::optional<double> base) const {
    // Each record looked up once (a missing one reads 0, as fin does).
    const batTbMsg& st = *g_batTbMsg;
    return mathEnemyComHurtOf(st.getBatInfo(attacker), st.getBatInfo(target), attacker, base);
}

double batMath::mathEnemyComHurtOf(const batRoleInfo* a, const batRoleInfo* t, int attacker,
                                   std::optional<double> base) const {
    const batTbMsg& st = *g_batTbMsg;
    StrikeInputs in;
    in.armour = t ? st.finOf(*t, batAtt::hujia) : 0;
    in.penetration = a ? st.finOf(*a, batAtt::chuantou) : 0;
    in.trueDamage = a ? st.finOf(*a, batAtt::zsHurt) : 0;
    in.damage = base ? *base : a ? st.finOf(*a, batAtt::dps, true) : 0;
    // bufValue's answer, from the records already looked up.
    const auto holds = [](const batRoleInfo* r, int buffId) {
        const batBufEntry* b = r ? r->buf(buffId) : nullptr;
        return b && b->count != 0 && b->value > 0;
    };
    in.weakened = holds(a, batBuf::weaken);
    if (batRoleSkillContorl* s = formulaSkill()) {
        // The sums of getStatusBufByID for 10004 and 4, in one walk of the entries.
        double pct = 0, flat = 0;
        if (a) {
            for (const auto& e : a->statusMsg) {
                if (e.count == 0) continue;
                if (e.key == 10004)
                    pct += e.value;
                else if (e.key == 4)
                    flat += e.value;
            }
        } else {
            pct = s->getStatusBufByID(attacker, 10004).first;
            flat = s->getStatusBufByID(attacker, 4).first;
        }
        in.attackPct = pct;
        in.attackFlat = flat;
    }
    // The running fight's level; outside a fight the player's current one.
    in.level = 1;
    batRoleSkillContorl* owner = nullptr;
    if (runningRound(&owner) && owner)
        in.level = owner->contorl().roleLev;
    else if (g_baseConTrol)
        in.level = std::max(1.0, g_baseConTrol->getRoleLev().first);
    in.armourBreak = holds(t, batBuf::armourBreak);
    return strikeDamage(in);
}

double batMath::strikeDamage(const StrikeInputs& in) {
    const double pen = std::min(in.penetration, 100.0);
    const double armour = std::max(in.armour * (1 - pen / 100), 1.0);
    double dmg = in.damage;
    if (in.weakened) dmg *= 0.6;
    dmg = dmg * (1 + in.attackPct / 100) + in.attackFlat;
    if (in.extraPct) dmg *= 1 + *in.extraPct / 100;
    if (!in.ignoreArmour) {
        const double k = 1 / (in.level * 10);
        const double q = in.armourOverLevel ? armour / (10 * in.level) : armour * k;
        double reduction = q / (q + 1);
        if (in.armourBreak) reduction /= 2;
        dmg *= 1 - reduction;
    }
    dmg += in.trueDamage;
    return batCeil(std::max(0.0, dmg));
}

void batMath::countPlayerChouhen(int id, double amount) const {
    const double ratio = g_batTbMsg->fin(id, batAtt::CouhenRaionA);
    g_batTbMsg->addFbBatMsg(fbBatMsgKey::chouhenMath, id, std::fabs(ratio * amount) / 10);
}

void batMath::countPlayerHurt(int id, double amount) const {
    if (batIsEnemy(id)) return;
    g_batTbMsg->addFbBatMsg(fbBatMsgKey::dpsMath, id, amount);
}

namespace {
// The round after which the ramp starts, or nullopt while tower buff 6 removes it.
std::optional<int> rampStart() {
    if (batTowerBuff(6)) return std::nullopt;
    return batTowerBuff(7) ? 0 : 5;
}
}  // namespace

double batMath::getMastTrun(int round) const {
    const auto start = rampStart();
    if (!start || round <= *start) return 0;
    return 15.0 * (round - *start);
}

std::optional<std::pair<double, bool>> batMath::mathPlayerHurt(int id, std::optional<int> source,
                                                               double amount, bool noScreen) const {
    batTbMsg& st = *g_batTbMsg;
    batRoleInfo* r = st.getBatInfo(id);
    if (!r || r->isPet) return std::nullopt;
    // The screen bridge only where something is shown.
    const auto wnd = [] () -> batWndBridge& { return batWnd(); };
    if (source) {
        countPlayerChouhen(*source, amount);
        countPlayerHurt(*source, std::fabs(amount));
        if (!noScreen && batIsHero(*source) && wnd().screenExists()) wnd().setHeroChouhenItemOne(*source);
    }
    std::optional<double> floorHp;
    if (amount > 0) {
        batRoleSkillContorl* roundOwner = nullptr;
        const auto round = runningRound(&roundOwner);
        batRoleSkillContorl* skill = formulaSkill();
        // bufValue's answer from the record (nothing above changed the store).
        const batBufEntry* inv = r->buf(batBuf::invincible);
        if (round && inv && inv->count != 0 && inv->value > 0) {
            amount = 0;
            if (!noScreen) wnd().createHurtPiaozi(id, Value("无敌"), 5, false);
        }
        if (skill) skill->showSkillFactory2(4, id, source.value_or(0), amount);
        r = st.getBatInfo(id);
        if (!r) return std::nullopt;
        // A shield with a count other than 0 and a value above 0 (getInfoBuf's answer).
        if (batBufEntry* b = r->buf(batBuf::shield); b && b->count != 0 && b->value > 0) {
            r->touch();
            if (amount <= b->value) {
                b->value -= amount;
                amount = 0;
            } else {
                amount -= b->value;
                if (skill) skill->cleanRoleBuf(id, batBuf::shield);
                if (!noScreen && wnd().screenExists()) wnd().getItemAnimaDun(id);
            }
            amount = batCeil(amount);
        }
        if (const auto start = rampStart(); start && round && *round > *start) {
            const double extra = batCeil(amount * 0.15 * (*round - *start));
            if (extra > 0) amount += extra;
        }
        if (round && amount > 0 && roundOwner)
            floorHp = roundOwner->hooks().skillIDContorl95000903DD(*roundOwner, id, r->curHp - amount);
        r = st.getBatInfo(id);
        if (!r) return std::nullopt;
    }
    double hp = floorHp ? *floorHp : r->curHp - amount;
    hp = std::min(hp, r->att[batAtt::hp]);
    r->curHp = hp;
    if (hp <= 0) {
        if (batRoleSkillContorl* skill = formulaSkill()) skill->showSkillFactory2(8, id, source.value_or(0));
        return std::make_pair(amount, true);
    }
    return std::make_pair(amount, false);
}

double batMath::mathRoleCAttact(int attacker, int target) const {
    return comboChance(g_batTbMsg->fin(attacker, batAtt::speed), g_batTbMsg->fin(target, batAtt::speed));
}

double batMath::comboChance(double a, double d) {
    if (a == 0) return 0;
    return std::max(0.0, (a - d) / a * 100);
}
