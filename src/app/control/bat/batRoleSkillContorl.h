// The skill and status engine of a dungeon fight, one instance per fight instance:
// g_batRoleSkillContorl (replay) and g_batRoleSkillContorlMn (simulation). It owns the
// attribute buffs (statusMsg of the unit records), the buff countdown of an action end,
// the recast state, and the entry points where the skill handlers plug in
// (batSkillHooks; the default has no skill).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/control/bat/batRoleInfo.h"

class batRoleSkillContorl;
class batContorl;
class batTbMsg;
class batCfg;
extern std::unique_ptr<batTbMsg> g_batTbMsg;
extern std::unique_ptr<batCfg> g_batCfg;

// The answers the forwarders of a skill instance give without calling its hooks, when the
// hooks say that these are theirs (batSkillHooks::answersFromRows): read from the unit's
// record in the store (batTbMsg, direct slots only) and the rows its cache holds when
// they are current (batUnitCache::quietTriggers, mayOwn, ownsPlain). Templates of the store and
// configuration types, so that they are compiled where the forwarders are called, with
// both types complete.
namespace batSkillAsk {
// The record of a direct slot id and its rows' cache when they are current for it (the
// configuration's generations are unique over all instances, so the generation names
// the instance): nullptr otherwise. `none` is set when the id's slot holds no record.
template <class Store, class Cfg>
[[gnu::always_inline]] inline const batUnitCache* currentRows(const Store* m, const Cfg* c, int unit, bool& none) {
    none = false;
    if (!m || !c) return nullptr;
    bool direct = false;
    const batRoleInfo* r = m->directBatInfo(unit, direct);
    if (!direct) return nullptr;
    if (!r) {
        none = true;
        return nullptr;
    }
    const batUnitCache& u = r->rows;
    if (u.key != batUnitCache::keyOf(c->loadedGeneration(), unit)) return nullptr;
    return &u;
}
// The trigger points any unit of the store answers, as read during one drive (`drive`, the
// serial `*driveNow` had then; never 0) for the store and configuration as they stood
// (filled by the skill engine).
struct AnswerSet {
    const uint64_t* driveNow = nullptr;
    uint64_t drive = 0, store = 0, generation = 0;
    const batCfg* cfg = nullptr;
    uint32_t bits = ~0u;
};
inline AnswerSet answers;
// The points whose dispatch scans every unit (getSkillNtypeFriend).
inline constexpr uint32_t kScanTriggers = 1u << 7 | 1u << 8 | 1u << 9 | 1u << 11;
// Whether a dispatch of the point to the unit does nothing: a scanning point (7, 8, 9, 11)
// that no unit answered when the drive's set of points was read, or a point of the unit's
// own (not 10) that its rows do not answer (a unit without a record, a pet: none). `ask`
// where the set (never read yet, or read in another drive or before the store or the
// configuration changed) or the rows would be read again first; `no` outside 0..16, at 10
// and, for a scanning point, outside a drive (once the set was read). The skill engine's dispatch and the instance's
// forwarders both ask this.
enum class Quiet : uint8_t { yes, no, ask };
template <class Store, class Cfg>
[[gnu::always_inline]] inline Quiet quietState(const Store* m, const Cfg* c, int trigger, int unit) {
    if (static_cast<unsigned>(trigger) >= static_cast<unsigned>(batUnitCache::kTriggers) || trigger == 10)
        return Quiet::no;
    if (kScanTriggers >> trigger & 1u) {
        const AnswerSet& a = answers;
        if (!m || !c) return Quiet::no;
        if (!a.driveNow) return Quiet::ask;
        if (a.drive != *a.driveNow) return *a.driveNow ? Quiet::ask : Quiet::no;
        if (a.store != m->version() || a.generation != c->loadedGeneration()) return Quiet::ask;
        return a.bits >> trigger & 1u ? Quiet::no : Quiet::yes;
    }
    bool none = false;
    const batUnitCache* u = currentRows(m, c, unit, none);
    if (none) return Quiet::yes;
    if (!u) return Quiet::ask;
    return u->quietTriggers >> trigger & 1u ? Quiet::yes : Quiet::no;
}
// The points of a unit's own (0..16 but 10 and the scanning ones) at which a dispatch to it
// does nothing, as quietState answers them: every one without a record, none (ask) where
// its rows would be read again first.
inline constexpr uint32_t kOwnPoints =
    ((1u << batUnitCache::kTriggers) - 1) & ~(kScanTriggers | 1u << 10);
template <class Store, class Cfg>
[[gnu::always_inline]] inline uint32_t quietPoints(const Store* m, const Cfg* c, int unit) {
    bool none = false;
    const batUnitCache* u = currentRows(m, c, unit, none);
    return none ? kOwnPoints : u ? u->quietTriggers : 0u;
}
// The ownership check's answer where the rows alone give it without a draw: kNotOwned, the
// slot (0: a monster's skill with its row), or kAsk.
constexpr int kNotOwned = -1, kAsk = -2;
// The same from rows current for the unit (read for it, of the configuration as loaded now,
// for its record's cfgID).
[[gnu::always_inline]] inline int ownedBy(const batUnitCache* u, int unit, int64_t skill) {
    if (!(u->mayOwnBits & batUnitCache::ownBit(skill))) return kNotOwned;
    if (u->mayOwn[0] != skill && u->mayOwn[1] != skill && u->mayOwn[2] != skill && u->mayOwn[3] != skill)
        return kNotOwned;
    // A monster owns the skill id of its row (mayOwn[0]) when that row exists; a hero
    // through the first slot holding the id when that slot needs no draw.
    if (batIsEnemy(unit)) return skill > 0 && u->enemySkill ? 0 : kAsk;
    const int slot = u->mayOwn[0] == skill ? 1 : u->mayOwn[1] == skill ? 2 : u->mayOwn[2] == skill ? 3 : 4;
    return u->ownsPlain >> slot & 1u ? slot : kAsk;
}
template <class Store, class Cfg>
[[gnu::always_inline]] inline int owned(const Store* m, const Cfg* c, int unit, int64_t skill) {
    bool none = false;
    const batUnitCache* u = currentRows(m, c, unit, none);
    if (none) return kNotOwned;
    if (!u) return kAsk;
    return ownedBy(u, unit, skill);
}
// Whether a record holds an entry of the buff with a count other than 0 (its tick acts).
[[gnu::always_inline]] inline bool ticks(const batRoleInfo* r, int buf) {
    if (!r) return false;
    const batBufEntry* b = r->buf(buf);
    return b && b->count != 0;
}
// Whether the unit holds no entry of the buff with a count other than 0 (its tick does
// nothing).
template <class Store>
[[gnu::always_inline]] inline bool noTick(const Store* m, int unit, int buf) {
    if (!m) return false;
    bool direct = false;
    const batRoleInfo* r = m->directBatInfo(unit, direct);
    if (!direct) return false;
    return !ticks(r, buf);
}
// Whether the pet asks of a unit do nothing: no record in the id's direct slot, a record
// that is no pet, or a pet whose kept slots (current, for its own pet, none missing a row)
// hold no skill of the kinds of the mask.
template <class Store, class Cfg>
[[gnu::always_inline]] inline bool petLacks(const Store* m, const Cfg* c, int unit, uint64_t kinds) {
    if (!m || !c) return false;
    bool direct = false;
    const batRoleInfo* r = m->directBatInfo(unit, direct);
    if (!direct) return false;
    if (!r || !r->isPet) return true;
    const batUnitCache& u = r->rows;
    return u.key == batUnitCache::keyOf(c->loadedGeneration(), unit) && u.petSkillsSet &&
           u.petID == r->petID && !u.petRowMissing && !(u.petKinds & kinds);
}
}  // namespace batSkillAsk

