// The hero skill handlers (by skill id), the floors' domain skills (by kind) and the pet
// skills (by kind and control type) of the trial skill engine.
#include <algorithm>
#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/control/bat/batCfg.h"
#include "app/control/bat/batDefine.h"
#include "app/control/bat/batHeroPetValues.h"
#include "app/control/batLY/batLYSkillEngine.h"
#include "platform/engine/Random.h"

namespace {
// Until g_batCfg is set, lookups go to a static empty configuration, so callers get a reference
// that stays valid and need to test only the rows they ask for.
const batCfg& cfg() {
    static const batCfg empty;
    return g_batCfg ? *g_batCfg : empty;
}
// Health as a fraction of the maximum: 300 of 1200 gives 0.25. A record whose maximum is zero or
// less reads as 0, which avoids the division and puts it below every health threshold used here.
double ratioOf(const batRoleInfo& r) {
    const double m = r.att[batAtt::hp];
    return m > 0 ? r.curHp / m : 0;
}
// A missing record or entry counts as not held. The test is for a nonzero count, so an entry with
// a negative count is held while one counted down to 0 is not.
bool holds(const batRoleInfo* r, int buf) {
    const batBufEntry* b = r ? r->buf(buf) : nullptr;
    return b && b->count != 0;
}
// Returns a reference, so the fallback for an unknown skill has to be a static string rather than
// a temporary.
const std::string& nameOf(int64_t skill) {
    static const std::string none;
    const batRoleSkillRow* row = cfg().roleSkill(skill);
    return row ? row->name : none;
}
}  // namespace

// Built once, on the first call. The id list expands into one entry per handler, so an id added to
// that list also needs its h<id> definition or the program does not link.
const std::map<int64_t, batLYSkillEngine::Handler>& batLYSkillEngine::handlers() {
    static const std::map<int64_t, Handler> table = {
#define LY_E(id) {id, &batLYSkillEngine::h##id},
        BAT_LY_HERO_HANDLER_IDS(LY_E)
#undef LY_E
        {95000901, &batLYSkillEngine::h95000101},
        {95001201, &batLYSkillEngine::h95000101},
    };
    return table;
}

// True means a handler was called, not that it had an effect: many handlers return early when a
// record, amount or draw is missing or fails.
bool batLYSkillEngine::runHandler(int64_t skill, int unit, std::optional<int> other, double v, Amount amount,
                                  const std::vector<int>* targets) {
    const auto& t = handlers();
    auto it = t.find(skill);
    if (it == t.end()) return false;
    // These three ids stay in the shared table under every rule set. Filtering them here gives the
    // caller the same false as for an id that has no handler.
    if (!rules_.handlers1502to1504 && skill >= 95001502 && skill <= 95001504) return false;
    (this->*(it->second))(unit, other, v, amount, targets);
    return true;
}

// Each of the n draws is independent over 1001 to 1012, so the same debuff can come up twice. With
// n at 0 nothing is drawn.
void batLYSkillEngine::randomDebuffs(int target, int n, const char* caller) {
    for (int i = 0; i < n; ++i)
        toBojBuf(target, static_cast<int>(pf::random(1001, maxDeBufID, caller)), 1);
}

// The negative count doubles as the layer counter: a read of -2 hands on -3 with the next layer.
// The second key, when given, gets the same value and count but is not read for the limit, so the
// two keys must be changed together.
void batLYSkillEngine::stack(int unit, int key, double v, int64_t skill, int also) {
    const auto [value, count] = getStatusBufByID(unit, key, skill);
    // The cap: once the buff from this skill has a value and its count is -5 or lower, further
    // calls add nothing.
    if (value != 0 && count <= -5) return;
    addToBojStatusBuf(unit, key, v, count - 1, skill);
    if (also) addToBojStatusBuf(unit, also, v, count - 1, skill);
}

// ---------------------------------------------------------------- hero handlers

