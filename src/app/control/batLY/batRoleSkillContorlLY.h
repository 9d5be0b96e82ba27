// The skill seam of a tower trial fight, g_batRoleSkillContorlLY: every entry point the
// controller, the actions and the formulas of the trial call into its skill engine (trigger
// points, owned skills and their values, active casts, buff ticks and countdowns, attribute
// buffs, the survival rule), into the floor's domain skills (the numbered hooks) and into
// the pet skills; the second-cast state; and the installer of the handlers. The default has
// no skill: no trigger fires, nobody owns or casts a skill, no hook answers, no pet skill
// fires; buffs are removed and attribute buffs summed from the records as asked.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/control/bat/batRoleSkillContorl.h"

// What a floor domain hook gives back: nothing, a number (a new health for hook 32, a new
// damage for hook 33), or units (one for hooks 25 and 26, a list for hook 35). Hooks 21 and
// 22 only answer.
struct batLYHookAnswer {
    bool given = false;
    std::optional<double> number;
    std::vector<int> units;
    explicit operator bool() const { return given; }
};

class batLYSkillHooks {
  public:
    virtual ~batLYSkillHooks() = default;
    struct Fired {
        int64_t skill;
        double value;
    };

    // ---- trial skill engine ----
    // Trigger point 1..16 for a unit (showSkillFactory2); in set-up mode (trigger 10, the
    // auras) the skills that fired, in the order they fired.
    virtual std::vector<Fired> showSkillFactory2(int /*trigger*/, int /*unit*/, int /*other*/, double /*value*/,
                                                 bool /*setUp*/) {
        return {};
    }
    // The slot through which the unit owns the skill (isHSkill), nullopt when it has none.
    virtual std::optional<int> isHSkill(int /*unit*/, int64_t /*skill*/) { return std::nullopt; }
    virtual double mathSkillValue(int /*unit*/, int64_t /*skill*/, int /*slot*/) { return 0; }
    // Records an aura value of the skill (writes the aura table under the row's attID).
    virtual void showSkill_10(int /*unit*/, int /*other*/, int64_t /*skill*/, double /*value*/) {}
    // The targets of a hero's active skill, nullopt when it finds none.
    virtual std::optional<std::vector<int>> canOpenSkill(int64_t /*skill*/, int /*unit*/) { return std::nullopt; }
    // Casts the skill on the targets: (status, the skill id cast).
    virtual std::pair<int, int64_t> skillFactory(int64_t skill, int /*caster*/, const std::vector<int>& /*targets*/) {
        return {0, skill};
    }
    // Lets a ticking buff (1002, 2003) act once, and counts a unit's buffs down by one action.
    virtual void openBufContorl(int /*unit*/, int /*buf*/) {}
    virtual void roleBufTime(int /*unit*/) {}
    // Removes a buff, and the attribute buffs of a source under a key.
    virtual void cleanRoleBuf(int unit, int buf);
    virtual void cleanRoleStatusBuf(int unit, int key, int64_t source);
    // The unit's attribute-buff sum under a key (getStatusBufByID); 0 when none.
    virtual double getStatusBufByID(int unit, int key);
    // Hero skill 95000903's survival rule: the health to keep instead of hpAfter, or nullopt.
    virtual std::optional<double> skillIDContorl95000903(int /*unit*/, double /*hpAfter*/) { return std::nullopt; }
    // Hero skill 95000804's counter-effect on an enemy that cast its skill.
    virtual void skillIDContorl95000804(int /*enemy*/, double /*value*/) {}

    // ---- floor domain skills ----
    // Domain hook `hook` with its owner (an enemy whose domain skill kind is `hook`; the
    // controller asks only then), the other unit and a value.
    virtual batLYHookAnswer skillFactoryEnemyBe(int /*hook*/, int /*owner*/, int /*other*/, double /*value*/) {
        return {};
    }
    // Whether the enemy may cast its domain skill actively, and the cast.
    virtual bool canOpenSkillEnemy(int /*enemy*/) { return false; }
    virtual void skillFactoryEnemy(int /*enemy*/) {}

    // ---- trial pet skills ----
    // A pet skill kind of the unit's pet (true when it fired).
    virtual bool showPetSkillFactory(int /*kind*/, int /*unit*/, int /*other*/, double /*value*/) { return false; }
    // The pet skills of a control type for the unit (other 0: no target).
    virtual void showPetSkillFactoryByType(int /*controlType*/, int /*unit*/, int /*other*/) {}
    // Kinds 24 and 25 of the struck unit's pet against the attacker.
    virtual void showPetSkillFactoryHero(int /*struck*/, int /*attacker*/) {}
};

class batRoleSkillContorlLY {
  public:
    batRoleSkillContorlLY() : hooks_(std::make_shared<batLYSkillHooks>()) {}
    batLYSkillHooks& hooks() { return *hooks_; }
    // nullptr: no skill engine.
    void setHooks(std::shared_ptr<batLYSkillHooks> hooks) {
        hooks_ = hooks ? std::move(hooks) : std::make_shared<batLYSkillHooks>();
    }
    // A second cast due at the close of the action (set by the skill engine), and the last
    // active cast {skill, caster, targets}.
    bool haveOpen = false;
    batRoleSkillContorl::SkillMsg curSkillMsg;

  private:
    std::shared_ptr<batLYSkillHooks> hooks_;
};

extern std::unique_ptr<batRoleSkillContorlLY> g_batRoleSkillContorlLY;