// The skill engine's entry points as the turn loop, the unit actions and the formulas call
// them. Every default is "no skill": nothing fires, nobody owns a skill. The forwarders of
// batRoleSkillContorl give the defaults of the hooks they call through `Calls` themselves
// where the installed object keeps this class's own body (showSkillFactory2, isHSkill,
// mathSkillValue, the three pet asks, openBufContorl and the health floor): a default
// changed here must change there too.
class batSkillHooks {
  public:
    virtual ~batSkillHooks() = default;
    // Trigger point 1..16 for a unit (showSkillFactory2), with the other unit and a value
    // where the trigger carries them; `build` is set for the aura pass of the line-up.
    virtual void showSkillFactory2(batRoleSkillContorl&, int, int, int, double, bool) {}
    // isHSkill: the slot through which the unit owns the skill now (its chance included:
    // this may draw), nullopt when it does not.
    virtual std::optional<int> isHSkill(batRoleSkillContorl&, int, int64_t) { return std::nullopt; }
    // The aura (trigger-10) skills the hero of a line-up slot owns, for the replay's
    // captions.
    virtual std::vector<int64_t> auraSkills(batRoleSkillContorl&, int) { return {}; }
    // mathSkillValue: the skill's value for the unit.
    virtual double mathSkillValue(batRoleSkillContorl&, int, int64_t) { return 0; }
    // The aura handler of trigger 10 (showSkill_10) for skills 95000304 and 95000804 with
    // the value the line-up build computed; the default keeps it under the aura key.
    virtual void showSkill_10(batRoleSkillContorl&, int unit, int64_t skillId, double value);
    // canOpenSkill: the targets of a hero's active skill; nullopt when it cannot be cast.
    virtual std::optional<std::vector<int>> canOpenSkill(batRoleSkillContorl&, int64_t, int) {
        return std::nullopt;
    }
    // The same targets into `out`; false (and `out` as it was) when it cannot be cast.
    virtual bool canOpenSkillInto(batRoleSkillContorl& s, int64_t skill, int caster, std::vector<int>& out) {
        auto t = canOpenSkill(s, skill, caster);
        if (!t) return false;
        out = std::move(*t);
        return true;
    }
    // skillFactory: casts the skill; false when it cast nothing.
    virtual bool skillFactory(batRoleSkillContorl&, int64_t, int, const std::vector<int>&) {
        return false;
    }
    virtual bool canOpenSkillEnemy(batRoleSkillContorl&, int) { return false; }
    virtual void skillFactoryEnemy(batRoleSkillContorl&, int) {}
    // The hit that follows an active monster skill while aura -804 is set.
    virtual void skillIDContorl95000804(batRoleSkillContorl&, int, int, double) {}
    // Pet skills: of a kind (true when it fired), by control kind, and the owner-event
    // skills of the pet of `owner` against `other`.
    virtual bool showPetSkillFactory(batRoleSkillContorl&, int, int, int, double) { return false; }
    virtual void showPetSkillFactoryByType(batRoleSkillContorl&, int, int, int) {}
    virtual void showPetSkillFactoryHero(batRoleSkillContorl&, int, int, int) {}
    // The tick of damage over time (1002) or regeneration (2003) on a unit.
    virtual void openBufContorl(batRoleSkillContorl&, int, int) {}
    // A buff's entry ran out at the unit's action end (before the attribute buffs count
    // down); the curse deals its damage here.
    virtual void roleBufExpired(batRoleSkillContorl&, int, int) {}
    // The health floor of skill 95000903: the health to set instead, or nullopt.
    virtual std::optional<double> skillIDContorl95000903DD(batRoleSkillContorl&, int, double) {
        return std::nullopt;
    }
    // Whether skillIDContorl95000903DD answers nullopt, without being called, for a unit whose
    // record in the store is of another configuration than 90000009, so that the forwarder
    // (batRoleSkillContorl::healthFloor) may give that answer. Hooks that say so must keep
    // their floor from being overridden (final).
    virtual bool floorOnlyOf90000009() const { return false; }
    // Whether showSkillFactory2, isHSkill and openBufContorl give, without being called, the
    // answers of batSkillAsk (nothing to do at a point the unit's rows do not answer; no
    // ownership of a skill its rows do not hold, a monster's of its skill, a hero's through
    // a slot without a draw; no tick of a buff not held), so that the forwarders may give
    // them.
    virtual bool answersFromRows() const { return false; }
};

