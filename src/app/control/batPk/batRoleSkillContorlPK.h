// The skill seam of a player-versus-player fight, g_batRoleSkillContorlPK: the entry
// points the turn loop, the actions and the formulas call (trigger points, owned skills,
// skill values, active casts, buff ticks and countdowns, pet skills, the keep-alive), the
// extra-cast state, and the installer of the skill handlers. The default has no skill:
// nothing fires, nobody owns a skill, buffs are removed as asked.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/control/bat/batRoleSkillContorl.h"

class batPkSkillHooks {
  public:
    virtual ~batPkSkillHooks() = default;
    struct Fired {
        int64_t skill;
        double value;
    };
    // Trigger point 1..16 for a unit; in set-up mode (build) the skills that fired.
    virtual std::vector<Fired> showSkillFactory2(int /*trigger*/, int /*unit*/, int /*other*/,
                                                 double /*value*/, bool /*build*/) {
        return {};
    }
    // The slot 1..4 through which the unit owns the skill now (its chance may draw).
    virtual std::optional<int> isHSkill(int /*unit*/, int64_t /*skill*/) { return std::nullopt; }
    virtual double mathSkillValue(int /*unit*/, int64_t /*skill*/, int /*slot*/) { return 0; }
    virtual void showSkill_10(int /*unit*/, int /*other*/, int64_t /*skill*/, double /*value*/) {}
    // The targets of the active skill, nullopt when it cannot be cast.
    virtual std::optional<std::vector<int>> canOpenSkill(int64_t /*skill*/, int /*unit*/) {
        return std::nullopt;
    }
    virtual void skillFactory(int64_t /*skill*/, int /*unit*/, const std::vector<int>& /*targets*/) {}
    // The tick of buff 1002 or 2003 on the unit, and the countdown of one action.
    virtual void openBufContorl(int /*unit*/, int /*buf*/) {}
    virtual void roleBufTime(int /*unit*/) {}
    virtual void cleanRoleBuf(int unit, int buf);
    virtual void cleanRoleStatusBuf(int unit, int key, int64_t source);
    // Pet skills: of a kind (true when it fired), by control type, and the struck hero's pet.
    virtual bool showPetSkillFactory(int /*kind*/, int /*pet*/, int /*other*/, double /*value*/) {
        return false;
    }
    virtual void showPetSkillFactoryByType(int /*controlType*/, int /*pet*/, int /*other*/) {}
    virtual void showPetSkillFactoryHero(int /*hero*/, int /*other*/) {}
    // The simulation's foe units: whether the unit may cast its monster skill, the cast, and
    // the hit of aura -804 after it.
    virtual bool canOpenSkillEnemy(int /*unit*/) { return false; }
    virtual bool skillFactoryEnemy(int /*unit*/) { return false; }
    virtual void skillIDContorl95000804(int /*unit*/, int /*other*/, double /*aura*/) {}
    // Skill 95000903's keep-alive: the health to set instead, or nullopt.
    virtual std::optional<double> skillIDContorl95000903DD(int /*unit*/, double /*hpAfter*/) {
        return std::nullopt;
    }
};

class batRoleSkillContorlPK {
  public:
    batRoleSkillContorlPK() : hooks_(std::make_shared<batPkSkillHooks>()) {}
    batPkSkillHooks& hooks() { return *hooks_; }
    // nullptr: no skill.
    void setHooks(std::shared_ptr<batPkSkillHooks> hooks) {
        hooks_ = hooks ? std::move(hooks) : std::make_shared<batPkSkillHooks>();
    }
    // A cast to repeat at the end of the action, the last active cast, and whether the last
    // foe-targeting choice was turned by confusion.
    bool haveOpen = false;
    batRoleSkillContorl::SkillMsg curSkillMsg;
    bool staut1003 = false;
    // Every fight starts with none of them: a pending repeat never replays an old cast.
    void resetFight() {
        haveOpen = false;
        curSkillMsg = {};
        staut1003 = false;
    }

  private:
    std::shared_ptr<batPkSkillHooks> hooks_;
};

// The live fight's instance, and the silent simulation's (g_batContorlMnPK's).
extern std::unique_ptr<batRoleSkillContorlPK> g_batRoleSkillContorlPK;
extern std::unique_ptr<batRoleSkillContorlPK> g_batRoleSkillContorlMnPK;
