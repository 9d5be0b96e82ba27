// The skill and status engine of a tower-trial fight (g_batRoleSkillContorlLY's rules):
// buffs, debuffs and attribute buffs with their countdown, the trigger dispatch and the
// hero's active cast, the hero skill handlers, the floors' domain skills and the pets'
// skills. It follows the dungeon engine (batSkillEngine) rule for rule where the trial
// keeps the rule; the trial's own rules are marked where they stand.
//
// The engine reaches the fight only through batLYFight: the unit records, the trial
// controller's hit, heal, revive and turn operations, and the display bridge. So the same
// engine serves any fight that answers that interface (the idle engine's differences are
// named branches of batLYSkillRules), and tests drive it with a fight of their own.
// Handlers are found by id in fixed tables compiled into the program.
#pragma once

#include "app/control/bat/batSkillRules.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/control/bat/batRoleInfo.h"

// The domain skill a floor gives an enemy (its wjsySkill_D row, copied into the record).
struct batLYDomain {
    int64_t skillID = 0;      // the kind, 1..35
    double skillValue = 0;    // the kind's number
    int64_t skillISOpen = 0;  // 0/1 every time; above 1 a chance; 1 also an active cast
    int64_t skilldebufID = 0; // 0 none; sign and size choose the receiver
};

// What the engine asks of the fight it serves.
class batLYFight {
  public:
    virtual ~batLYFight() = default;
    // ---- records ----
    virtual batRoleInfo* rec(int id) = 0;
    // Every unit of the fight, dead or alive, in the store's order.
    virtual std::vector<int> unitIds() = 0;
    // The same into a list the caller keeps (a fight may fill it without allocating).
    virtual void unitIdsInto(std::vector<int>& out) { out = unitIds(); }
    // A stamp that changes whenever a unit is added, removed or rebuilt, or a record's
    // configuration id is written; 0: the fight keeps none (every scan walks the units).
    virtual uint64_t unitsStamp() { return 0; }
    // Final attribute n (noStatus: without attribute buffs).
    virtual double fin(int id, int n, bool noStatus = false) = 0;
    virtual std::optional<double> aura(int key) = 0;
    virtual void setAura(int key, double value) = 0;
    virtual void setThreatTally(int id, double value) = 0;
    virtual int round() = 0;
    // The hero id in line-up slot 1..3 (0 empty, -1 locked).
    virtual int64_t lineupHero(int slot) = 0;
    // The enemy's domain skill; nullopt for a unit that has none.
    virtual std::optional<batLYDomain> domain(int id) = 0;
    // ---- the controller ----
    virtual std::vector<int>& struck() = 0;  // beAttackMsg of the running action
    virtual void atActionEnd(std::function<void()> fn) = 0;
    virtual void hurt(int id, double amount, int outcome, std::optional<int> source) = 0;
    virtual void heal(int id, double amount, std::optional<int> source, int outcome) = 0;
    virtual std::optional<double> attack(int attacker, int target, std::optional<double> base,
                                         bool noCounter, bool mustHit) = 0;
    virtual void revive(int id, double hp) = 0;
    virtual void wake(int id) = 0;
    virtual void addThreat(int id, double damage, std::optional<double> added) = 0;
    virtual void status(int id, int kind, int buf, double value, const std::string& text) = 0;
    // The living heroes (ids below 10) or enemies (above 100) sorted: 1 threat, 2 share of
    // health, 3 health; false for another sort.
    virtual bool units(bool heroes, int sort, std::vector<int>& out) = 0;
    virtual void fanji(int attacker, int target, double damage) = 0;
    virtual void endAction(int id, bool noNext) = 0;
    // The critical test (uncapped: no enemy cap) and the critical amount.
    virtual bool crit(int healer, int target) = 0;
    virtual double critAmount(double amount, int healer, int target) = 0;
    // ---- the screen (nothing when no trial screen is on top) ----
    virtual void piaozi(int id, const std::string& text, int kind) = 0;
    virtual void bufList(int id) = 0;
    virtual void statusList(int id) = 0;
    virtual void anima(int id, int kind) = 0;
    virtual void effect(int from, int to, int64_t effectId) = 0;
    virtual void rank(int tab) = 0;
    // A pet's strike of kind 25: its attack animation toward the target, `hit` at the hit
    // moment; false (and `hit` never run) without an open trial screen.
    virtual bool petStrike(int pet, int target, std::function<void()> hit) = 0;
    // ---- data a fight may keep on its own records (nullopt: the trial's sources) ----
    // The level of skill slot 1..4 of a unit (nullopt: the hero store's level of `hero`).
    virtual std::optional<double> skillLevel(int /*unit*/, int64_t /*hero*/, int /*slot*/) { return std::nullopt; }
    // The unit's two class-change ids (nullopt: the dungeon run's for `hero`).
    virtual std::optional<std::pair<int64_t, int64_t>> classChanges(int /*unit*/, int64_t /*hero*/) {
        return std::nullopt;
    }
};