void batLYSkillEngine::h95000101(int unit, std::optional<int>, double, Amount amount, const std::vector<int>*) {
    const batRoleInfo* r = f_.rec(unit);
    // A missing, zero or negative amount adds no threat. Otherwise the added figure is amount
    // times the attribute times 5: 200 with an attribute of 2 gives 2000.
    if (!r || !amount || *amount <= 0) return;
    f_.addThreat(unit, *amount, *amount * r->att[batAtt::CouhenRaionA] * 5);
}
// Attribute buff 26 from this skill serves as an on/off switch: it is set when health is at or
// below the threshold and cleared when health rises above it. Calls in between change nothing, so
// the handler can run after every health change without repeating the buff.
void batLYSkillEngine::h95000102(int unit, std::optional<int>, double v, Amount, const std::vector<int>*) {
    const batRoleInfo* r = f_.rec(unit);
    if (!r) return;
    // The talent adds percentage points to the threshold. A talent of 10 makes it 0.6, so a unit
    // at 550 of 1000 turns the buff on and at 650 turns it off.
    const double t = 0.5 + talent(90000001, unit, r->cfgID()) / 100;
    const bool active = getStatusBufByID(unit, 26, 95000102).second != 0;
    const double ratio = ratioOf(*r);
    if (ratio <= t && !active) {
        toBojStatusBuf(unit, 26, v, -1, 95000102);
        // 10005 is set and cleared in the same two places as 26, because the switch is read from
        // 26 alone.
        if (rules_.guardArmour) toBojStatusBuf(unit, 10005, v, -1, 95000102);
    } else if (ratio > t && active) {
        cleanRoleStatusBuf(unit, 26, 95000102);
        if (rules_.guardArmour) cleanRoleStatusBuf(unit, 10005, 95000102);
        f_.statusList(unit);
    }
}
// Trades health for attribute 4. With 1010 health and v at 40, the cost is floor(50.5) = 50 and
// the bonus floor(20) = 20. Health exactly at the threshold ratio does not act.
void batLYSkillEngine::h95000104(int unit, std::optional<int>, double v, Amount, const std::vector<int>*) {
    const batRoleInfo* r = f_.rec(unit);
    if (!r || ratioOf(*r) <= rules_.furyAbove) return;
    // The cost is fixed before the hit lands, so the bonus follows the health offered and not what
    // hurt makes of it.
    const double cost = std::floor(r->curHp * 0.05);
    f_.hurt(unit, cost, batStatusTypes::com, unit);
    toBojStatusBuf(unit, 4, std::floor(cost * v / 100), 1, 95000104, true);
    skillEffect(unit, 95000104);
}
void batLYSkillEngine::h95000202(int unit, std::optional<int>, double v, Amount, const std::vector<int>*) {
    addToBojStatusBuf(unit, 10004, v, -1, 95000202, true);
}
// Heals the owner by default. The healing is turned to the other unit only when the owner is at
// full health, has the talent, has another unit to heal and wins the draw.
void batLYSkillEngine::h95000301(int unit, std::optional<int> other, double v, Amount, const std::vector<int>*) {
    const batRoleInfo* r = f_.rec(unit);
    if (!r) return;
    int who = unit;
    const double tv = talent(90000003, unit, r->cfgID());
    // The draw stands last in the condition, so no random number is used up when one of the
    // earlier tests already fails.
    if (r->curHp >= r->att[batAtt::hp] && tv > 0 && other &&
        static_cast<double>(pf::random(1, 100, "skillIDContorl95000301")) <= tv)
        who = *other;
    skillIDContorlZhiliao(unit, who, v, 3);
}
// Works in two stages: it first looks for one living unit on the side with class 1 buffs and
// removes up to two of them. Only when nobody holds any does it give a random living unit a random
// positive buff.
void batLYSkillEngine::h95000302(int unit, std::optional<int>, double, Amount, const std::vector<int>*) {
    // The owner's side (trial: the heroes).
    auto mine = [&](int id) {
        // With ownerSides, an owner below 10 looks at ids up to 10 and an owner above 100 at 101
        // to 109. An owner between those ranges matches nobody, so the handler does nothing.
        if (!rules_.ownerSides || unit < 10) return id <= 10;
        return unit > 100 && id >= 101 && id <= 109;
    };
    std::vector<int> cands, found;
    int chosen = 0;
    for (int id : f_.unitIds()) {
        const batRoleInfo* r = f_.rec(id);
        if (!r || !mine(id) || r->dead()) continue;
        // Every living unit of the side is noted before its buffs are looked at, since the second
        // stage picks from all of them.
        cands.push_back(id);
        const std::vector<int> f = getbufNums(id, 1, 2);
        if (f.empty()) continue;
        // A longer list takes the choice, and on a tie the earlier unit keeps it, unless the later
        // one is stunned or frozen: that one takes over and ends the scan. If unit 1 holds one,
        // unit 2 two and unit 3 only a stun, unit 3 is chosen.
        if (f.size() > found.size()) {
            chosen = id;
            found = f;
        } else if (holds(r, batBuf::stun) || holds(r, batBuf::freeze)) {
            chosen = id;
            found = f;
            break;
        }
    }
    // 0 stands for no unit chosen. When something was removed the handler stops here, so one call
    // never both cleans and grants.
    if (chosen) {
        for (int b : found) {
            cleanRoleBuf(chosen, b);
            skillEffect(chosen, 95000302);
        }
        return;
    }
    // Needed before the pick below, which draws from 1 to the list's size and has no valid range
    // for an empty list.
    if (cands.empty()) return;
    // The draw starts at 2003, so 2001 and 2002 are not handed out by this skill.
    const int buf = static_cast<int>(pf::random(2003, maxBufID, "skillIDContorl95000302.buf"));
    const int to = cands[static_cast<size_t>(pf::random(1, static_cast<int64_t>(cands.size()), "skillIDContorl95000302.pick") - 1)];
    toBojBuf(to, buf, 1);
    skillEffect(to, 95000302);
}
// The counterpart of 95000302 for the opposing side: it strips up to two class 2 buffs from one
// unit, or puts a random debuff on a random one when nobody has any to lose.
void batLYSkillEngine::h95000303(int unit, std::optional<int>, double, Amount, const std::vector<int>*) {
    // The owner's opponents (trial: the enemies).
    auto theirs = [&](int id) {
        if (!rules_.ownerSides) return id > 100;
        if (unit < 10) return id >= 101 && id <= 109;
        return unit > 100 && id < 10;
    };
    std::vector<int> cands, found;
    int chosen = 0;
    for (int id : f_.unitIds()) {
        const batRoleInfo* r = f_.rec(id);
        if (!r || !theirs(id) || r->dead()) continue;
        cands.push_back(id);
        const std::vector<int> f = getbufNums(id, 2, 2);
        // Every holder found overwrites the one before, so the last holder in the store's order is
        // chosen, whatever the number of its buffs. 95000302 chooses differently.
        if (!f.empty()) {
            chosen = id;
            found = f;
        }
    }
    if (chosen) {
        for (int b : found) {
            cleanRoleBuf(chosen, b);
            skillEffect(chosen, 95000303);
        }
        return;
    }
    if (cands.empty()) return;
    const int buf = static_cast<int>(pf::random(1001, maxDeBufID, "skillIDContorl95000303.debuf"));
    const int to = cands[static_cast<size_t>(pf::random(1, static_cast<int64_t>(cands.size()), "skillIDContorl95000303.pick") - 1)];
    toBojBuf(to, buf, 1);
    skillEffect(to, 95000303);
}
// The configuration row gives both the chance and the buff, while v becomes the buff's value.
// Without the row nothing happens.
void batLYSkillEngine::h95000304(int unit, std::optional<int>, double v, Amount, const std::vector<int>*) {
    const batRoleSkillRow* row = cfg().roleSkill(95000304);
    if (!row) return;
    // The draw runs from 1 to 100, so a rationBuf of 100 passes every time and 0 never does.
    if (static_cast<double>(pf::random(1, 100, "skillIDContorl95000304")) > row->rationBuf) return;
    toBojBuf(unit, static_cast<int>(row->rationBufID), v, std::nullopt, unit);
}
// Entry for the aura: the aura's number takes the place of the skill value and the rest is the
// ordinary handler.
void batLYSkillEngine::skillIDContorl95000304(int unit, int other, double aura) {
    h95000304(unit, other, aura, std::nullopt, nullptr);
}
void batLYSkillEngine::h95000401(int, std::optional<int> other, double, Amount, const std::vector<int>*) {
    if (!other) return;
    // The range 0 to 100 holds 101 values: 0 to 19 give two debuffs, 20 to 59 give one and 60 to
    // 100 give none.
    const int64_t d = pf::random(0, 100, "skillIDContorl95000401");
    randomDebuffs(*other, d < 20 ? 2 : d < 60 ? 1 : 0, "skillIDContorl95000401.debuf");
}
void batLYSkillEngine::h95000402(int unit, std::optional<int> other, double v, Amount, const std::vector<int>*) {
    const batRoleInfo* t = other ? f_.rec(*other) : nullptr;
    if (!t) return;
    // Buffs of either sign count, but only with a positive count, so entries with a negative count
    // are left out. Three such buffs with v at 5 give 15; a result of 0 sets nothing.
    const double n = static_cast<double>(std::count_if(t->bufMsg.begin(), t->bufMsg.end(),
                                                       [](const batBufEntry& b) { return b.count > 0; }));
    if (n * v > 0) toBojStatusBuf(unit, 10004, n * v, 1, 95000402);
}
// Counts the running debuffs on all living units of the side, the owner included, and takes v as
// hundredths per debuff: four debuffs with v at 50 give 4 * 50 / 100 = 2.
void batLYSkillEngine::h95000403(int unit, std::optional<int>, double v, Amount, const std::vector<int>*) {
    // The owner's side (trial: the heroes).
    auto mine = [&](int id) { return !rules_.ownerSides ? id < 10 : unit < 100 ? id < 100 : id > 100; };
    double n = 0;
    for (int id : f_.unitIds()) {
        const batRoleInfo* r = f_.rec(id);
        if (!r || !mine(id) || r->dead()) continue;
        for (const auto& b : r->bufMsg)
            if (b.count > 0 && batLYRules::negative(b.id)) ++n;
    }
    if (n * v / 100 > 0) toBojStatusBuf(unit, 10004, n * v / 100, 1, 95000403);
}
void batLYSkillEngine::h95000404(int, std::optional<int> other, double v, Amount, const std::vector<int>*) {
    if (!other) return;
    // Each started hundred of v is a batch of one to three debuffs. A v of 250 gives ceil(2.5) = 3
    // batches, so between three and nine draws; any v up to 100 gives one batch.
    const int batches = v <= 100 ? 1 : static_cast<int>(std::ceil(v / 100));
    for (int i = 0; i < batches; ++i)
        randomDebuffs(*other, static_cast<int>(pf::random(1, 3, "skillIDContorl95000404.count")),
                      "skillIDContorl95000404.debuf");
}
void batLYSkillEngine::h95000501(int unit, std::optional<int> other, double, Amount amount, const std::vector<int>*) {
    if (!amount || !other) return;
    // A fifth of the amount, raised by the other unit's attribute buff 26 in per cent and rounded
    // up. An amount of 105 against a reading of 50 gives 105 * 0.2 * 1.5 = 31.5, so 32.
    const double heal = std::ceil(*amount * 0.2 * (1 + getStatusBufByID(*other, 26).first / 100));
    f_.heal(unit, heal, unit, batStatusTypes::com);
}
// The owner gets attribute 7 when it stands first in the heroes' threat list and attribute 8
// otherwise. An empty list also leads to attribute 8.
void batLYSkillEngine::h95000502(int unit, std::optional<int>, double v, Amount, const std::vector<int>*) {
    std::vector<int> heroes;
    f_.units(true, 1, heroes);
    if (!heroes.empty() && heroes.front() == unit)
        toBojStatusBuf(unit, 7, v, 1, 95000502);
    else
        toBojStatusBuf(unit, 8, v, 1, 95000502);
}
// Acts only when the other unit's trunCout equals the current round, the mark of a spent action.
void batLYSkillEngine::h95000602(int unit, std::optional<int> other, double v, Amount, const std::vector<int>*) {
    if (!rules_.turnSkills) return;
    const batRoleInfo* o = other ? f_.rec(*other) : nullptr;
    batRoleInfo* r = f_.rec(unit);
    if (!o || !r || o->trunCout != f_.round()) return;
    // Setting the counter one round back makes tests against the current round fail, so the owner
    // no longer counts as having acted in this round.
    r->trunCout = f_.round() - 1;
    toBojStatusBuf(unit, 10004, v, 1, 95000602);
    caption(unit, nameOf(95000602));
}
// skill95000603 keeps the skill from firing on two calls in a row: after a success the next call
// only clears the flag and returns without a draw.
void batLYSkillEngine::h95000603(int unit, std::optional<int>, double v, Amount, const std::vector<int>*) {
    if (!rules_.turnSkills) return;
    batRoleInfo* r = f_.rec(unit);
    if (!r) return;
    if (r->skill95000603) {
        r->skill95000603 = 0;
        return;
    }
    // Passes on 0 to 20, which is 21 of the 101 possible values.
    if (pf::random(0, 100, "skillIDContorl95000603") > 20) return;
    r->skill95000603 = 1;
    const double tv = talent(90000006, unit, r->cfgID());
    // The talent lets the hero keep its action while still getting the bonuses. A talent of 30
    // wins on draws 0 to 29, and without the talent no draw is made.
    const bool keep = tv > 0 && static_cast<double>(pf::random(0, 100, "skillIDContorl95000603.talent")) < tv;
    if (!keep) {
        // The action is marked as spent for this round before it is ended.
        r->trunCout = f_.round();
        f_.endAction(unit, false);
    }
    // After the action's end: the one-action bonuses carry into the hero's next action.
    caption(unit, nameOf(95000603));
    toBojStatusBuf(unit, 10005, v, 1, 95000603);
    toBojStatusBuf(unit, 10004, v, 1, 95000603);
    toBojStatusBuf(unit, 10008, v, 1, 95000603);
}
// Gives another living hero that has already acted in this round a bonus and wakes it. The owner,
// pets and enemies are never picked, and without a candidate nothing happens.
void batLYSkillEngine::h95000604(int unit, std::optional<int>, double v, Amount, const std::vector<int>*) {
    if (!rules_.turnSkills) return;
    std::vector<int> cands;
    for (int id : f_.unitIds()) {
        const batRoleInfo* r = f_.rec(id);
        if (r && id < 10 && id != unit && !r->dead() && r->trunCout == f_.round()) cands.push_back(id);
    }
    if (cands.empty()) return;
    const int to = cands[static_cast<size_t>(pf::random(1, static_cast<int64_t>(cands.size()), "skillIDContorl95000604") - 1)];
    // The bonus has a count of 1 and is in place before wake is called, so whatever wake starts
    // already finds it.
    toBojStatusBuf(to, 10004, v, 1, 95000604);
    f_.wake(to);
    skillEffect(to, 95000604);
}
// Attribute 28 gets a flat 100 that does not depend on the skill's value; v feeds only 10004.
void batLYSkillEngine::h95000702(int unit, std::optional<int>, double v, Amount, const std::vector<int>*) {
    toBojStatusBuf(unit, 28, 100, 1, 95000702);
    toBojStatusBuf(unit, 10004, v, 1, 95000702);
    skillIDContorlRationBufByID(unit, 95000702);
}
void batLYSkillEngine::h95000704(int, std::optional<int> other, double, Amount, const std::vector<int>*) {
    if (!other) return;
    // Armour break is the fallback: it is applied only when the cleaning reports that it removed
    // nothing, so a target that loses a positive buff is spared it.
    if (!cleanRoleBuf(*other, 0, true).first) toBojBuf(*other, batBuf::armourBreak, 2);
}
void batLYSkillEngine::h95000804(int unit, std::optional<int> other, double v, Amount, const std::vector<int>*) {
    const batRoleSkillRow* row = cfg().roleSkill(95000804);
    if (!row) return;
    if (static_cast<double>(pf::random(1, 100, "skillIDContorl95000804")) > row->rationBuf) return;
    // Without another unit the buff falls on the owner itself.
    toBojBuf(other.value_or(unit), static_cast<int>(row->rationBufID), 1, 2);
    skillIDContorlHurt(unit, unit, v);
}
// Entry for the aura: the aura's number stands in for v, and the row's chance still decides
// whether anything happens.
void batLYSkillEngine::skillIDContorl95000804(int unit, int other, double aura) {
    h95000804(unit, other, aura, std::nullopt, nullptr);
}
void batLYSkillEngine::h95000902(int unit, std::optional<int>, double v, Amount, const std::vector<int>*) {
    const batRoleInfo* r = f_.rec(unit);
    if (!r) return;
    // With a maximum of 1000 and 750 left, 250 is lost, which makes three started tenths; with v
    // at 4 the bonus is 12. Under stepsLast the same 3 is also the count.
    const double steps = batLYRules::lostSteps(r->att[batAtt::hp], r->curHp);
    toBojStatusBuf(unit, 10004, steps * v, rules_.stepsLast ? static_cast<int>(steps) : 1, 95000902);
}

