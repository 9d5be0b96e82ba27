// The pet-skill body both the dungeon and the PvP engines run (batPetSkills), on a fight
// of the test's own that writes down every request the body makes of it.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "app/control/bat/batCfg.h"
#include "app/control/bat/batDefine.h"
#include "app/control/bat/batPetSkills.h"
#include "app/control/bat/batRoleInfo.h"
#include "platform/engine/Random.h"

namespace {

// Runs the pet-skill body against a fight that carries nothing out but writes each request down as
// a line of text, with random draws answered from a prepared list. The cases build skill rows, set
// the fight's slots and health, call one entry point and compare the whole log, so an extra,
// missing or reordered request fails. The row's name is built from its kind because it comes back
// in the captions, as in "caption 11 row28". Draws replaces the engine's random source while it
// lives, so a case keeps one at a time.
batPetSkillRow row(int64_t kind, double chance = 0) {
    batPetSkillRow r;
    r.name = "row" + std::to_string(kind);
    r.nType = kind;
    r.openRation = chance;
    return r;
}

// Hero 1 (health 1000) with its pet 11 (pet store id 501), and unit 1001 as the other.
struct LogFight final : batPetFight {
    std::map<int, batRoleInfo> units;
    // The two arrays go together by index. Id 0 is an empty slot, while an id with a null row is a
    // filled slot whose row cannot be found.
    SlotIds ids{};
    SlotRows rows{};
    bool acts = true, healsAtZero = false;
    // Counted apart from the log, so a test can tell that the slots were not even looked at.
    int slotReads = 0;
    std::vector<std::string> log;

