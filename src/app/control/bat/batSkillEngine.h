// The skill and status engine behind both skill-engine instances (g_batRoleSkillContorl for
// the replay, g_batRoleSkillContorlMn for the simulation): buffs and debuffs, skill values,
// skill heals and revival, the trigger dispatch, the hero's active skill, targeting, the
// hero skill handlers, monster skills and pet skills. One implementation; every place where
// the simulation behaves otherwise asks `s.isReplay()` and writes both answers side by side.
// Handlers are found by skill id in a fixed table compiled into the program.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/control/bat/batCfg.h"
#include "app/control/bat/batSkillRules.h"
#include "app/control/bat/batRoleSkillContorl.h"

// Replaces the effective skill level of a hero's slot, which is otherwise getHeroSkilllev
// of the hero store (level 1 without the store); nullptr goes back to the store.
void setBatSkillLevelSource(std::function<int(int64_t heroId, int slot)> source);

class batSkillEngine : public batSkillHooks {
  public:
    using Amount = std::optional<double>;

    // ---- the seam the controllers call ----
    void showSkillFactory2(batRoleSkillContorl& s, int trigger, int unit, int other, double value,
                           bool build) override;
    std::optional<int> isHSkill(batRoleSkillContorl& s, int unit, int64_t skill) override;
    double mathSkillValue(batRoleSkillContorl& s, int unit, int64_t skill) override;
    // The skills that fired at the last trigger 10 of that line-up slot (no draw).
    std::vector<int64_t> auraSkills(batRoleSkillContorl& s, int slot) override;
    void showSkill_10(batRoleSkillContorl& s, int unit, int64_t skill, double value) override;
    std::optional<std::vector<int>> canOpenSkill(batRoleSkillContorl& s, int64_t skill,
                                                 int caster) override;
    bool canOpenSkillInto(batRoleSkillContorl& s, int64_t skill, int caster, std::vector<int>& out) override;
    // What a cast of a hero's slot holds of its caster: the current rows (nullptr: none), and
    // where `hero` the record and the slot's skill row.
    struct CastRows {
        const batUnitCache* rows = nullptr;
        bool hero = false;
        const batRoleInfo* record = nullptr;
        const batRoleSkillRow* row = nullptr;
    };
    // canOpenSkillInto with what the cast holds (nullptr: nothing).
    bool canOpenSkillOn(batRoleSkillContorl& s, int64_t skill, int caster, std::vector<int>& out,
                        const CastRows* cast);
    bool skillFactory(batRoleSkillContorl& s, int64_t skill, int caster,
                      const std::vector<int>& targets) override {
        return skillFactoryOn(s, skill, caster, &targets);
    }
    bool canOpenSkillEnemy(batRoleSkillContorl& s, int unit) override;
    void skillFactoryEnemy(batRoleSkillContorl& s, int unit) override;
    void skillIDContorl95000804(batRoleSkillContorl& s, int unit, int other, double aura) override;
    bool showPetSkillFactory(batRoleSkillContorl& s, int kind, int unit, int other,
                             double value) override;
    void showPetSkillFactoryByType(batRoleSkillContorl& s, int ctype, int unit, int other) override;
    // The owner-side tries of a hit on a hero: kind 24, then kind 25.
    void showPetSkillFactoryHero(batRoleSkillContorl& s, int unit, int other, int value) override;
    void openBufContorl(batRoleSkillContorl& s, int unit, int buf) override;
    void roleBufExpired(batRoleSkillContorl& s, int unit, int buf) override;
    // nullopt for any unit whose record is not of configuration 90000009 (hero 9's).
    std::optional<double> skillIDContorl95000903DD(batRoleSkillContorl& s, int unit,
                                                   double hpAfter) final;
    bool floorOnlyOf90000009() const final { return true; }
    // Its quiet and ownership answers are those of the rows (batSkillAsk::quietState, owned).
    bool answersFromRows() const override { return true; }

    // ---- buffs and debuffs ----
    void toBojBuf(batRoleSkillContorl& s, int target, int buf, Amount value = std::nullopt,
                  std::optional<int> count = std::nullopt, std::optional<int> source = std::nullopt);
    void toBojBufDikang(batRoleSkillContorl& s, int target, int buf);
    // id above 0: that buff (always true); 0: the class (isZY: buffs, else debuffs).
    bool cleanRoleBuf(batRoleSkillContorl& s, int unit, int buf, bool isZY = false);
    std::vector<int> getbufNums(int unit, int nType, int nums) const;
    std::optional<int> getBufByID(int unit, const std::vector<int>& ids) const;