// The health floor's marks: the first unused of 50, 20 and 2 per cent is tested; true and
// the fraction when the ratio fell below it.
namespace {
// Pairs a used-up flag in the unit's record with the health fraction it guards, so one loop can
// serve all three floors.
struct FloorMark {
    int batRoleInfo::*mark;
    double frac;
};
// The order matters: firstUnused takes the first entry whose flag is clear, so the fractions must
// run from high to low. The 20 per cent floor is not looked at until the 50 per cent one is spent.
constexpr FloorMark kFloorMarks[] = {{&batRoleInfo::skill9500090350, 0.5},
                                     {&batRoleInfo::skill9500090320, 0.2},
                                     {&batRoleInfo::skill9500090302, 0.02}};
// Null means that all three floors are spent. Otherwise only one floor is up for testing, even if
// health has already dropped past several.
const FloorMark* firstUnused(const batRoleInfo& r) {
    for (const auto& m : kFloorMarks)
        if (!(r.*(m.mark))) return &m;
    return nullptr;
}
}  // namespace

// Spends at most one floor per call. A unit that falls from 60 to 10 per cent uses the 50 per cent
// floor now, and the 20 per cent floor is tested on the next call.
void batLYSkillEngine::h95000903(int unit, std::optional<int>, double v, Amount, const std::vector<int>*) {
    batRoleInfo* r = f_.rec(unit);
    if (!r) return;
    const FloorMark* m = firstUnused(*r);
    // The comparison is strict, so a unit at exactly half health does not use up its first floor.
    if (!m || ratioOf(*r) >= m->frac) return;
    r->*(m->mark) = 1;
    toBojBuf(unit, batBuf::invincible, 1);
    toBojStatusBuf(unit, 10004, v, 2, 95000903);
}

