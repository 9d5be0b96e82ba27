// The formulas g_batMathPK of a player-versus-player fight: dodge and critical tests (a
// ratio times 100 against a draw up to 10,000), critical damage, the damage of a strike
// (armour by the player's role level, armour break of the attacker), threat, and the
// health change every damage and heal goes through (invincibility, shield, the late-round
// extra, the keep-alive, death). Its one state: the player's role level held for a fight.
#pragma once

#include <memory>
#include <optional>
#include <utility>

class batContorlPK;

class batMathPK {
  public:
    std::optional<int> isDuoshan(double precision, double dodge, int attacker) const;
    std::optional<int> isHuiXin(double critical, double otherCritical) const;
    double mathHuiXinHurt(double damage, int attacker, int target) const;
    double mathEnemyComHurt(int attacker, int target, std::optional<double> base = std::nullopt,
                            std::optional<double> extraPct = std::nullopt) const;
    void countPlayerChouhen(int id, double amount) const;
    // (amount applied, died); nullopt for a pet or a missing unit. `extra` marks the
    // late-round extra's own change.
    // `ctl` is the fight's controller (the live one by default): its round and its screen.
    std::optional<std::pair<double, bool>> mathPlayerHurt(int id, std::optional<int> source, double amount,
                                                          bool extra = false,
                                                          const batContorlPK* ctl = nullptr) const;
    double mathRoleCAttact(int attacker, int target) const;
    // The player's role level the strikes read: read once when a fight is set up (the level
    // does not change while it is fought) and dropped when its outcome is sent; read live
    // while none is held.
    void holdRoleLevel();
    void dropRoleLevel() { level_.reset(); }

  private:
    double roleLevel() const;
    std::optional<double> level_;
};

extern std::unique_ptr<batMathPK> g_batMathPK;
