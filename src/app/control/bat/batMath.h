// The battle formulas g_batMath: monster attributes of a floor, dodge and critical rolls,
// critical damage, the damage of a hit, threat and damage tallies, the late-round ramp and
// the application of damage or healing. No state; serves both fight instances.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class batRoleSkillContorl;
struct batRoleInfo;

class batMath {
  public:
    // Entries 1..10 (health, attack, armour, speed, critical, dodge, precision, critical
    // damage, true damage, skill chance) and 11 (threat ratio, only when a passive monster
    // skill sets it).
    struct EnemyAtt {
        std::array<double, 12> v{};
        bool has11 = false;
    };
    EnemyAtt mathEnemyAtt(int64_t mapId, int64_t enemyId, int64_t floor, int pos = 0) const;
    // batStatusTypes::DS on a dodge. One draw.
    std::optional<int> isDuoshan(double precision, double dodge, int attacker, int target) const;
    // batStatusTypes::HX on a critical hit. One draw.
    std::optional<int> isHuiXin(double critical, double otherCritical,
                                std::optional<int> capped) const;
    // Critical damage clamped to 150..700 percent (mathHuiXinHurt of the formulas).
    double mathHuiXinHurtClamp(double damage, int attacker) const;
    double mathEnemyComHurt(int attacker, int target, std::optional<double> base) const;
    // The same on the two records as the caller holds them (nullptr for a missing one,
    // which reads 0 as fin does); attacker is a's id.
    double mathEnemyComHurtOf(const batRoleInfo* a, const batRoleInfo* t, int attacker,
                              std::optional<double> base) const;
    void countPlayerChouhen(int id, double amount) const;
    void countPlayerHurt(int id, double amount) const;
    double getMastTrun(int round) const;
    // (applied amount, died); nullopt for a pet or a missing unit.
    std::optional<std::pair<double, bool>> mathPlayerHurt(int id, std::optional<int> source,
                                                          double amount, bool noScreen) const;
    double mathRoleCAttact(int attacker, int target) const;

    // Rules shared with the other battle variants, on values their callers read.
    // Critical damage: the percent clamped to 150..700, rounded down.
    static double huiXinHurt(double damage, double pct);
    // The damage of one strike: armour lowered by penetration (at most 100 %, armour at
    // least 1), the base weakened, raised by the attack buffs and the extra percent, the
    // armour reduction k = 1 / (level x 10) halved under armour break, true damage added,
    // rounded up, at least 0.
    struct StrikeInputs {
        double armour = 0, penetration = 0, trueDamage = 0, damage = 0;
        bool weakened = false;
        double attackPct = 0, attackFlat = 0;
        std::optional<double> extraPct;
        double level = 1;
        bool armourBreak = false;
        // The trial's forms: no armour reduction at all (ignoreArmour), and the reduction
        // written as (A / (10 L)) / (A / (10 L) + 1) (armourOverLevel).
        bool ignoreArmour = false;
        bool armourOverLevel = false;
    };
    static double strikeDamage(const StrikeInputs& in);
    // The combo chance from speed: (a - d) / a x 100, at least 0; 0 when a is 0.
    static double comboChance(double attackerSpeed, double targetSpeed) {
        if (attackerSpeed == 0) return 0;
        return std::max(0.0, (attackerSpeed - targetSpeed) / attackerSpeed * 100);
    }

    // The running fight as the formulas see it: the skill instance of triggers, shields and
    // attack buffs (the replay's while its isinit is set), and the round (the simulation's
    // while set, else the replay's) with the instance that round belongs to.
    static batRoleSkillContorl* formulaSkill();
    static std::optional<int> runningRound(batRoleSkillContorl** owner = nullptr);
    // The player's current role level, at least 1 (1 without a player).
    static double playerLevel();
    // The round after which the late-round ramp starts; kNoRamp (no round is after it) while
    // tower buff 6 removes it.
    static constexpr int kNoRamp = INT_MAX;
    static int rampStart();
    // Screen requests of the damage (where a screen exists): the hero's threat bar, the
    // invincible float, the broken shield.
    static void showThreat(int id);
    static void showInvincible(int id);
    static void showShieldBroken(int id);
};