// Answers before a hit is booked: hpAfter is the health the hit would leave, and the result is the
// health to keep instead. nullopt means the floor does not step in. It shares its flags with
// h95000903, so a floor spent by either is spent for both.
std::optional<double> batLYSkillEngine::skillIDContorl95000903DD(int unit, double hpAfter) {
    batRoleInfo* r = f_.rec(unit);
    if (!r || r->cfgID() != 90000009) return std::nullopt;
    if (!firstUnused(*r)) return std::nullopt;
    if (!isHSkill(unit, 95000903)) return std::nullopt;
    // The record is fetched again after isHSkill, so nothing below relies on the earlier pointer
    // surviving that call.
    r = f_.rec(unit);
    // While buff 1019 is held the floor stays out of the way and no flag is spent. The id lies
    // above maxDeBufID, so the random debuff draws cannot produce it.
    if (!r || holds(r, 1019)) return std::nullopt;
    const double v = mathSkillValue(unit, 95000903, 3).value_or(0);
    const FloorMark* m = firstUnused(*r);
    const double maxHp = r->att[batAtt::hp];
    // hpAfter may be negative, as after a fatal hit, and still passes as below the fraction. A
    // maximum of zero or less is turned away before the division.
    if (maxHp <= 0 || hpAfter / maxHp >= m->frac) return std::nullopt;
    r->*(m->mark) = 1;
    const double bonus = talent(90000009, unit, r->cfgID());
    toBojBuf(unit, batBuf::invincible, 1);
    toBojStatusBuf(unit, 10004, v, 2, 95000903);
    // The talent adds percentage points to the floor: with a maximum of 1000, the 50 per cent
    // floor and a talent of 5, the unit is left at 550.
    return maxHp * (m->frac + bonus / 100);
}