class batRoleSkillContorl {
  public:
    // The replay's instance (g_batContorl's) or the simulation's (g_batContorlMn's).
    explicit batRoleSkillContorl(bool replay);

    // The controller whose actions this instance serves.
    batContorl& contorl() const;
    bool isReplay() const { return replay_; }
    batSkillHooks& hooks() { return *hooks_; }
    // Installs the skill handlers; nullptr: no skill.
    void setHooks(std::shared_ptr<batSkillHooks> hooks);

    // Attribute buffs. count nullopt: the att_D row's maxCount.
    void toBojStatusBuf(int toRoleID, int bufID, double value, std::optional<int> count,
                        int64_t skillID, bool isShowEff = false);
    void addToBojStatusBuf(int toRoleID, int bufID, double value, std::optional<int> count,
                           int64_t skillID, bool isShowEff = false);
    void roleStatusBufTime(int roleID, int count = -1);
    void cleanRoleStatusBuf(int roleID, int bufID, std::optional<int64_t> skillID = std::nullopt);
    // (amount, count): with a source its entry, without one the sum and count 0.
    std::pair<double, int> getStatusBufByID(int roleID, int bufID,
                                            std::optional<int64_t> skillID = std::nullopt) const;

    // Buff countdown of one action end: positive counts drop by one, every entry whose
    // count is then 0 goes (one stored with 0 as well), then the attribute buffs count down.
    void roleBufTime(int roleID);
    // Removes a buff from the unit.
    void cleanRoleBuf(int roleID, int bufID);