    LogFight() {
        batRoleInfo& hero = units[1];
        hero.id = 1;
        hero.att[batAtt::hp] = 1000;
        hero.curHp = 1000;
        batRoleInfo& pet = units[11];
        pet.id = 11;
        pet.isPet = 1;
        pet.petID = 501;
        // This ties the pet to its owner, unit 1. Effects on the owner find their target through
        // it, and 0 means no owner.
        pet.qbHeroBatIndex = 1;
        batRoleInfo& other = units[1001];
        other.id = 1001;
        other.att[batAtt::hp] = 1000;
        other.curHp = 1000;
    }
    // Points into the fight's own map, so a test's later change to a unit shows through it. A unit
    // without a record gives null.
    const batRoleInfo* rec(int unit) override {
        auto it = units.find(unit);
        return it == units.end() ? nullptr : &it->second;
    }
    bool petActs(int) override { return acts; }
    // Hands out the same slots whichever pet is asked for; what each test checks is whether and
    // how they are used.
    void slots(const batRoleInfo*, int64_t, SlotIds& i, SlotRows& r) override {
        ++slotReads;
        i = ids;
        r = rows;
    }
    void rowMissing(int64_t petId, int64_t id) override {
        log.push_back("missing " + std::to_string(petId) + " " + std::to_string(id));
    }
    void giveBuf(int target, int buf, std::optional<int> source) override {
        // The source is written only when one is passed, so the log tells a marked buff from an
        // unmarked one.
        log.push_back("buf " + std::to_string(target) + " " + std::to_string(buf) +
                      (source ? " from " + std::to_string(*source) : ""));
    }
    void caption(int unit, const std::string& text) override { log.push_back("caption " + std::to_string(unit) + " " + text); }
    void setStatus(int unit, int key, double value, int count, int64_t source) override {
        // std::to_string prints a double with six decimals, which is why the expected lines read
        // 6.000000.
        log.push_back("set " + std::to_string(unit) + " " + std::to_string(key) + " " + std::to_string(value) + " " +
                      std::to_string(count) + " " + std::to_string(source));
    }
    void addStatus(int unit, int key, double value, int count, int64_t source) override {
        log.push_back("add " + std::to_string(unit) + " " + std::to_string(key) + " " + std::to_string(value) + " " +
                      std::to_string(count) + " " + std::to_string(source));
    }
    void heal(int healer, int target, double amount) override {
        log.push_back("heal " + std::to_string(healer) + " " + std::to_string(target) + " " + std::to_string(amount));
    }
    void strike(int pet, int other) override { log.push_back("strike " + std::to_string(pet) + " " + std::to_string(other)); }
    void refuse() override { log.push_back("refuse"); }
    // Lets a case choose how the fight treats a healing skill that gets no amount: skip it, or
    // heal by 0.
    bool healsWithoutAmount() const override { return healsAtZero; }
};

// Answers the draws from a list and keeps their caller names.
struct Draws {
    std::deque<int64_t> next;
    std::vector<std::string> callers;
    Draws() {
        // The lambda holds this object's address, so the object must stay where it is for as long
        // as the source is installed.
        pf::setRandomSource([this](int64_t m, int64_t, const char* caller) {
            callers.emplace_back(caller ? caller : "");
            // With the list used up, the draw answers with its first argument. A surplus draw
            // therefore does not stop the test, but it still shows in callers.
            if (next.empty()) return m;
            const int64_t v = next.front();
            next.pop_front();
            return v;
        });
    }
    // Takes the source out before the list it reads from is destroyed; a later draw would
    // otherwise use a dead object.
    ~Draws() { pf::setRandomSource(nullptr); }
};

TEST(PetSkills, TheLowestSlotOfTheKindDecidesWithOneDrawOfItsChance) {
    const batPetSkillRow k28 = row(28), k28at30 = row(28, 30), k29 = row(29);
    struct Case {
        const char* what;
        LogFight::SlotIds ids;
        LogFight::SlotRows rows;
        std::deque<int64_t> draws;
        std::optional<int64_t> found;
        size_t drawn;
        std::vector<std::string> log;
    };
    // The answer is the id in the slot, not its index. A failed draw ends the search: at 31
    // against 30 nothing is found, though slot id 8 would need no draw. An empty slot is passed
    // over silently, a filled one without a row is reported first.
    const Case cases[] = {
        {"no chance: the first slot of the kind, no draw", {0, 7, 8}, {nullptr, &k28, &k28}, {}, 7, 0, {}},
        {"another kind first: the later slot", {5, 7}, {&k29, &k28}, {}, 7, 0, {}},
        {"a chance of 30 met at 30", {7, 8}, {&k28at30, &k28}, {30}, 7, 1, {}},
        {"a chance of 30 missed at 31: no fallback to the later slot", {7, 8}, {&k28at30, &k28}, {31},
         std::nullopt, 1, {}},
        {"a filled slot without a row is reported and passed over", {6, 8}, {nullptr, &k28}, {}, 8, 0,
         {"missing 501 6"}},
        {"no slot of the kind", {5}, {&k29}, {}, std::nullopt, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogFight f;
        f.ids = c.ids;
        f.rows = c.rows;
        Draws d;
        d.next = c.draws;
        EXPECT_EQ(batPetSkills::find(f, f.rec(11), 501, 28), c.found);
        // Builds the expected list from the count: 0 stands for no draw at all, 1 for a single
        // draw under that caller name.
        EXPECT_EQ(d.callers, std::vector<std::string>(c.drawn, "havePetSkill"));
        EXPECT_EQ(f.log, c.log);
    }
}

TEST(PetSkills, AUnitThatIsNoActingPetReadsNoSlotAndDrawsNothing) {
    // The chance of 30 makes the row need a draw, so a unit wrongly let through would show up in
    // the callers as well as in the slot count.
    const batPetSkillRow k28at30 = row(28, 30);
    struct Case {
        const char* what;
        int unit;
        bool acts;
    };
    const Case cases[] = {{"a pet the fight leaves out", 11, false}, {"a hero", 1, true}, {"no record", 12, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogFight f;
        f.acts = c.acts;
        f.ids = {7};
        f.rows = {&k28at30};
        Draws d;
        EXPECT_FALSE(batPetSkills::show(f, 28, c.unit, 1001, 0));
        batPetSkills::showByType(f, 1, c.unit, 1001);
        EXPECT_EQ(f.slotReads, 0);
        EXPECT_TRUE(d.callers.empty());
        EXPECT_TRUE(f.log.empty());
    }
    // Heroes above 10, and a pet without an owner, ask their pet nothing.
    LogFight f;
    f.ids = {7};
    f.rows = {&k28at30};
    // Unit 21 becomes a complete pet of unit 11, so only the limit on hero numbers can stop the
    // second call. The copy has to come before unit 11 loses its owner.
    f.units[21] = f.units[11];
    f.units[21].qbHeroBatIndex = 11;
    f.units[11].qbHeroBatIndex = 0;
    // Unit 11 still exists with its pet id, but its owner is now 0, so hero 1 has no pet to ask.
    batPetSkills::showHero(f, 1, 1001);
    batPetSkills::showHero(f, 11, 1001);
    EXPECT_EQ(f.slotReads, 0);
}

TEST(PetSkills, ControlTypesGiveABuffOrAnAttributeBuffByLostHealth) {
    // Each row carries the attribute and its base value as well as a buff id, so the control type
    // alone decides which of them is used.
    auto control = [](int64_t type, int64_t buf) {
        batPetSkillRow r = row(0);
        r.nControlType = type;
        r.skillBuf = buf;
        r.attID1 = 4;
        r.baseValue1 = 3;
        return r;
    };
    struct Case {
        const char* what;
        batPetSkillRow row;
        double ownerHp, otherHp;
        std::vector<std::string> log;
    };
    // Types 2 and 3 put the attribute buff on the pet itself, whoever lost the health, and show no
    // caption. In type 3, 299 of 1000 lost is 29.9 per cent, three started tenths, times 3 = 9.
    const Case cases[] = {
        {"type 1, a buff id above 2000: the owner's, not marked", control(1, 2005), 1000, 1000,
         {"buf 1 2005", "caption 11 row0"}},
        {"type 1, a debuff id: the other unit's, marked as the pet's", control(1, 1003), 1000, 1000,
         {"buf 1001 1003 from 11", "caption 11 row0"}},
        {"type 1 without a buff: nothing", control(1, 0), 1000, 1000, {}},
        // 105 of 1000 lost: two started tenths, times 3.
        {"type 2: by the owner's lost health", control(2, 0), 895, 1000, {"set 11 4 6.000000 1 11"}},
        {"type 3: by the other unit's lost health", control(3, 0), 1000, 701, {"set 11 4 9.000000 1 11"}},
        {"another type: nothing", control(4, 2005), 1000, 1000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogFight f;
        // Only the current health changes; both maximums stay at 1000, so the loss is easy to read
        // off.
        f.units[1].curHp = c.ownerHp;
        f.units[1001].curHp = c.otherHp;
        batPetSkills::controlEffect(f, 11, 1001, c.row);
        EXPECT_EQ(f.log, c.log);
    }
    // A unit without maximum health gives no attribute buff.
    LogFight f;
    // The lost share is measured against the maximum, so a maximum of 0 has no share to work with
    // and must lead to no request.
    f.units[1].att[batAtt::hp] = 0;
    batPetSkills::controlEffect(f, 11, 1001, control(2, 0));
    EXPECT_TRUE(f.log.empty());
}

TEST(PetSkills, EachKindsEffectOnTheOwnerOrTheOtherUnit) {
    auto kind = [](int64_t k) {
        batPetSkillRow r = row(k);
        // Serves both kinds that use it: the critical chance given by 30, and the percentage added
        // to the heal by 31.
        r.baseValue1 = 20;
        return r;
    };
    struct Case {
        const char* what;
        int64_t kind;
        std::optional<double> amount;
        bool healsAtZero;
        std::deque<int64_t> draws;
        std::vector<std::string> callers;
        std::vector<std::string> log;
    };
    // The order inside each log counts: 24, 28 and 29 give the buff before the caption, 25 and 26
    // show the caption first. Kind 24 has a caption text of its own instead of the row's name. For
    // 31, 200 x 1.2 = 240. Kind 27 gets an amount and a fight that heals at zero, and still must
    // ask for nothing.
    const Case cases[] = {
        {"24: the owner flees (2001)", 24, {}, false, {}, {}, {"buf 1 2001", "caption 11 潜逃"}},
        {"25: the pet strikes the other unit", 25, {}, false, {}, {}, {"caption 11 row25", "strike 11 1001"}},
        {"26: the owner's buff is refused", 26, {}, false, {}, {}, {"caption 11 row26", "refuse"}},
        {"28: a drawn debuff 1001-1012 on the other unit", 28, {}, false, {1007}, {"skillIDContorlPet28"},
         {"buf 1001 1007", "caption 11 row28"}},
        {"29: a drawn buff 2003-2009 on the owner", 29, {}, false, {2004}, {"skillIDContorlPet29"},
         {"buf 1 2004", "caption 11 row29"}},
        {"30: critical chance raised for good", 30, {}, false, {}, {}, {"add 11 8 20.000000 -1 95001004"}},
        {"31: the owner healed by the amount and 20 % more", 31, 200, false, {}, {}, {"heal 11 1 240.000000"}},
        {"31 without an amount: nothing", 31, {}, false, {}, {}, {}},
        {"31 without an amount where it heals anyway: by 0", 31, {}, true, {}, {}, {"heal 11 1 0.000000"}},
        {"27 (acts in the attack itself): nothing here", 27, 200, true, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogFight f;
        f.healsAtZero = c.healsAtZero;
        Draws d;
        d.next = c.draws;
        // Called directly, without the slot search, so the only draws listed are those that pick
        // the buff for kinds 28 and 29.
        batPetSkills::kindEffect(f, 11, 1001, kind(c.kind), c.amount);
        EXPECT_EQ(d.callers, c.callers);
        EXPECT_EQ(f.log, c.log);
    }
}

}  // namespace
