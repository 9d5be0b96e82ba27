// The skill and buff engine of a player-versus-player fight, behind both skill instances:
// g_batRoleSkillContorlPK (the live fight, g_batContorlPK's) and g_batRoleSkillContorlMnPK
// (the silent simulation, g_batContorlMnPK's). It keeps the buff and attribute-buff tables of
// the unit records (their table rules are the dungeon engine's, batSkillRules.h), fires the
// trigger points, casts active skills, runs the hero skill handlers (a fixed table by skill
// id), the pet skills and, in the simulation, the foes' monster skills. One implementation:
// every place where the simulation behaves otherwise asks `simulation()` and writes both
// answers side by side.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/control/bat/batSkillRules.h"
#include "app/control/batPk/batRoleSkillContorlPK.h"

class batContorlPK;
class batWndBridge;

class batSkillEnginePK : public batPkSkillHooks {
  public:
    using Amount = std::optional<double>;
    explicit batSkillEnginePK(bool simulation) : sim_(simulation) {}
    bool simulation() const { return sim_; }

    // ---- the seam the controller and the formulas call ----
    std::vector<Fired> showSkillFactory2(int trigger, int unit, int other, double value, bool build) override;
    std::optional<int> isHSkill(int unit, int64_t skill) override;
    double mathSkillValue(int unit, int64_t skill, int slot) override;
    void showSkill_10(int unit, int other, int64_t skill, double value) override;
    std::optional<std::vector<int>> canOpenSkill(int64_t skill, int unit) override;
    void skillFactory(int64_t skill, int unit, const std::vector<int>& targets) override {
        skillFactoryOn(skill, unit, &targets);
    }
    void openBufContorl(int unit, int buf) override;
    void roleBufTime(int unit) override;
    void cleanRoleBuf(int unit, int buf) override { cleanRoleBuf(unit, buf, false); }
    void cleanRoleStatusBuf(int unit, int key, int64_t source) override;
    bool showPetSkillFactory(int kind, int pet, int other, double value) override;
    void showPetSkillFactoryByType(int controlType, int pet, int other) override;
    // The struck hero's pet: kind 24, then kind 25.
    void showPetSkillFactoryHero(int hero, int other) override;
    std::optional<double> skillIDContorl95000903DD(int unit, double hpAfter) override;
    bool canOpenSkillEnemy(int unit) override;
    bool skillFactoryEnemy(int unit) override;
    void skillIDContorl95000804(int unit, int other, double aura) override;

    // ---- buffs and attribute buffs ----
    void toBojBuf(int holder, int buf, Amount value = std::nullopt, std::optional<int> count = std::nullopt,
                  std::optional<int> source = std::nullopt);
    void toBojBufDikang(int holder, int buf);
    // A positive id: that entry (always true); 0: the class (buffsOnly: buffs, else debuffs).
    bool cleanRoleBuf(int unit, int buf, bool buffsOnly);
    std::vector<int> getbufNums(int unit, int cls, int limit) const;
    std::optional<int> getBufByID(int unit, const std::vector<int>& ids) const;
    void toBojStatusBuf(int unit, int key, double value, std::optional<int> count, int64_t source,
                        bool show = false);
    void addToBojStatusBuf(int unit, int key, double value, std::optional<int> count, int64_t source,
                           bool show = false);
    void roleStatusBufTime(int unit, int step = -1);
    std::pair<double, int> getStatusBufByID(int unit, int key, std::optional<int64_t> source = std::nullopt) const;

    // ---- dispatch ----
    struct Entry {
        int64_t skill;
        double value;
        int slot;
    };
    std::vector<Entry> getSkillNtype(int unit, int trigger);
    std::vector<Fired> fire(int trigger, int unit, int other = 0, Amount amount = std::nullopt);
    bool skillFactoryOn(int64_t skill, int caster, const std::vector<int>* targets);
    void skillZiliaoRole(int healer, int target, double amount);

    // ---- targets and shared helpers ----
    std::vector<int> mathSkillToObj(int64_t skill, int caster, std::optional<int> kind = std::nullopt,
                                    std::optional<int> order = std::nullopt);
    bool mathRandomOpen(double chance);
    void skillIDContorlHurt(int attacker, int defender, double base);
    Amount skillIDContorlAttHurt(int attacker, int defender, int att, double x);
    void skillIDContorlRationBuf(int holder, int buf, double chance, Amount value = std::nullopt,
                                 std::optional<int> source = std::nullopt);
    void skillIDContorlRationBufByID(int holder, int64_t skill, std::optional<int> source = std::nullopt);
    void skillIDContorlEnemy26(int healer, int patient, double x, int att = 4);
    bool skillIDContorl95001101DD(int caster, double chance, int64_t skill);
    std::optional<int64_t> havePetSkill(int64_t petId, int kind);
    // Runs the skill's handler when it has one; false when it has none.
    bool runHandler(int64_t skill, int unit, int other, double x, Amount amount);

    using Handler = void (batSkillEnginePK::*)(int, int, double, Amount);

  private:
    // The trigger points (bit n for point n below 32) the unit's skill rows answer: read
    // once per record's configuration id and configuration load, kept by unit id. All bits
    // for a row's point beyond 31.
    uint32_t triggersOf(int unit, const batRoleInfo* r);
    struct Kinds {
        int64_t cfgID = 0;
        uint64_t generation = 0;  // 0: never read (no load has generation 0)
        uint32_t triggers = 0;
    };
    static constexpr int kKindsUnits = 256;
    std::vector<Kinds> kinds_;
    // The unit lists of the all-unit scans, one per nesting level (kept for their capacity).
    std::deque<std::vector<int>> walks_;
    size_t walking_ = 0;

#define PK_H(id) void h##id(int unit, int other, double x, Amount amount);
    BAT_HERO_HANDLER_IDS(PK_H)
#undef PK_H
    static const std::map<int64_t, Handler>& handlers();

    batContorlPK& c() const;
    batRoleSkillContorlPK& inst() const;
    // The live fight's screen, nullptr in the simulation.
    batWndBridge* screen() const;
    void caption(int unit, const std::string& text);
    // The text and announcement of a shown attribute buff (the new total announced), and the
    // strip's redraw.
    void statusShown(int unit, int key, double value, double total, bool show);
    void effect(int from, int to, int64_t effectId);
    void showSkill_15(int unit, int target, int64_t skill, int slot);
    void threatSwap(int holder, int buf);
    void stack(int unit, int key, double x, int64_t skill);
    void cleanseOrGive(int unit, int64_t skill, int chosen, const std::vector<int>& found,
                       const std::vector<int>& cands, int lo, int hi);
    void petHero(int hero, int kind, int other, Amount amount);
    // The pet skills' view of the fight (batPetSkills.h).
    class PetFight;
    void enemyKind(int64_t kind, int caster, int target, double value);
    // Own side / opposing side of a unit: its living heroes in an order.
    std::vector<int> sideHeroes(int unit, bool own, int order);

    const bool sim_;
    // Set while a pet's kind-26 try keeps its master's buff off.
    bool petRefused_ = false;
    // Set while a share or a counter-cast is under way: it is never passed on again.
    bool sharing_ = false;
    bool recasting_ = false;
    batRules::ShieldStep shieldStep_;
    uint64_t endFuncSerial_ = 0;
};

// Installs the engine into both instances (nullptr instances are skipped).
void installBatSkillEnginePK();