// The other unit is the one that fell. A missing or non-positive id counts as no fall on the
// owner's side, so it brings no bonus.
void batLYSkillEngine::h95000904(int unit, std::optional<int> other, double v, Amount, const std::vector<int>*) {
    // A fall on the owner's side (trial: a hero's).
    const bool mine = !other || *other <= 0 ? false
                      : !rules_.ownerSides  ? *other <= 10
                      : unit < 10           ? *other < 10
                                            : unit >= 101 && unit <= 109 && *other >= 101 && *other <= 109;
    if (mine) addToBojStatusBuf(unit, 10004, v, -1, 95000904);
}
void batLYSkillEngine::h95001002(int unit, std::optional<int>, double v, Amount, const std::vector<int>*) {
    stack(unit, 10004, v, 95001002);
}
// Gives the action back like 95000602, but without asking whether anyone else has acted.
void batLYSkillEngine::h95001003(int unit, std::optional<int>, double v, Amount, const std::vector<int>*) {
    toBojStatusBuf(unit, 10004, v, 1, 95001003);
    if (batRoleInfo* r = f_.rec(unit)) r->trunCout = f_.round() - 1;
    caption(unit, nameOf(95001003));
}
void batLYSkillEngine::h95001004(int unit, std::optional<int>, double v, Amount, const std::vector<int>*) {
    addToBojStatusBuf(unit, 8, v, -1, 95001004);
}
// Spreads healing evenly over the side's living units, rounding each share up, so the total can
// exceed the amount: 100 over three units gives 34 each, 102 in all.
void batLYSkillEngine::h95001102(int unit, std::optional<int>, double, Amount amount, const std::vector<int>*) {
    const double d = amount.value_or(0);
    // A missing amount counts as 0, so under this rule it stops here together with amounts up to
    // 10.
    if (rules_.shareNeedsTen && d <= 10) return;
    // The owner's side (trial: the heroes).
    auto mine = [&](int id) { return !rules_.ownerSides || unit < 10 ? id < 10 : unit > 100 && id >= 101 && id <= 109; };
    // The living are gathered first, so the divisor is settled before any healing goes out.
    std::vector<int> living;
    for (int id : f_.unitIds()) {
        const batRoleInfo* r = f_.rec(id);
        if (r && mine(id) && !r->dead()) living.push_back(id);
    }
    if (living.empty()) return;
    const double each = std::ceil(d / static_cast<double>(living.size()));
    for (int id : living) {
        skillZiliaoRole(unit, id, each);
        f_.effect(id, id, 10070);
    }
}
void batLYSkillEngine::h95001204(int unit, std::optional<int>, double v, Amount, const std::vector<int>*) {
    // Keys 5 and 7 grow together, and the layer limit is read from key 5.
    stack(unit, 5, v, 95001204, 7);
}
void batLYSkillEngine::h95001302(int unit, std::optional<int> other, double v, Amount, const std::vector<int>*) {
    // Only this branch needs the other unit. With it switched off, the skill goes straight to the
    // bonus draw even when there is no target.
    if (rules_.skipTurnBranch) {
        if (!other) return;
        batRoleInfo* t = f_.rec(*other);
        if (!t) return;
        const int64_t d1 = pf::random(1, 100, "skillIDContorl95001302");
        // Succeeds on 1 to 19, and only against a unit that has not yet spent its action this
        // round. Success returns at once, so a call never brings both the lost action and the
        // bonus; a failure falls through to the second draw.
        if (d1 < 20 && t->trunCout != f_.round()) {
            t->trunCout = f_.round();
            f_.endAction(*other, true);
            return;
        }
    }
    // A separate draw that succeeds on 1 to 49.
    if (pf::random(1, 100, "skillIDContorl95001302.att") < 50) toBojStatusBuf(unit, 10004, v, 1, 95001302);
}
void batLYSkillEngine::h95001303(int unit, std::optional<int>, double v, Amount, const std::vector<int>*) {
    const batRoleInfo* r = f_.rec(unit);
    if (!r) return;
    toBojStatusBuf(unit, 28, 100, 1, 95001303);
    // A missing attribute counts as 0, so the bonus is 0 then. A reading of 155 with v at 30 gives
    // 46.5, rounded up to 47.
    const double agility = attOf(unit, 2).value_or(0);
    toBojStatusBuf(unit, 4, std::ceil(agility * v / 100), 1, 95001303);
}
void batLYSkillEngine::h95001402(int unit, std::optional<int> other, double v, Amount, const std::vector<int>*) {
    const batRoleInfo* t = other ? f_.rec(*other) : nullptr;
    if (!t) return;
    // Counts the target's lost health, where 95000902 counts the owner's. A target at 450 of 1000
    // has lost six started tenths, so v at 5 gives 30.
    toBojStatusBuf(unit, 10004, batLYRules::lostSteps(t->att[batAtt::hp], t->curHp) * v, 1, 95001402);
}
void batLYSkillEngine::h95001403(int unit, std::optional<int> other, double v, Amount, const std::vector<int>*) {
    const batRoleInfo* t = other ? f_.rec(*other) : nullptr;
    // A target at exactly 30 per cent still qualifies. Everything below, including the extra draw,
    // depends on this test.
    if (!t || t->curHp > 0.3 * t->att[batAtt::hp]) return;
    toBojStatusBuf(unit, 8, v, 1, 95001403);
    if (pf::random(1, 100, "skillIDContorl95001403") <= 30) toBojStatusBuf(unit, 10004, 1000, 1, 95001403);
}
void batLYSkillEngine::h95001404(int unit, std::optional<int>, double v, Amount amount, const std::vector<int>*) {
    toBojStatusBuf(unit, 28, 100, 1, 95001404);
    toBojStatusBuf(unit, 10004, v, 1, 95001404);
    // Here the amount is a buff id and not a quantity: on a draw of 1 to 20 that buff is removed
    // from the owner.
    if (pf::random(1, 100, "skillIDContorl95001404") <= 20 && amount)
        cleanRoleBuf(unit, static_cast<int>(*amount));
}
void batLYSkillEngine::h95001502(int unit, std::optional<int> other, double v, Amount, const std::vector<int>*) {
    // Sides are told apart by the id being below 100. Another unit on the owner's own side stops
    // the skill, while a call without another unit goes on.
    if (other && ((*other < 100) == (unit < 100))) return;
    const batRoleInfo* r = f_.rec(unit);
    if (r && !r->dead()) skillFactory(95001501, unit);
    // The layer is added whether or not the cast took place, and also when the owner is dead.
    stack(unit, 10004, v, 95001502);
}
void batLYSkillEngine::h95001503(int unit, std::optional<int>, double v, Amount, const std::vector<int>*) {
    std::vector<int> ids = f_.unitIds();
    // Sorting makes the dead hero with the lowest id the one revived, regardless of the order in
    // which the fight lists its units.
    std::sort(ids.begin(), ids.end());
    int dead = 0;
    for (int id : ids) {
        const batRoleInfo* r = f_.rec(id);
        if (r && id < 10 && r->dead()) {
            dead = id;
            break;
        }
    }
    batRoleInfo* owner = f_.rec(unit);
    // The flag is looked at and spent only when a dead hero exists, so a call without one does not
    // waste the revival.
    if (!dead || !owner || owner->fuhuo95001503) return;
    owner->fuhuo95001503 = 1;
    // The revived hero's health comes from the owner's final attack: 800 with v at 50 gives 400.
    fuhuoRole(dead, f_.fin(unit, batAtt::dps) * v / 100);
}
void batLYSkillEngine::h95001504(int unit, std::optional<int>, double v, Amount, const std::vector<int>*) {
    skillIDContorlZhiliao(unit, unit, v, 3);
}

