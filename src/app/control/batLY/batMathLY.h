// The hit maths g_batMathLY of a tower trial fight: dodge and critical tests on a scale of
// 10000 (an enemy's chance capped at 40 %), critical damage, the damage of a hit, the threat
// and damage tallies, the late-round percentage, and the application of damage or healing
// to a unit (invincibility, shield, the late-round bonus, the survival and domain hooks,
// death). Every roll is one draw of the shared generator; the one state is the player's
// role level held for a fight.
#pragma once

#include <memory>
#include <optional>
#include <utility>

class batMathLY {
  public:
    // batStatusTypes::DS when the target dodges.
    std::optional<int> isDuoshan(double precision, double dodge, int attacker, int target) const;
    // batStatusTypes::HX on a critical hit; `capped`: the unit whose id (1000 or more) caps it.
    std::optional<int> isHuiXin(double critical, double otherCritical, std::optional<int> capped = std::nullopt) const;
    double mathHuiXinHurt(double damage, int attacker, int target) const;
    // bSssh: no armour reduction; hurt: the fixed damage; addHurt: an extra percentage.
    double mathEnemyComHurt(int attacker, int target, bool bSssh = false, std::optional<double> hurt = std::nullopt,
                            std::optional<double> addHurt = std::nullopt) const;
    void countPlayerChouhen(int id, double damage) const;
    void countPlayerHurt(int id, double damage) const;
    // (round - 5) x 15 past round 5, else 0.
    double getMastTrun(int round) const;
    // (amount applied, died: true when health fell to 0 or below); nullopt for a pet or a
    // missing unit. Healing is a negative amount.
    std::optional<std::pair<double, bool>> mathPlayerHurt(int id, std::optional<int> ByPlayer, double amount,
                                                          bool noScence = false, bool isHHAdd = false,
                                                          bool noReAttck = false) const;
    double mathRoleCAttact(int attacker, int target) const;
    // The player's role level the hits read: read once when a fight starts (the level does
    // not change while it is fought) and dropped when its outcome is sent; read live while
    // none is held.
    void holdRoleLevel();
    void dropRoleLevel() { level_.reset(); }

  private:
    double roleLevel() const;
    std::optional<double> level_;
};

extern std::unique_ptr<batMathLY> g_batMathLY;
