// The trial skill engine plugged into the trial fight: batLYTrialFight answers the engine's
// questions from g_batContorlLY, g_batTbMsgLY, g_batMathLY and the display bridge, and
// batLYSkillEngineHooks fills the trial's skill seam (batLYSkillHooks) with the engine.
// The module "app.control.batLY.batLYSkillEngine" installs them into g_batRoleSkillContorlLY.
#pragma once

#include <functional>
#include <memory>

#include "app/control/batLY/batContorlLY.h"
#include "app/control/batLY/batLYFightOn.h"
#include "app/control/batLY/batLYSkillEngine.h"
#include "app/control/batLY/batRoleSkillContorlLY.h"
#include "app/control/batLY/batTbMsgLY.h"

class batLYTrialFight : public batLYFightOn<batTbMsgLY, g_batTbMsgLY, batContorlLY, g_batContorlLY> {
  public:
    std::vector<int> unitIds() override;
    void setThreatTally(int id, double value) override;
    int round() override;
    int64_t lineupHero(int slot) override;
    std::optional<batLYDomain> domain(int id) override;
    void atActionEnd(std::function<void()> fn) override;
    void hurt(int id, double amount, int outcome, std::optional<int> source) override;
    std::optional<double> attack(int attacker, int target, std::optional<double> base, bool noCounter,
                                 bool mustHit) override;
    bool units(bool heroes, int sort, std::vector<int>& out) override;
    void fanji(int attacker, int target, double damage) override;
    bool crit(int healer, int target) override;
    double critAmount(double amount, int healer, int target) override;
    void piaozi(int id, const std::string& text, int kind) override;
    void bufList(int id) override;
    void statusList(int id) override;
    void anima(int id, int kind) override;
    void effect(int from, int to, int64_t effectId) override;
    void rank(int tab) override;
    bool petStrike(int pet, int target, std::function<void()> hit) override;

  private:
    uint64_t endKey_ = 0;
};

class batLYSkillEngineHooks : public batLYSkillHooks {
  public:
    batLYSkillEngineHooks() : engine(fight) {}
    std::vector<Fired> showSkillFactory2(int trigger, int unit, int other, double value, bool setUp) override;
    std::optional<int> isHSkill(int unit, int64_t skill) override { return engine.isHSkill(unit, skill); }
    double mathSkillValue(int unit, int64_t skill, int slot) override {
        return engine.mathSkillValue(unit, skill, slot).value_or(0);
    }
    void showSkill_10(int unit, int, int64_t skill, double value) override { engine.showSkill_10(unit, skill, value); }
    std::optional<std::vector<int>> canOpenSkill(int64_t skill, int unit) override;
    std::pair<int, int64_t> skillFactory(int64_t skill, int caster, const std::vector<int>& targets) override;
    void openBufContorl(int unit, int buf) override { engine.openBufContorl(unit, buf); }
    void roleBufTime(int unit) override { engine.roleBufTime(unit); }
    void cleanRoleBuf(int unit, int buf) override { engine.cleanRoleBuf(unit, buf); }
    void cleanRoleStatusBuf(int unit, int key, int64_t source) override { engine.cleanRoleStatusBuf(unit, key, source); }
    double getStatusBufByID(int unit, int key) override { return engine.getStatusBufByID(unit, key).first; }
    std::optional<double> skillIDContorl95000903(int unit, double hpAfter) override {
        return engine.skillIDContorl95000903DD(unit, hpAfter);
    }
    void skillIDContorl95000804(int enemy, double value) override { engine.skillIDContorl95000804(enemy, enemy, value); }
    batLYHookAnswer skillFactoryEnemyBe(int hook, int owner, int other, double value) override;
    bool canOpenSkillEnemy(int enemy) override { return engine.canOpenSkillEnemy(enemy); }
    void skillFactoryEnemy(int enemy) override;
    bool showPetSkillFactory(int kind, int unit, int other, double value) override;
    void showPetSkillFactoryByType(int controlType, int unit, int other) override;
    void showPetSkillFactoryHero(int struck, int attacker) override;

    batLYTrialFight fight;
    batLYSkillEngine engine;

  private:
    // Keeps the seam's second-cast state and the engine's in step.
    void syncOut();
};

// Installs the engine into g_batRoleSkillContorlLY (nothing without it).
void installBatLYSkillEngine();
// The engine in use, or nullptr while the seam holds another.
batLYSkillEngine* batLYEngine();
// Whether the last choice of an opponent-targeted skill was turned on its own side by
// confusion (the engine's staut1003): the screen places whole-side effects by it.
bool trialConfusedCast();
// The trial screen's strike of a pet toward a target (kind 25): installed by the screen's
// module; without it no strike is shown and none lands.
void setTrialPetStrike(std::function<bool(int pet, int target, std::function<void()> hit)> strike);
