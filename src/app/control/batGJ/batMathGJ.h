// The hit maths of the idle battle, g_batMathGJ: dodge and critical rolls on a hundredth of
// the dungeon's scale, critical damage, the damage of a hit (penetration raises it, armour
// plays no part) and applying damage to a unit's health.
#pragma once

#include <memory>
#include <optional>
#include <utility>

class batMathGJ {
  public:
    // True when the target dodges.
    bool isDuoshan(double precision, double dodge, int attacker) const;
    bool isHuiXin(double critical, double otherCritical) const;
    double mathHuiXinHurt(double damage, int attacker) const;
    // `bSssh` leaves penetration out; the extra percent is accepted and not applied.
    double mathEnemyComHurt(int attacker, int target, std::optional<double> fixedDamage,
                            std::optional<double> extraPct = std::nullopt, bool bSssh = false) const;
    // (amount applied, died); nullopt for a missing unit or a pet.
    std::optional<std::pair<double, bool>> mathPlayerHurt(int id, double amount, bool isHHAdd = false) const;
};

extern std::unique_ptr<batMathGJ> g_batMathGJ;
