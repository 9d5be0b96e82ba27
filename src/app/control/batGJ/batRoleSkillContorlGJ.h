// The skill seam of the idle battle, g_batRoleSkillContorlGJ: the entry points the idle loop,
// the actions and the formulas call (trigger points, owned skills, active casts, pet skills,
// the keep-alive of skill 95000903). The default has no skill: nothing fires and nobody owns
// a skill; the idle skill engine installs its handlers through setHooks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class batGJSkillHooks {
  public:
    virtual ~batGJSkillHooks() = default;
    // Trigger point 1..16 for a unit.
    virtual void showSkillFactory2(int /*trigger*/, int /*unit*/, int /*other*/, double /*value*/) {}
    virtual bool isHSkill(int /*unit*/, int64_t /*skill*/) { return false; }
    // The targets of an active skill, nullopt when it cannot be cast.
    virtual std::optional<std::vector<int>> canOpenSkill(int64_t /*skill*/, int /*unit*/) { return std::nullopt; }
    virtual void skillFactory(int64_t /*skill*/, int /*unit*/, const std::vector<int>& /*targets*/) {}
    // Pet skills by control type (1 each struck target, 2 before the hits, 3 after).
    virtual void showPetSkillFactoryByType(int /*controlType*/, int /*pet*/, int /*other*/) {}
    // Skill 95000903's keep-alive: the health to set instead, or nullopt.
    virtual std::optional<double> skillIDContorl95000903DD(int /*unit*/, double /*hpAfter*/) { return std::nullopt; }
    // The cast to repeat at the end of an action (none by default).
    virtual bool takeSecondCast(int /*unit*/) { return false; }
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