// The named differences of the engines built on this one; the trial's are the defaults,
// idle() gives the idle battle's engine.
struct batLYSkillRules {
    // Floor domain hooks and the active domain cast.
    bool domainSkills = true;
    // Who is what. Trial: heroes 1-10, pets 11-99 and monsters above 100 (monster skills
    // from enemy_D; trigger 10 finds the hero of the line-up slot; only heroes cast). Idle:
    // units 11-99 and 111-119 own, fire and cast nothing; every other unit, of either side,
    // is a hero found by its record's cfgID and may cast; a unit below 100 has ids below 10
    // as its side; a side list without an ordering is ordered 4 (random) above 100, 1 below 10.
    bool idleUnits = false;
    // The resist draw reads resistance (attribute 11) with the attribute buffs.
    bool resistWithStatus = false;
    // Immunity is owning skill 19 or 95002002 and shows "抵抗" (trial: domain hook 4, "免疫").
    bool immunityBySkill = false;
    // The shield aura (-304) guards any receiver of a debuff (trial: heroes only).
    bool shieldAuraAnyReceiver = false;
    // Buff actions (sneak, taunt, bleed, curse, regeneration) act on pets too.
    bool buffActionsOnPets = false;
    // Sneak and taunt refresh the threat ranking on screen.
    bool threatRanking = true;
    // The dungeon run's tower buffs raise skill levels and cast values.
    bool towerBuffs = true;
    // Attributes that skills read come from the unit's final attribute in its battle record
    // (trial: the hero store's attribute of its cfgID).
    bool attributesFromRecord = false;
    // Artifact talents are asked with the unit's battle id (so none is ever found).
    bool talentsByBattleId = false;
    // The artifact talents of an active cast that may fire trigger 15, in order.
    std::vector<int64_t> castTalents{90000002, 90000004, 90000005, 90000007};
    // 95001101 on exactly one target: the freeze chance in per cent.
    double singleFreezeChance = 20;
    // 95000302, 95000303, 95000403, 95000904 and 95001102 look at the owner's side (trial:
    // the heroes, or the enemies for 95000303).
    bool ownerSides = false;
    // 95001102 shares only damage above 10.
    bool shareNeedsTen = true;
    // 95000102 also sets armour status 10005.
    bool guardArmour = true;
    // 95000104 acts above this health ratio.
    double furyAbove = 0.5;
    // 95000602, 95000603 and 95000604 act (idle: they do nothing).
    bool turnSkills = true;
    // 95000902's status lasts as many actions as the lost steps (trial: one).
    bool stepsLast = false;
    // 95001302's first branch (a draw below 20 makes the target lose its action).
    bool skipTurnBranch = true;
    // 95001502, 95001503 and 95001504 have handlers.
    bool handlers1502to1504 = true;
    // skillIDContorlAttHurt answers the damage dealt (idle: the base it computed).
    bool attHurtGivesDealt = true;

    static batLYSkillRules idle();
};

// The hero skill ids with a handler of their own in the trial engine (h<id>): the dungeon's
// list (BAT_HERO_HANDLER_IDS) without 95000103 and 95000701, which have none here, and
// without 95000901 and 95001201, which run 95000101's handler (the table in handlers()).
#define BAT_LY_HERO_HANDLER_IDS(X) \
    X(95000101) X(95000102) X(95000104) X(95000202) X(95000301) X(95000302) \
    X(95000303) X(95000304) X(95000401) X(95000402) X(95000403) X(95000404) \
    X(95000501) X(95000502) X(95000602) X(95000603) X(95000604) X(95000702) \
    X(95000704) X(95000804) X(95000902) X(95000903) X(95000904) \
    X(95001002) X(95001003) X(95001004) X(95001102) X(95001204) X(95001302) \
    X(95001303) X(95001402) X(95001403) X(95001404) X(95001502) X(95001503) \
    X(95001504)