    // ---- skill values, heals, revival ----
    std::optional<double> mathSkillValue(batRoleSkillContorl& s, int unit, int64_t skill, int slot,
                                         int trigger);
    // The value of a hero slot (1..4) kept during a drive, and computed (its skill at its level).
    static double keptSlotValue(int unit, int trigger, const batRoleRow* role, const batUnitCache* rows, int slot);
    static double slotValueOf(int unit, int trigger, const batRoleRow* role, const batUnitCache* rows, int slot);
    void skillZiliaoRole(batRoleSkillContorl& s, int healer, int target, double amount);
    void fuhuoRole(batRoleSkillContorl& s, int target, double hp);

    // ---- dispatch ----
    // The entries {skill, value, slot} that fired.
    struct Entry {
        int64_t skill;
        double value;
        int slot;
    };
    std::vector<Entry> showSkillFactory2(batRoleSkillContorl& s, int trigger, int unit, int other,
                                         Amount amount, bool build,
                                         std::optional<int64_t> onlySkill);
    std::vector<Entry> getSkillNtype(batRoleSkillContorl& s, int unit, int trigger);
    // The entries of one unit (at most its four slots), held without allocating.
    struct Entries {
        Entry e[4];
        int n = 0;
        // The unit's rows as the collection read them, current for it (nullptr where it read
        // none): its first entry's ownership is answered from them, as nothing ran since.
        const batUnitCache* rows = nullptr;
        void add(const Entry& x) {
            if (n < 4) e[n++] = x;
        }
    };
    // showSkillFactory2 with the fired entries into `fired` (when given).
    void dispatch(batRoleSkillContorl& s, int trigger, int unit, int other, Amount amount, bool build,
                  std::optional<int64_t> onlySkill, Entries* fired);
    // The dispatch past the test of whether the unit (or, for the scanning points, any
    // unit) answers the point.
    [[gnu::noinline]] void dispatchOn(batRoleSkillContorl& s, int trigger, int unit, int other, Amount amount, bool build,
                                      std::optional<int64_t> onlySkill, Entries* fired);
    void collectSkillNtype(batRoleSkillContorl& s, int unit, int trigger, Entries& out);
    // The same from the unit's rows, current for it (resolved for its record): the entries,
    // and `out.rows` where the first entry's ownership may be answered from them.
    [[gnu::always_inline]] static inline void collectFrom(const batUnitCache& u, int unit, int trigger, Entries& out);
    void getSkillNtypeFriend(batRoleSkillContorl& s, int trigger, int unit, int other, Amount amount);
    // The slot (0 for a monster's skill), nullopt when not owned now.
    std::optional<int> isHSkill(batRoleSkillContorl& s, int unit, int64_t skill, int trigger,
                                bool build);
    // The same for a hero of that role row (nullptr: none) and, when they are the record's
    // own and current, its rows.
    std::optional<int> heroOwns(batRoleSkillContorl& s, int unit, int64_t skill, int trigger, const batRoleRow* role,
                                const batUnitCache* rows);
    void showSkill_15(batRoleSkillContorl& s, int caster, int target, int64_t skill, double value,
                      int slot);
    bool skillFactory(batRoleSkillContorl& s, int64_t skill, int caster,
                      std::optional<std::vector<int>> targets) {
        return skillFactoryOn(s, skill, caster, targets ? &*targets : nullptr);
    }
    // The cast on the given targets, or (nullptr) on those canOpenSkill finds.
    bool skillFactoryOn(batRoleSkillContorl& s, int64_t skill, int caster, const std::vector<int>* targets);

    // ---- targeting and generic effects ----
    std::vector<int> mathSkillToObj(batRoleSkillContorl& s, int64_t skill, int caster,
                                    std::optional<int> side = std::nullopt,
                                    std::optional<int> order = std::nullopt);
    void mathSkillToObjInto(batRoleSkillContorl& s, int64_t skill, int caster, std::optional<int> side,
                            std::optional<int> order, std::vector<int>& out);
    bool mathRandomOpen(double chance);
    Amount skillIDContorlHurt(batRoleSkillContorl& s, int attacker, int target, double base);
    Amount skillIDContorlAttHurt(batRoleSkillContorl& s, int caster, int target, int att, double value);
    void skillIDContorlRationBuf(batRoleSkillContorl& s, int target, int buf, double chance,
                                 Amount value = std::nullopt, std::optional<int> giver = std::nullopt);
    void skillIDContorlRationBufByID(batRoleSkillContorl& s, int target, int64_t skill,
                                     std::optional<int> giver = std::nullopt);

