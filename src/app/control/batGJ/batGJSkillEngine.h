// The idle battle's skill engine: the trial skill engine (batLYSkillEngine) with the idle
// rules (batLYSkillRules::idle()), serving the idle fight. batGJIdleFight answers the
// engine's questions from g_batTbMsgGJ, g_batContorlGJ, g_batMathGJ and the idle display
// bridge; batGJSkillEngineHooks fills the idle skill seam (batGJSkillHooks) with the engine.
// The module "app.control.batGJ.batGJSkillEngine" installs them into g_batRoleSkillContorlGJ.
#pragma once

#include <memory>

#include "app/control/batGJ/batContorlGJ.h"
#include "app/control/batGJ/batRoleSkillContorlGJ.h"
#include "app/control/batGJ/batTbMsgGJ.h"
#include "app/control/batLY/batLYFightOn.h"

class batGJIdleFight : public batLYFightOn<batTbMsgGJ, g_batTbMsgGJ, batContorlGJ, g_batContorlGJ> {
  public:
    std::vector<int> unitIds() override;
    void unitIdsInto(std::vector<int>& out) override;
    uint64_t unitsStamp() override;
    void setThreatTally(int id, double value) override;
    int round() override;
    // The idle battle has no line-up: trigger 10 looks at the record (never asked).
    int64_t lineupHero(int) override { return 0; }
    // No floor domains in the idle battle.
    std::optional<batLYDomain> domain(int) override { return std::nullopt; }
    void atActionEnd(std::function<void()> fn) override;
    void hurt(int id, double amount, int outcome, std::optional<int> source) override;
    std::optional<double> attack(int attacker, int target, std::optional<double> base, bool noCounter,
                                 bool mustHit) override;
    // The living units below 10 (heroes) or above 100, sorted by the idle controller.
    bool units(bool heroes, int sort, std::vector<int>& out) override;
    void fanji(int attacker, int target, double damage) override;
    bool crit(int healer, int target) override;
    double critAmount(double amount, int healer, int target) override;
    void piaozi(int id, const std::string& text, int kind) override;
    void bufList(int id) override;
    void statusList(int id) override;
    void anima(int id, int kind) override;
    void effect(int from, int to, int64_t effectId) override;
    // The idle window has no threat ranking (the idle rules never ask for it).
    void rank(int) override {}
    // A pet's strike of kind 25 belongs to the dungeon battle window, which is not open
    // during the idle battle: no strike is shown and none lands.
    bool petStrike(int, int, std::function<void()>) override { return false; }
    std::optional<double> skillLevel(int unit, int64_t hero, int slot) override;
    std::optional<std::pair<int64_t, int64_t>> classChanges(int unit, int64_t hero) override;
};

class batGJSkillEngineHooks : public batGJSkillHooks {
  public:
    batGJSkillEngineHooks() : engine(fight, batLYSkillRules::idle()) {}
    void newFight() override;
    void showSkillFactory2(int trigger, int unit, int other, double value) override;
    bool isHSkill(int unit, int64_t skill) override { return engine.isHSkill(unit, skill).has_value(); }
    std::optional<std::vector<int>> canOpenSkill(int64_t skill, int unit) override {
        return engine.canOpenSkill(skill, unit);
    }
    void skillFactory(int64_t skill, int unit, const std::vector<int>& targets) override {
        engine.skillFactory(skill, unit, targets);
    }
    bool showPetSkillFactory(int kind, int unit, int other, double value) override;
    void showPetSkillFactoryByType(int controlType, int unit, int other) override;
    void showPetSkillFactoryHero(int struck, int attacker) override;
    std::optional<double> skillIDContorl95000903DD(int unit, double hpAfter) override {
        return engine.skillIDContorl95000903DD(unit, hpAfter);
    }
    void openBufContorl(int unit, int buf) override { engine.openBufContorl(unit, buf); }
    void roleBufTime(int unit) override { engine.roleBufTime(unit); }
    std::optional<int64_t> takeSecondCast(int unit) override;

    batGJIdleFight fight;
    batLYSkillEngine engine;
};

// Installs the engine into g_batRoleSkillContorlGJ (nothing without it).
void installBatGJSkillEngine();
// The engine in use, or nullptr while the seam holds another.
batLYSkillEngine* batGJEngine();
