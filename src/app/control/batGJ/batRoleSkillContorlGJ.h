// The skill seam of the idle battle, g_batRoleSkillContorlGJ: the entry points the idle loop,
// the actions and the formulas call (trigger points, owned skills, active casts, pet skills,
// buff actions and countdown, the second cast, the keep-alive of skill 95000903). The default
// has no skill: nothing fires and nobody owns a skill; the idle skill engine
// (batGJSkillEngine.h) installs its handlers through setHooks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class batGJSkillHooks {
  public:
    virtual ~batGJSkillHooks() = default;
    // A fight starts (the engine forgets what the last one left).
    virtual void newFight() {}
    // Trigger point 1..16 for a unit.
    virtual void showSkillFactory2(int /*trigger*/, int /*unit*/, int /*other*/, double /*value*/) {}
    virtual bool isHSkill(int /*unit*/, int64_t /*skill*/) { return false; }
    // The targets of an active skill, nullopt when it cannot be cast.
    virtual std::optional<std::vector<int>> canOpenSkill(int64_t /*skill*/, int /*unit*/) { return std::nullopt; }
    virtual void skillFactory(int64_t /*skill*/, int /*unit*/, const std::vector<int>& /*targets*/) {}
    // A pet skill kind of the unit's pet (true when it fired).
    virtual bool showPetSkillFactory(int /*kind*/, int /*unit*/, int /*other*/, double /*value*/) { return false; }
    // Pet skills by control type (1 each struck target, 2 before the hits, 3 after).
    virtual void showPetSkillFactoryByType(int /*controlType*/, int /*pet*/, int /*other*/) {}
    // Kinds 24 and 25 of the struck unit's pet against the attacker.
    virtual void showPetSkillFactoryHero(int /*struck*/, int /*attacker*/) {}
    // Skill 95000903's keep-alive: the health to set instead, or nullopt.
    virtual std::optional<double> skillIDContorl95000903DD(int /*unit*/, double /*hpAfter*/) { return std::nullopt; }
    // A ticking buff's action (1002, 2003) and the countdown of a unit's buffs by one action.
    virtual void openBufContorl(int /*unit*/, int /*buf*/) {}
    virtual void roleBufTime(int /*unit*/) {}
    // At the close of an action: casts the pending second cast, if any, and answers its skill.
    virtual std::optional<int64_t> takeSecondCast(int /*unit*/) { return std::nullopt; }
};

class batRoleSkillContorlGJ {
  public:
    batRoleSkillContorlGJ() : hooks_(std::make_shared<batGJSkillHooks>()) {}
    batGJSkillHooks& hooks() { return *hooks_; }
    void setHooks(std::shared_ptr<batGJSkillHooks> hooks) {
        hooks_ = hooks ? std::move(hooks) : std::make_shared<batGJSkillHooks>();
    }

  private:
    std::shared_ptr<batGJSkillHooks> hooks_;
};

extern std::unique_ptr<batRoleSkillContorlGJ> g_batRoleSkillContorlGJ;
// The installed hooks, or the default when the seam is not loaded.
batGJSkillHooks& batGJHooks();