    // ---- monster skills ----
    Amount skillHurtByDps(batRoleSkillContorl& s, int caster, int target, double value);
    void skillIDContorlEnemy26(batRoleSkillContorl& s, int healer, int target, double value,
                               int att = 4);

    // ---- pet skills ----
    std::optional<int64_t> havePetSkill(batRoleSkillContorl& s, int64_t petId, int kind);
    // The same with the pet's unit record (nullptr: the pet store's record alone).
    std::optional<int64_t> havePetSkillOn(batRoleSkillContorl& s, const batRoleInfo* pet, int64_t petId,
                                          int kind);
    void petHero(batRoleSkillContorl& s, int hero, int kind, int other, Amount value);

    // ---- the recast roll and the hero handlers ----
    bool skillIDContorl95001101DD(batRoleSkillContorl& s, int caster, std::optional<double> chance,
                                  std::optional<int64_t> skill);
    // Whether a handler exists for the skill id; runs it when it does.
    bool runHandler(batRoleSkillContorl& s, int64_t skill, int unit, int other, double x,
                    Amount amount);

    // Set by the target choice of an enemy-targeted skill when confusion turned it.
    bool staut1003 = false;

    // One hero handler: (instance, owning unit, other unit, skill value, amount).
    using Handler = void (batSkillEngine::*)(batRoleSkillContorl&, int, int, double, Amount);

  private:
    batRules::ShieldStep shieldStep_;
    // Hero handlers by skill id.
#define BAT_H(id) void h##id(batRoleSkillContorl& s, int unit, int other, double x, Amount amount);
    BAT_HERO_HANDLER_IDS(BAT_H)
#undef BAT_H
    // The handler of a skill id, nullptr without one.
    static Handler handlerOf(int64_t skill);
    // showSkillFactory2 past the test of whether the unit answers the point (kAsk: a test
    // that still has to read rows first).
    static constexpr int kBuild = 1, kAsk = 2;
    [[gnu::noinline]] void fire(batRoleSkillContorl& s, int trigger, int unit, int other, double value, int flags);
    // The same for a point of the unit's own that its current rows `u` answer.
    [[gnu::noinline]] void fireOn(batRoleSkillContorl& s, int trigger, int unit, int other, double value, bool build,
                                  const batUnitCache& u);
    // The handlers of the collected entries that the unit owns (dispatchOn past its collection).
    [[gnu::always_inline]] inline void fireEntries(batRoleSkillContorl& s, int trigger, int unit, int other, Amount amount,
                                            bool build, std::optional<int64_t> onlySkill, Entries* fired,
                                            const Entries& found);
    // skillIDContorl95000903DD for hero 9's record.
    [[gnu::noinline]] std::optional<double> healthFloor903(batRoleSkillContorl& s, int unit, double hpAfter);
    // The damage or healing of a held tick buff (openBufContorl past its test).
    [[gnu::noinline]] void bufTick(batRoleSkillContorl& s, int unit, int buf);

    // The end of the two cleansing handlers: `chosen` loses the `found` entries; without a
    // chosen unit a drawn id of the range goes to a drawn candidate; the skill's effect marks each.
    void cleanseOrGive(batRoleSkillContorl& s, int unit, int64_t skill, int chosen,
                       const std::vector<int>& found, const std::vector<int>& cands,
                       std::pair<int, int> ids, std::pair<const char*, const char*> callers);
    [[gnu::noinline]] void threatSwap(batRoleSkillContorl& s, int unit, int buf);
    void raisedCountDraws(batRoleSkillContorl& s, int caster);
    void stack(batRoleSkillContorl& s, int unit, int key, double x, int64_t skill);
    void caption(batRoleSkillContorl& s, int unit, const std::string& text);
    void effect(batRoleSkillContorl& s, int from, int to, int64_t effectId);
    // The pet skills' view of a fight through one instance (batPetSkills.h).
    class PetFight;
    bool enemyKind(batRoleSkillContorl& s, int kind, int caster, int target, double value);

    uint64_t endFuncSerial_ = 0;
    std::map<int, std::vector<int64_t>> auraFired_;
    // Set while a pet's kind-26 try protects its owner from the buff being given.
    bool petRefused_ = false;
};

// Installs the engine into both skill-engine instances (nullptr instances are skipped).
void installBatSkillEngine();