// ---------------------------------------------------------------- floor domain skills

// The owner's list of a target type: 1 the other side by threat, 2 the owner alone; empty
// while it is stunned or held, turned by a confusion draw.
std::vector<int> batLYSkillEngine::typeList(int owner, int type) {
    return mathSkillToObj(std::nullopt, owner, type, 1);
}

// The gate for a floor's passive hooks: the kind must match, the owner must be alive and the
// chance must hold before the effect runs. What the answer means depends on the kind: 1 is a plain
// yes, while 32 and 33 return a number that replaces the one passed in.
std::optional<double> batLYSkillEngine::skillFactoryEnemyBe(int kind, int owner, std::optional<int> other,
                                                            Amount number) {
    if (!rules_.domainSkills || owner < 100) return std::nullopt;
    const std::optional<batLYDomain> d = f_.domain(owner);
    const batRoleInfo* r = f_.rec(owner);
    if (!d || !r || d->skillID != kind) return std::nullopt;
    // Kinds 23 and 34 are the revival countdowns, so they have to keep running for a dead owner.
    if (r->dead() && kind != 23 && kind != 34) return std::nullopt;
    // Chances are drawn from 0 to 100, so a setting of 30 passes on 0 to 30. Values 0 and 1 skip
    // the draw.
    if (d->skillISOpen > 1 && static_cast<double>(pf::random(0, 100, "skillFactoryEnemyBe")) > d->skillISOpen)
        return std::nullopt;
    bool has = false;
    std::optional<double> result = domainKind(kind, owner, other, d->skillValue, number, has);
    // Applied after the effect and independent of it, so a kind that answers nullopt still hands
    // out its debuff.
    if (d->skilldebufID != 0) {
        const int64_t id = d->skilldebufID;
        if (id < 0) {
            const int buf = static_cast<int>(-id);
            // A negative id picks its own receiver: -1005 goes to the first unit of the opposing
            // list, -2004 to the first of the owner's own list. A positive id below 2000 needs the
            // other unit of the hook instead.
            const std::vector<int> list = typeList(owner, buf < 2000 ? 1 : 2);
            if (!list.empty()) toBojBuf(list.front(), buf);
        } else if (id < 2000) {
            if (other) toBojBuf(*other, static_cast<int>(id));
        } else {
            // On the owner itself, unless its lists are empty or a confusion draw swaps them.
            const std::vector<int> list = typeList(owner, 2);
            if (list.size() == 1 && list.front() == owner) toBojBuf(owner, static_cast<int>(id));
        }
    }
    return result;
}

// Turns the yes of hooks 25, 26 and 35 into units, which domainKind leaves in lastUnit_ and
// lastUnits_. Both are cleared before the hook runs, so an answer from an earlier call cannot be
// returned.
std::optional<std::vector<int>> batLYSkillEngine::skillFactoryEnemyTargets(int owner) {
    for (int kind : {25, 26}) {
        // The hook's unit comes back through the engine's last answer.
        lastUnit_ = 0;
        if (skillFactoryEnemyBe(kind, owner) && lastUnit_) return std::vector<int>{lastUnit_};
    }
    lastUnits_.clear();
    if (skillFactoryEnemyBe(35, owner) && !lastUnits_.empty()) return lastUnits_;
    return std::nullopt;
}