class batLYSkillEngine {
  public:
    using Amount = std::optional<double>;
    static constexpr int maxDeBufID = 1012, maxBufID = 2009;

    explicit batLYSkillEngine(batLYFight& fight, batLYSkillRules rules = {}) : f_(fight), rules_(rules) {}
    // Forgets what one fight left (recast state, domain countdowns).
    void resetFight();

    // ---- buffs and attribute buffs ----
    void toBojBuf(std::optional<int> target, int buf, Amount value = std::nullopt,
                  std::optional<int> count = std::nullopt, std::optional<int> source = std::nullopt);
    void toBojBufDikang(int unit, int buf, const std::string& suffix = "抵抗");
    void roleBufTime(int unit, int step = -1);
    void openBufContorl(int unit, int buf);
    // (removed anything, number removed)
    std::pair<bool, int> cleanRoleBuf(int unit, int buf, bool positive = false);
    std::vector<int> getbufNums(int unit, int cls, int limit);
    std::optional<int> getBufByID(int unit, const std::vector<int>& ids);
    void toBojStatusBuf(int unit, int key, double value, std::optional<int> count, int64_t source,
                        bool show = false);
    void addToBojStatusBuf(int unit, int key, double value, std::optional<int> count, int64_t source,
                           bool show = false);
    // True when an attribute buff was counted.
    bool roleStatusBufTime(int unit, int step = -1);
    void cleanRoleStatusBuf(int unit, int key, std::optional<int64_t> source = std::nullopt);
    std::pair<double, int> getStatusBufByID(int unit, int key, std::optional<int64_t> source = std::nullopt);
    void skillZiliaoRole(int healer, int target, double amount);
    void fuhuoRole(int unit, double hp) { f_.revive(unit, hp); }

    // ---- dispatch ----
    struct Fired {
        int64_t skill;
        double value;
    };
    std::optional<std::vector<Fired>> showSkillFactory2(int trigger, int unit, std::optional<int> other = std::nullopt,
                                                        Amount amount = std::nullopt, bool build = false);
    struct Candidate {
        int64_t skill;
        double value;
        int slot;
    };
    std::vector<Candidate> getSkillNtype(int unit, int trigger);
    std::optional<int> isHSkill(int unit, int64_t skill, int trigger = 0, bool build = false);
    Amount mathSkillValue(int unit, int64_t skill, int slot, int trigger = 0);
    std::optional<std::vector<int>> canOpenSkill(int64_t skill, int hero);
    bool skillFactory(int64_t skill, int caster, std::optional<std::vector<int>> targets = std::nullopt);
    void showSkill_10(int owner, int64_t skill, double value);
    void showSkill_15(int owner, std::optional<int> target, int64_t skill, double value, int slot);

    // ---- targets and generic effects ----
    std::vector<int> mathSkillToObj(std::optional<int64_t> skill, int unit, std::optional<int> kind = std::nullopt,
                                    std::optional<int> order = std::nullopt);
    bool mathRandomOpen(double chance);
    void skillIDContorlHurt(int attacker, int target, double base);
    Amount skillIDContorlAttHurt(int attacker, int target, int att, double pct);
    void skillIDContorlRationBuf(int unit, int buf, double chance, Amount value = std::nullopt,
                                 std::optional<int> source = std::nullopt);
    void skillIDContorlRationBufByID(int unit, int64_t skill, std::optional<int> source = std::nullopt);
    void skillIDContorlZhiliao(int healer, int target, double value, std::optional<int> att = std::nullopt);
    std::optional<double> skillIDContorl95000903DD(int unit, double hpAfter);
    bool skillIDContorl95001101DD(int caster, std::optional<double> chance, int64_t skill);
    void skillIDContorl95000304(int unit, int other, double aura);
    void skillIDContorl95000804(int unit, int other, double aura);
    // Runs the hero handler of the skill; false when it has none.
    bool runHandler(int64_t skill, int unit, std::optional<int> other, double v, Amount amount,
                    const std::vector<int>* targets = nullptr);

    // ---- floor domain skills ----
    std::optional<double> skillFactoryEnemyBe(int kind, int owner, std::optional<int> other = std::nullopt,
                                              Amount number = std::nullopt);
    // The list form of hooks 25, 26 and 35 (one unit, or two picks for 35).
    std::optional<std::vector<int>> skillFactoryEnemyTargets(int owner);
    bool canOpenSkillEnemy(int owner);
    bool skillFactoryEnemy(int owner);
    void skillHurtByDps(int attacker, int target, double value);