    // Forwarders to the hooks; where the hooks answer from the rows, the common answer
    // (nothing to do, not owned) is given here without a call (batSkillAsk). Other hooks
    // are called through the function the installed object's table holds for each
    // (`calls_`), and not at all where that is batSkillHooks' own default, whose answer is
    // given here.
    template <class Store = batTbMsg, class Cfg = batCfg>
    [[gnu::always_inline]] void showSkillFactory2(int trigger, int unit, int other = 0, double value = 0,
                           bool build = false) {
        if (!fromRows_) return factory2(trigger, unit, other, value, build);
        if (batSkillAsk::quietState<Store, Cfg>(g_batTbMsg.get(), g_batCfg.get(), trigger, unit) ==
            batSkillAsk::Quiet::yes)
            return;
        hooks_->showSkillFactory2(*this, trigger, unit, other, value, build);
    }
    template <class Store = batTbMsg, class Cfg = batCfg>
    [[gnu::always_inline]] std::optional<int> isHSkill(int unit, int64_t skillId) {
        if (!fromRows_) {
            return calls_.owns(hooks_.get(), *this, unit, skillId);
        }
        const int slot = batSkillAsk::owned<Store, Cfg>(g_batTbMsg.get(), g_batCfg.get(), unit, skillId);
        if (slot == batSkillAsk::kNotOwned) return std::nullopt;
        if (slot != batSkillAsk::kAsk) return slot;
        return hooks_->isHSkill(*this, unit, skillId);
    }
    // Two ownership asks of one unit in a row, `first` then `second`, with `ifFirst` run
    // between them where the unit owns `first`; the second's answer. Where the hooks
    // answer from the rows and the rows said that the unit does not own `first` (no hook
    // ran, nor `ifFirst`), the second is answered from the same rows, looked up once.
    template <class Store = batTbMsg, class Cfg = batCfg, class F>
    [[gnu::always_inline]] bool ownsThen(int unit, int64_t first, F&& ifFirst, int64_t second) {
        if (fromRows_) {
            bool none = false;
            const batUnitCache* u = batSkillAsk::currentRows<Store, Cfg>(g_batTbMsg.get(), g_batCfg.get(), unit, none);
            if (none) return false;
            if (u && batSkillAsk::ownedBy(u, unit, first) == batSkillAsk::kNotOwned) {
                const int slot = batSkillAsk::ownedBy(u, unit, second);
                if (slot != batSkillAsk::kAsk) return slot != batSkillAsk::kNotOwned;
                return hooks_->isHSkill(*this, unit, second).has_value();
            }
        }
        if (isHSkill<Store, Cfg>(unit, first)) ifFirst();
        return isHSkill<Store, Cfg>(unit, second).has_value();
    }
    // The asks of one hit, in the order of the hit step, with one test of the hooks: before
    // the strike, points 15 and 13 of the attacker against the target; after it, point 5 of
    // the target, the scanning point 7, point 14 of the attacker with the damage, a pet
    // attacker's control type 1, the owner-event skills of the target's pet and a pet
    // attacker's kind 31. Where the hooks answer from the rows, a unit's quiet points read
    // once serve its asks until one of them called the hooks.
    template <class Store = batTbMsg, class Cfg = batCfg>
    [[gnu::always_inline]] void beforeStrike(int attacker, int target) {
        if (!fromRows_) {
            factory2(15, attacker, target, 0, false);
            factory2(13, attacker, target, 0, false);
            return;
        }
        uint32_t q = batSkillAsk::quietPoints<Store, Cfg>(g_batTbMsg.get(), g_batCfg.get(), attacker);
        if (!(q >> 15 & 1u)) {
            hooks_->showSkillFactory2(*this, 15, attacker, target, 0, false);
            q = fromRows_ ? batSkillAsk::quietPoints<Store, Cfg>(g_batTbMsg.get(), g_batCfg.get(), attacker) : 0u;
        }
        if (!(q >> 13 & 1u)) hooks_->showSkillFactory2(*this, 13, attacker, target, 0, false);
    }
    template <class Store = batTbMsg, class Cfg = batCfg>
    [[gnu::always_inline]] void afterStrike(int attacker, int target, double dmg) {
        if (!fromRows_) {
            factory2(5, target, attacker, 0, false);
            factory2(7, target, attacker, 0, false);
            factory2(14, attacker, target, dmg, false);
            if (batIsPet(attacker)) petByType(1, attacker, target);
            petHero(target, attacker);
            if (batIsPet(attacker)) petOfKind(31, attacker, target, dmg);
            return;
        }
        if (!(batSkillAsk::quietPoints<Store, Cfg>(g_batTbMsg.get(), g_batCfg.get(), target) >> 5 & 1u))
            hooks_->showSkillFactory2(*this, 5, target, attacker, 0, false);
        showSkillFactory2<Store, Cfg>(7, target, attacker);
        showSkillFactory2<Store, Cfg>(14, attacker, target, dmg);
        if (batIsPet(attacker)) showPetSkillFactoryByType<Store, Cfg>(1, attacker, target);
        showPetSkillFactoryHero<Store, Cfg>(target, attacker);
        if (batIsPet(attacker)) showPetSkillFactory<Store, Cfg>(31, attacker, target, dmg);
    }
    // The two ticks of an action's end (damage over time, then regeneration) on one record
    // looked up once where the hooks answer from the rows.
    template <class Store = batTbMsg>
    [[gnu::always_inline]] void tickDotAndRegen(int unit) {
        if (!fromRows_) {
            tick(unit, batBuf::dot);
            tick(unit, batBuf::regen);
            return;
        }
        if (const Store* m = g_batTbMsg.get()) {
            bool direct = false;
            const batRoleInfo* r = m->directBatInfo(unit, direct);
            if (direct && !batSkillAsk::ticks(r, batBuf::dot) && !batSkillAsk::ticks(r, batBuf::regen)) return;
        }
        openBufContorl<Store>(unit, batBuf::dot);
        openBufContorl<Store>(unit, batBuf::regen);
    }
    // The tick of a damage-over-time or regeneration buff (not the threat swaps 2001, 2002).
    template <class Store = batTbMsg>
    [[gnu::always_inline]] void openBufContorl(int unit, int buf) {
        if (!fromRows_) return tick(unit, buf);
        if (buf != 2001 && buf != 2002 && batSkillAsk::noTick<Store>(g_batTbMsg.get(), unit, buf)) return;
        hooks_->openBufContorl(*this, unit, buf);
    }
    // The pet asks of the hit chain: a pet's skills of a kind (true when one fired), of a
    // control type, and the owner-event skills (kinds 24, 25) of the pet of hero `owner`
    // against `other`.
    template <class Store = batTbMsg, class Cfg = batCfg>
    [[gnu::always_inline]] bool showPetSkillFactory(int kind, int pet, int other, double value) {
        if (!fromRows_) return petOfKind(kind, pet, other, value);
        if (batSkillAsk::petLacks<Store, Cfg>(g_batTbMsg.get(), g_batCfg.get(), pet, Cfg::petKindBit(kind)))
            return false;
        return hooks_->showPetSkillFactory(*this, kind, pet, other, value);
    }
    template <class Store = batTbMsg, class Cfg = batCfg>
    [[gnu::always_inline]] void showPetSkillFactoryByType(int ctype, int pet, int other) {
        if (!fromRows_) return petByType(ctype, pet, other);
        if (const Cfg* c = g_batCfg.get();
            c && batSkillAsk::petLacks<Store, Cfg>(g_batTbMsg.get(), c, pet, c->petKindMaskOfControl(ctype)))
            return;
        hooks_->showPetSkillFactoryByType(*this, ctype, pet, other);
    }
    template <class Store = batTbMsg, class Cfg = batCfg>
    [[gnu::always_inline]] void showPetSkillFactoryHero(int owner, int other) {
        if (!fromRows_) return petHero(owner, other);
        if (owner > 10 || petOwnerQuiet<Store, Cfg>(owner)) return;
        hooks_->showPetSkillFactoryHero(*this, owner, other, 0);
    }
    // The health floor of skill 95000903 for the unit whose record r the store holds now:
    // where the hooks say it is only hero 90000009's (floorOnlyOf90000009), nullopt for a
    // record of another configuration without the call. True with the floor in `floor`.
    [[gnu::always_inline]] bool healthFloor(int unit, const batRoleInfo& r, double hpAfter, double& floor) {
        std::optional<double> f;
        if (floorOwn_) {
            if (r.cfgID() != 90000009) return false;
            f = hooks_->skillIDContorl95000903DD(*this, unit, hpAfter);
        } else {
            if (!calls_.floor) return false;
            f = calls_.floor(hooks_.get(), *this, unit, hpAfter);
        }
        if (f) floor = *f;
        return f.has_value();
    }
    double mathSkillValue(int unit, int64_t skillId) {
        if (fromRows_) return hooks_->mathSkillValue(*this, unit, skillId);
        return calls_.value ? calls_.value(hooks_.get(), *this, unit, skillId) : 0.0;
    }