// Shared by the passive hooks and the active cast. The cast passes no number, so the kinds that
// need one (2, 24, 27, 32 and 33) have no effect there.
std::optional<double> batLYSkillEngine::domainKind(int kind, int owner, std::optional<int> other, double value,
                                                   Amount number, bool& has) {
    has = true;
    batRoleInfo* r = f_.rec(owner);
    switch (kind) {
    case 1:
        // Each target is struck for a share of its own maximum health: 2000 with a value of 15
        // gives a base of 300. The list is a copy and each record is fetched anew, so a unit whose
        // record is gone is skipped.
        for (int t : typeList(owner, 1))
            if (const batRoleInfo* tr = f_.rec(t))
                f_.attack(owner, t, std::ceil(tr->att[batAtt::hp] * value / 100), true, false);
        return std::nullopt;
    case 2:
        if (other && number) {
            // Returns part of the number to the other unit: 400 with a value of 25 gives 100. The
            // strike must hit and is marked as not to be countered.
            const double back = *number * value / 100;
            f_.attack(owner, *other, back, true, true);
        }
        return std::nullopt;
    case 3:
    case 20:
    case 31:
        if (other) randomDebuffs(*other, 1, "skillIDContorlEnemy.debuf");
        return std::nullopt;
    case 4:
    case 21:
        // The effect lies with the caller: these kinds only report that the hook applies.
        return 1;
    case 5:
        if (batRoleInfo* t = other ? f_.rec(*other) : nullptr) {
            t->setAtt(batAtt::baseCouhen, 0);
            // Only heroes have the tally cleared and the ranking redrawn; for other units the base
            // attribute alone is set to 0.
            if (*other < 10) {
                f_.setThreatTally(*other, 0);
                f_.rank(0);
            }
        }
        return std::nullopt;
    case 19:
        toBojStatusBuf(owner, 28, value, 1, 95001303);
        return std::nullopt;
    case 22: {
        const std::vector<int> list = typeList(owner, 2);
        if (!list.empty()) f_.heal(list.front(), f_.fin(owner, batAtt::dps), owner, batStatusTypes::com);
        // The answer is yes even when the list was empty and nobody was healed.
        return 1;
    }
    case 23:
    case 34: {
        if (!r) return std::nullopt;
        if (kind == 23) {
            // Kind 23 depends on unit 1003 being alive, while 34 needs any other living enemy. If
            // the condition fails, a countdown already begun is kept and goes on from its old
            // starting round.
            const batRoleInfo* boss = f_.rec(1003);
            if (!boss || boss->dead()) return std::nullopt;
        } else {
            bool other = false;
            for (int id : f_.unitIds())
                if (const batRoleInfo* e = f_.rec(id); e && id > 100 && id != owner && !e->dead()) other = true;
            if (!other) return std::nullopt;
        }
        auto it = deadCount.find(owner);
        if (it == deadCount.end()) {
            // The first call only notes the round. With round 5 noted, the revival comes at the
            // first call in round 7 or later.
            deadCount[owner] = f_.round();
        } else if (f_.round() >= it->second + 2) {
            // The entry is removed before the revival, so a later death begins a new countdown.
            deadCount.erase(it);
            f_.revive(owner, r->att[batAtt::hp]);
        }
        return std::nullopt;
    }
    case 24:
        if (other && number) {
            const int buf = static_cast<int>(*number);
            const batBufEntry* b = r ? r->buf(buf) : nullptr;
            // The value is read before the buff is removed, because the entry is its source. When
            // the owner does not hold the buff, 1 is passed on.
            const double bv = b ? b->value : 1;
            cleanRoleBuf(owner, buf);
            toBojBuf(*other, buf, bv);
        }
        return std::nullopt;
    case 25: {
        const std::vector<int> list = typeList(owner, 1);
        if (list.empty()) return std::nullopt;
        // Takes the last unit of the list ordered by threat; kind 26 draws one at random.
        lastUnit_ = list.back();
        return 1;
    }
    case 26: {
        const std::vector<int> list = typeList(owner, 1);
        if (list.empty()) return std::nullopt;
        lastUnit_ = list[static_cast<size_t>(pf::random(1, static_cast<int64_t>(list.size()), "skillIDContorlEnemy26") - 1)];
        return 1;
    }
    case 27:
        if (number) f_.heal(owner, *number * value / 100, owner, batStatusTypes::com);
        return std::nullopt;
    case 28:
        // Reacts to another unit with id 100 or above, and records the bonus under the same source
        // id as the hero skill 95000904.
        if (r && !r->dead() && other && *other >= 100) addToBojStatusBuf(owner, 10004, value, -1, 95000904);
        return std::nullopt;
    case 29:
        for (int t : typeList(owner, 1)) randomDebuffs(t, 1, "skillIDContorlEnemy29");
        return std::nullopt;
    // The enemy form of the health floor: number is the health the hit would leave, and the result
    // is the health to keep. With a maximum of 1000, the first floor spent and 150 left over, it
    // answers 200. It uses the same flags but adds no talent and no attack bonus.
    case 32: {
        if (!r || !number || holds(r, 1019)) return std::nullopt;
        const FloorMark* m = firstUnused(*r);
        const double maxHp = r->att[batAtt::hp];
        if (!m || maxHp <= 0 || *number / maxHp >= m->frac) return std::nullopt;
        r->*(m->mark) = 1;
        toBojBuf(owner, batBuf::invincible, 1);
        return maxHp * m->frac;
    }
    case 33: {
        // A share is never split again: only a hit that is not itself a share is divided.
        if (!number || shareHit_) return std::nullopt;
        std::vector<int> living;
        for (int id : f_.unitIds())
            if (const batRoleInfo* e = f_.rec(id); e && id > 100 && !e->dead()) living.push_back(id);
        if (living.empty()) return std::nullopt;
        // Rounded down, so a remainder is dropped: 100 among three is 33 each. The owner's part is
        // returned to the caller and only the others are hurt here.
        const double share = std::floor(*number / static_cast<double>(living.size()));
        // hurt can lead back into this kind for a receiver that has it too. The flag makes that
        // inner call answer nullopt, which ends the splitting after one level; it has to be
        // cleared once the loop is done.
        shareHit_ = true;
        for (int id : living)
            if (id != owner) f_.hurt(id, share, batStatusTypes::com, std::nullopt);
        shareHit_ = false;
        return share;
    }
    case 35: {
        const std::vector<int> list = typeList(owner, 1);
        if (list.empty()) return std::nullopt;
        lastUnits_.clear();
        // Two independent draws, so the same unit can be picked twice.
        for (int i = 0; i < 2; ++i)
            lastUnits_.push_back(list[static_cast<size_t>(pf::random(1, static_cast<int64_t>(list.size()), "skillIDContorlEnemy35") - 1)]);
        return 1;
    }
    default:
        has = false;
        return std::nullopt;
    }
}

bool batLYSkillEngine::canOpenSkillEnemy(int owner) {
    const batRoleInfo* r = f_.rec(owner);
    return owner >= 100 && r && !r->dead();
}

// The active cast of a floor skill: the domain supplies the effect, while the enemy's own skill
// row supplies the targets, their number, the animation and the buff. True means the cast was
// made, even if no target was found.
bool batLYSkillEngine::skillFactoryEnemy(int owner) {
    const std::optional<batLYDomain> d = f_.domain(owner);
    const batRoleInfo* r = f_.rec(owner);
    // Only a setting of exactly 1 casts; the chance settings above 1 serve the passive hooks
    // alone.
    if (owner < 100 || !d || d->skillISOpen != 1 || !r || r->dead()) return false;
    // The number of the cast is the value of the domain row keyed by the owner's kind.
    const Value kindRow = getCfgMsg("wjsySkill_D", Value(d->skillID));
    const double value = kindRow.get(Value("value")).toNumber().value_or(0);
    const int64_t sk = cfg().enemySkillId(r->cfgID());
    const batEnemySkillRow* row = sk > 0 ? cfg().enemySkill(sk) : nullptr;
    if (!row) return false;
    std::vector<int> list = mathSkillToObj(d->skillID, owner, static_cast<int>(row->attckObjType));
    // -1 stands for a limit of 20 targets, and any other negative number is treated as 0.
    const size_t count = row->attckNum == -1 ? 20 : static_cast<size_t>(std::max<int64_t>(0, row->attckNum));
    if (list.size() > count) list.resize(count);
    // An animation with start type 0 is shown once per target; any other is shown once on the
    // owner after the loop.
    const bool perTarget = row->anima > 0 && cfg().effectStartType(row->anima) == 0;
    // Read before the loop, so each buff handed out carries the same attack value, whatever the
    // hits change in between.
    const double recordAttack = r->att[batAtt::dps];
    for (int t : list) {
        showSkillFactory2(13, owner, t);
        if (perTarget) f_.effect(owner, t, row->anima);
        bool has = false;
        domainKind(static_cast<int>(d->skillID), owner, t, value, std::nullopt, has);
        if (row->dpsHurt > 0) skillHurtByDps(owner, t, value);
        if (row->bufID > 0) {
            // A negative isRandom sends the buff to the caster on a chance instead of to the
            // target. -30 succeeds on 1 to 29, and the draw is repeated for each target.
            if (row->isRandom < 0) {
                if (static_cast<double>(pf::random(1, 100, "skillFactoryEnemy.isRandom")) <
                    static_cast<double>(-row->isRandom))
                    toBojBuf(owner, static_cast<int>(row->bufID), recordAttack);
            } else {
                toBojBuf(t, static_cast<int>(row->bufID), recordAttack);
            }
        }
        // The target's own triggers follow after damage and buff, then come the caster's trigger
        // 14, the target's pet and the counter, which is given 0 as its damage.
        showSkillFactory2(5, t);
        showSkillFactory2(7, t);
        showSkillFactory2(14, owner, t);
        showPetSkillFactoryHero(t, 24, owner);
        showPetSkillFactoryHero(t, 25, owner);
        f_.fanji(owner, t, 0);
    }
    showSkillFactory2(11, owner);
    if (row->anima > 0 && !perTarget) f_.effect(owner, owner, row->anima);
    return true;
}