    // ---- pet skills ----
    std::optional<int64_t> havePetSkill(int64_t petId, int kind);
    bool showPetSkillFactory(int unit, int kind, std::optional<int> other = std::nullopt, Amount number = std::nullopt);
    void showPetSkillFactoryHero(int master, int kind, std::optional<int> other = std::nullopt,
                                 Amount number = std::nullopt);
    void showPetSkillFactoryByType(int unit, std::optional<int> other, int ctype);

    // ---- state ----
    bool haveOpen = false;
    struct SkillMsg {
        int64_t skill = 0;
        int caster = 0;
        std::vector<int> targets;
    } curSkillMsg;
    bool staut1003 = false;
    // Per enemy: the round its revive countdown began (kinds 23 and 34).
    std::map<int, int> deadCount;

    batLYFight& fight() { return f_; }

  private:
    using Handler = void (batLYSkillEngine::*)(int unit, std::optional<int> other, double v, Amount amount,
                                               const std::vector<int>* targets);
    static const std::map<int64_t, Handler>& handlers();
#define LY_H(id) void h##id(int unit, std::optional<int> other, double v, Amount amount, const std::vector<int>* targets);
    BAT_LY_HERO_HANDLER_IDS(LY_H)
#undef LY_H
    // One domain kind's effect; `has` false for a kind without one.
    std::optional<double> domainKind(int kind, int owner, std::optional<int> other, double value, Amount number,
                                     bool& has);
    void petControl(int ctype, int pet, std::optional<int> other, int64_t skill);
    void petKind(int kind, int pet, std::optional<int> other, int64_t skill, Amount number);
    void stack(int unit, int key, double v, int64_t skill, int also = 0);
    void floorMarks(int unit, double ratio, double v, double talentPct);
    void caption(int unit, const std::string& text) { f_.piaozi(unit, text, 5); }
    void skillEffect(int unit, int64_t skill);
    int64_t heroOf(int unit, int trigger);
    void randomDebuffs(int target, int n, const char* caller);
    std::vector<int> typeList(int owner, int type);
    // Whether the unit is one the idle engine never looks up (ids 11-99, 111-119).
    bool silent(int unit) const;
    // The trigger points (bit n for point n below 32) the unit's skill rows answer, other
    // than point 10 (whose hero is the line-up's): read once per record's configuration id
    // and configuration load, kept by unit id. All bits for a row's point beyond 31.
    uint32_t triggersOf(int unit, const batRoleInfo* r);
    // Whether some unit of the fight answers a scanning point (7, 8, 9, 11): the union of
    // every unit's points, kept while the fight's unitsStamp and the configuration stay.
    bool anyAnswers(int trigger);
    // Artifact talent `art` (index 2) of the hero, or of the battle id where the rules say.
    double talent(int64_t art, int unit, int64_t hero) const;
    // A skill's attribute of the unit (from its record or the hero store, by the rules).
    std::optional<double> attOf(int unit, int att);

    batLYFight& f_;
    batLYSkillRules rules_;
    batRules::ShieldStep shieldStep_;
    // Set while a share of kind 33 is being dealt: such hits are never split again.
    bool shareHit_ = false;
    // The unit lists of the all-scope walks, one per nesting level (kept for their capacity).
    std::deque<std::vector<int>> walks_;
    size_t walking_ = 0;
    // triggersOf's answers by unit id (below kKindsUnits), with what they were read for.
    struct Kinds {
        int64_t cfgID = 0;
        uint64_t generation = 0;  // 0: never read (no load has generation 0)
        uint32_t triggers = 0;
    };
    static constexpr int kKindsUnits = 2048;
    std::vector<Kinds> kinds_;
    // anyAnswers's union, and the stamp and load it was made for.
    uint32_t scanTriggers_ = 0;
    uint64_t scanStamp_ = 0, scanGeneration_ = 0;

  public:
    // The units the last answer of hooks 25 and 26 (one) or 35 (a list) gave.
    int lastUnit_ = 0;
    std::vector<int> lastUnits_;
};

// The trial's pure rules, shared by the engine and its screen.
namespace batLYRules {
// Steps of lost health: one for every started tenth of the maximum (0 without a maximum).
double lostSteps(double maxHp, double curHp);
// Whether a buff id is negative (up to 1012) or positive (above 2000).
inline bool negative(int id) { return id <= batLYSkillEngine::maxDeBufID; }
inline bool positive(int id) { return id > 2000; }
}  // namespace batLYRules