    // Recast state: a cast to repeat at the end of the action, and the last active cast.
    bool haveOpen = false;
    struct SkillMsg {
        int64_t skillId = 0;
        int caster = 0;
        std::vector<int> targets;
    } curSkillMsg;

  private:
    // The hooks' functions that the forwarders call, as the installed object's table holds
    // them (a virtual call on it reaches the same function), so that a call needs no look-up
    // of the table; nullptr where the object keeps batSkillHooks' own body, whose answer
    // the forwarder gives (nothing done, 0, false, no floor); the ownership ask (`owns`) is
    // never nullptr (always called, without a test). Set with hooks_
    // (setHooks), also where a hook installs other hooks: every call reads them again.
    struct Calls {
        void (*factory2)(batSkillHooks*, batRoleSkillContorl&, int, int, int, double, bool) = nullptr;
        std::optional<int> (*owns)(batSkillHooks*, batRoleSkillContorl&, int, int64_t) = nullptr;
        double (*value)(batSkillHooks*, batRoleSkillContorl&, int, int64_t) = nullptr;
        bool (*pet)(batSkillHooks*, batRoleSkillContorl&, int, int, int, double) = nullptr;
        void (*petByType)(batSkillHooks*, batRoleSkillContorl&, int, int, int) = nullptr;
        void (*petHero)(batSkillHooks*, batRoleSkillContorl&, int, int, int) = nullptr;
        void (*tick)(batSkillHooks*, batRoleSkillContorl&, int, int) = nullptr;
        std::optional<double> (*floor)(batSkillHooks*, batRoleSkillContorl&, int, double) = nullptr;
    };
    [[gnu::always_inline]] void factory2(int trigger, int unit, int other, double value, bool build) {
        if (calls_.factory2) calls_.factory2(hooks_.get(), *this, trigger, unit, other, value, build);
    }
    [[gnu::always_inline]] bool petOfKind(int kind, int unit, int other, double value) {
        return calls_.pet && calls_.pet(hooks_.get(), *this, kind, unit, other, value);
    }
    [[gnu::always_inline]] void petByType(int ctype, int unit, int other) {
        if (calls_.petByType) calls_.petByType(hooks_.get(), *this, ctype, unit, other);
    }
    [[gnu::always_inline]] void petHero(int owner, int other) {
        if (calls_.petHero) calls_.petHero(hooks_.get(), *this, owner, other, 0);
    }
    [[gnu::always_inline]] void tick(int unit, int buf) {
        if (calls_.tick) calls_.tick(hooks_.get(), *this, unit, buf);
    }
    // Whether the pet of hero `owner` (unit 10 + owner) has no owner-event skill: the hero
    // has no pet there, or that pet is not in the line-up.
    template <class Store, class Cfg>
    [[gnu::always_inline]] static bool petOwnerQuiet(int owner) {
        const Store* m = g_batTbMsg.get();
        if (!m) return false;
        bool direct = false;
        const batRoleInfo* r = m->directBatInfo(10 + owner, direct);
        if (!direct) return false;
        if (!r || !r->qbHeroBatIndex) return true;
        return batSkillAsk::petLacks<Store, Cfg>(m, g_batCfg.get(), 10 + owner,
                                                 Cfg::petKindBit(24) | Cfg::petKindBit(25));
    }
    bool replay_;
    // hooks_->answersFromRows(), read when the hooks are installed.
    bool fromRows_ = false;
    // hooks_->floorOnlyOf90000009(), read when the hooks are installed.
    bool floorOwn_ = false;
    std::shared_ptr<batSkillHooks> hooks_;
    Calls calls_;
};

extern std::unique_ptr<batRoleSkillContorl> g_batRoleSkillContorl;
extern std::unique_ptr<batRoleSkillContorl> g_batRoleSkillContorlMn;