void batLYSkillEngine::skillHurtByDps(int attacker, int target, double value) {
    // Uses the final attack with attribute buffs, unlike the plain record value the cast gives to
    // its buffs. An attack of 200 at 150 per cent makes a base of 300.
    skillIDContorlHurt(attacker, target, f_.fin(attacker, batAtt::dps) * value / 100);
}

// ---------------------------------------------------------------- pet skills

std::optional<int64_t> batLYSkillEngine::havePetSkill(int64_t petId, int kind) {
    if (petId <= 0) return std::nullopt;  // no pet store record has id 0
    const Value pet = batHeroPets().getPetTbMsg(petId);
    if (!pet.isTable()) return std::nullopt;
    const Value slots = pet.get(Value("skillMsg"));
    if (!slots.isTable()) return std::nullopt;
    for (int i = 1; i <= 6; ++i) {
        const Value slot = slots.get(Value(i));
        const int64_t id = slot.isTable() ? slot.get(Value("cfgID")).asInt(0) : 0;
        if (id <= 0) continue;
        const batPetSkillRow* row = cfg().petSkill(id);
        if (!row || row->nType != kind) continue;
        // A chance of 0 or less means that no draw is made and the skill opens every time.
        if (row->openRation > 0)
            return static_cast<double>(pf::random(1, 100, "havePetSkill")) <= row->openRation
                       ? std::optional<int64_t>(id)
                       : std::nullopt;
        return id;
    }
    return std::nullopt;
}

bool batLYSkillEngine::showPetSkillFactory(int unit, int kind, std::optional<int> other, Amount number) {
    const batRoleInfo* r = f_.rec(unit);
    if (!r || !r->isPet) return false;
    const std::optional<int64_t> id = havePetSkill(r->petID, kind);
    if (!id) return false;
    const batPetSkillRow* row = cfg().petSkill(*id);
    if (!row) return false;
    if (row->nControlType >= 1 && row->nControlType <= 3)
        petControl(static_cast<int>(row->nControlType), unit, other, *id);
    petKind(static_cast<int>(row->nType), unit, other, *id, number);
    return true;
}

void batLYSkillEngine::showPetSkillFactoryHero(int master, int kind, std::optional<int> other, Amount number) {
    if (master > 10) return;
    // A hero's pet stands at the hero's id plus 10, so hero 3 has unit 13. A pet without a master
    // index is passed over.
    const batRoleInfo* pet = f_.rec(10 + master);
    if (!pet || !pet->qbHeroBatIndex) return;
    showPetSkillFactory(10 + master, kind, other, number);
}

void batLYSkillEngine::showPetSkillFactoryByType(int unit, std::optional<int> other, int ctype) {
    const batRoleInfo* r = f_.rec(unit);
    if (!r || !r->isPet) return;
    // Each kind is looked up and drawn separately, so several skills may fire in one call.
    for (int64_t kind : cfg().petKindsOfControl(ctype)) showPetSkillFactory(unit, static_cast<int>(kind), other);
}

void batLYSkillEngine::petControl(int ctype, int pet, std::optional<int> other, int64_t skill) {
    const batPetSkillRow* row = cfg().petSkill(skill);
    const batRoleInfo* p = f_.rec(pet);
    if (!row || !p) return;
    if (ctype == 1) {
        if (row->skillBuf <= 0) return;
        // Ids above 2000 go to the pet's master. Lower ones need another unit and name the pet as
        // the source.
        if (row->skillBuf > 2000)
            toBojBuf(p->qbHeroBatIndex, static_cast<int>(row->skillBuf));
        else if (other)
            toBojBuf(*other, static_cast<int>(row->skillBuf), std::nullopt, std::nullopt, pet);
        f_.piaozi(pet, row->name, 5);
        return;
    }
    // Type 2 measures the master's lost health and type 3 the other unit's, but the bonus goes to
    // the pet in both cases. At 700 of 1000 that is three steps, so a baseValue1 of 5 gives 15.
    const batRoleInfo* who = ctype == 2 ? f_.rec(p->qbHeroBatIndex) : other ? f_.rec(*other) : nullptr;
    if (!who || who->att[batAtt::hp] <= 0) return;
    const double steps = batLYRules::lostSteps(who->att[batAtt::hp], who->curHp);
    toBojStatusBuf(pet, static_cast<int>(row->attID1), steps * row->baseValue1, 1, pet);
}

void batLYSkillEngine::petKind(int kind, int pet, std::optional<int> other, int64_t skill, Amount number) {
    const batPetSkillRow* row = cfg().petSkill(skill);
    const batRoleInfo* p = f_.rec(pet);
    if (!row || !p) return;
    const int master = p->qbHeroBatIndex;
    switch (kind) {
    case 24:
        toBojBuf(master, 2001);
        f_.piaozi(pet, "潜逃", 5);
        return;
    case 25:
        if (other) {
            const int target = *other;
            // The strike runs at the animation's hit moment, so the closure copies the two ids
            // instead of holding references or records. The engine must still exist then. Without
            // an open trial screen the attack does not take place.
            f_.petStrike(pet, target, [this, pet, target] { f_.attack(pet, target, std::nullopt, true, false); });
        }
        f_.piaozi(pet, row->name, 5);
        return;
    case 26:
        f_.piaozi(pet, row->name, 5);
        return;
    case 28:
        if (other) randomDebuffs(*other, 1, "skillIDContorlPet28");
        f_.piaozi(pet, row->name, 5);
        return;
    case 29:
        toBojBuf(master, static_cast<int>(pf::random(2003, maxBufID, "skillIDContorlPet29")), 1);
        f_.piaozi(pet, row->name, 5);
        return;
    case 30:
        addToBojStatusBuf(pet, batAtt::huixin, row->baseValue1, -1, 95001004);
        return;
    case 31:
        // The master is healed by the number plus baseValue1 per cent, rounded down: 101 with 20
        // gives 121.
        if (number) skillZiliaoRole(pet, master, std::floor(*number * (1 + row->baseValue1 / 100)));
        return;
    default:
        return;
    }
}