extern std::unique_ptr<batMath> g_batMath;

#include "app/control/bat/batContorl.h"
#include "app/control/bat/batDefine.h"
#include "app/control/bat/batRoleSkillContorl.h"

inline batRoleSkillContorl* batMath::formulaSkill() {
    if (g_batContorl && g_batContorl->isinit) return g_batRoleSkillContorl.get();
    return g_batRoleSkillContorlMn.get();
}

inline std::optional<int> batMath::runningRound(batRoleSkillContorl** owner) {
    if (g_batContorlMn && g_batContorlMn->batTrun) {
        if (owner) *owner = g_batRoleSkillContorlMn.get();
        return g_batContorlMn->batTrun;
    }
    if (g_batContorl && g_batContorl->batTrun) {
        if (owner) *owner = g_batRoleSkillContorl.get();
        return g_batContorl->batTrun;
    }
    if (owner) *owner = nullptr;
    return std::nullopt;
}

// Held by a controller's drive: reads the run record's tower buff once on entry, so that
// the hits of the drive do not look it up in the record again; the record is read live
// again once no drive holds one. Nothing a drive runs changes the tower buff.
namespace batDetail {
// The serial of the drive running now, 0 outside one (set by batTowerScope).
inline uint64_t driveSerial = 0;
// The tower buff as a drive found it: whether one is chosen, its id and its slot, as
// isOpenXMTa reads them.
struct TowerState {
    int depth = 0;
    uint64_t serial = 0, current = 0;
    bool present = false;
    bool chosen = false;
    int64_t buff = 0, slot = 0;
    // Inside a drive, the one buff id batTowerBuff can answer true for (kNoBuff: none, as
    // without a run record or a chosen buff); outside one, kNoBuff too (read live).
    static constexpr int64_t kNoBuff = INT64_MIN;
    int64_t active = kNoBuff;
    // Whether an ask of buff 13 or 14 can answer true: outside a drive (read live), or in one
    // that chose either (kept with depth and active by the drive's scope).
    bool asks13or14 = true;
    void keepAsks13or14() { asks13or14 = depth == 0 || active == 13 || active == 14; }
};
inline TowerState tower;
// The run record read live (outside a drive).
bool towerBuffLive(int buffId, std::optional<int> slot);
}  // namespace batDetail

// Tower buffs of the current run (isOpenXMTa of g_fubenMsg). While a fight's drive runs
// (batTowerScope) they are read from the run record as it stood when the drive began.
inline bool batTowerBuff(int buffId, std::optional<int> slot) {
    const batDetail::TowerState& t = batDetail::tower;
    // One compare answers a drive's asks of a buff other than its chosen one.
    if (t.active == buffId) [[unlikely]]
        return !slot || t.slot == *slot;
    if (t.depth == 0) [[unlikely]]
        return batDetail::towerBuffLive(buffId, slot);
    return false;
}
// The same for any slot (no slot built where the drive answers).
inline bool batTowerBuff(int buffId) {
    const batDetail::TowerState& t = batDetail::tower;
    if (t.active == buffId) [[unlikely]]
        return true;
    if (t.depth == 0) [[unlikely]]
        return batDetail::towerBuffLive(buffId, std::nullopt);
    return false;
}
// The serial of the drive running now (each drive's scope takes a new one), 0 outside one.
inline uint64_t batDriveSerial() { return batDetail::driveSerial; }

inline int batMath::rampStart() {
    if (batTowerBuff(6)) return kNoRamp;
    return batTowerBuff(7) ? 0 : 5;
}

inline double batMath::strikeDamage(const StrikeInputs& in) {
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

class batTowerScope {
  public:
    batTowerScope();
    ~batTowerScope();
    batTowerScope(const batTowerScope&) = delete;
    batTowerScope& operator=(const batTowerScope&) = delete;
};
