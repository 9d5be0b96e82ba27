// The idle skill engine: the trial skill engine under the idle rules. The tables run each
// step twice, on a fight of the test's own, once under the trial's rules and once under the
// idle rules, and pin what each gives; the idle battle tests run the engine installed in the
// idle fight.
#include "GjEnv.h"
#include "app/control/batGJ/batGJSkillEngine.h"
#include "app/control/batLYSkill/SkillEnv.h"

using testsupport::ScriptedRandom;

namespace {

// These are inserts only, so the script of the trial fixture must have created the tables first.
// Hero 90000021 carries 19 as the second skill, which the immunity row needs, and the third column
// of petSkill_D is the kind that the pet tests ask for, here 25 and 26.
const char* kIdleSkillSql = R"sql(
INSERT INTO roleSkill_D VALUES
 (95001103, '冰心', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
 (95001302, '压制', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 0, 0);
INSERT INTO role_D VALUES
 (90000021, '庚', 95000101, 19, 95000104, 95000102, 0, 0),
 (90000022, '辛', 95001101, 95001103, 95001302, 95000104, 0, 0);
INSERT INTO petSkill_D VALUES (87000005, '扑击', 25, 0, 0, 0, 0, 0), (87000006, '净化', 26, 0, 0, 0, 0, 0);
)sql";

// Adds the idle rows to the configuration file at `db` and loads the battle rows.
void addIdleRows(const std::filesystem::path& db) {
    {
        // The connection lives only in this block, so it is gone before the configuration is read
        // again. A failed ASSERT leaves this helper alone; the calling SetUp goes on.
        pf::Database d;
        ASSERT_TRUE(d.openReadWrite(db.string(), false));
        ASSERT_TRUE(d.execScript(kIdleSkillSql));
    }
    g_cfgMsg->loadAllDb();
    // The battle rows are rebuilt after the reload, so that they are made from a configuration
    // that already holds the added rows.
    g_batCfg = std::make_unique<batCfg>();
}

// Gives the buff's value without its fraction, or "-" both when the unit has no record and when it
// lacks the buff.
std::string has(FakeFight& f, int id, int buf) {
    const batRoleInfo* r = f.rec(id);
    const batBufEntry* b = r ? r->buf(buf) : nullptr;
    return b ? std::to_string(static_cast<int64_t>(b->value)) : "-";
}
// Written as value x count, so "30x3" is 30 with a count of 3. A count of -1 is printed like any
// other; only a count of 0 reads as "-".
std::string st(batLYSkillEngine& e, int id, int key, int64_t source) {
    const auto [v, c] = e.getStatusBufByID(id, key, source);
    return c == 0 ? "-" : std::to_string(static_cast<int64_t>(v)) + "x" + std::to_string(c);
}
std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
    return s;
}
// Each entry reads id:amount with the fraction cut off. An empty list gives an empty string, which
// is why some expected texts end or begin with a bare space.
std::string hits(const std::vector<FakeFight::Hit>& v) {
    std::vector<std::string> out;
    for (const auto& h : v) out.push_back(std::to_string(h.id) + ":" + std::to_string(static_cast<int64_t>(h.amount)));
    return join(out);
}
std::string opt(std::optional<int> v) { return v ? std::to_string(*v) : "-"; }

class IdleSkillRules : public TrialSkillEnv {
  protected:
    void SetUp() override {
        TrialSkillEnv::SetUp();
        // The trial fixture goes first, because it provides the file and the tables that the idle
        // rows are added to.
        addIdleRows(root / "pkg" / "dbfile" / "game.db");
    }
    // setUp prepares the units and scripts the draws, and act runs one step and turns what can be
    // observed into text. The two strings are what that text must be under each rule set, so a row
    // documents one difference between them.
    struct Row {
        const char* what;
        std::function<void(FakeFight&, ScriptedRandom&)> setUp;
        std::function<std::string(batLYSkillEngine&, FakeFight&)> act;
        std::string trial, idle;
    };
    // Each row on a fresh fight under each rule set; the row's draws are scripted (an
    // unscripted draw fails it).
    void check(const std::vector<Row>& rows) {
        for (const Row& row : rows)
            for (bool idle : {false, true}) {
                // Fight, engine and script are new for each run, so the idle run cannot see buffs
                // or unused draws left by the trial run. The engine is given the fight on
                // construction, and the fight gets its pointer back afterwards because the two
                // call each other.
                FakeFight f;
                batLYSkillEngine e(f, idle ? batLYSkillRules::idle() : batLYSkillRules{});
                f.engine = &e;
                ScriptedRandom rnd;
                if (row.setUp) row.setUp(f, rnd);
                EXPECT_EQ(row.act(e, f), idle ? row.idle : row.trial) << row.what << (idle ? " (idle)" : " (trial)");
            }
    }
};

TEST_F(IdleSkillRules, TheCoreOfTheIdleEngine) {
    check({
        {"unit 115 is a pet to the idle engine: its monster skill is not looked up",
         [](FakeFight& f, ScriptedRandom&) { f.unit(115, 500, 18000001); },
         [](batLYSkillEngine& e, FakeFight&) { return opt(e.isHSkill(115, 5)); }, "0", "-"},
        {"an enemy with a hero's cfgID is a hero: it owns the hero's skill and its value",
         [](FakeFight& f, ScriptedRandom&) { f.unit(120, 500, 90000001); },
         [](batLYSkillEngine& e, FakeFight&) {
             // Prints the slot of the skill and then its value, with -1 standing for no answer.
             // The trial finds no slot for an enemy, yet still answers the value 0 and not an
             // empty one.
             return opt(e.isHSkill(120, 95000101)) + " " +
                    std::to_string(static_cast<int64_t>(e.mathSkillValue(120, 95000101, 1).value_or(-1)));
         },
         "- 0", "1 100"},
        {"an enemy casts (the trial: heroes only)",
         [](FakeFight& f, ScriptedRandom&) {
             f.unit(120, 500, 90000001);
             f.unit(1, 500);
         },
         [](batLYSkillEngine& e, FakeFight& f) {
             // The cast is printed as 1 or 0, followed by the attacks that reached the fight. In
             // the idle run unit 1 receives one attack of amount 0.
             const bool cast = e.skillFactory(95000101, 120, std::vector<int>{1});
             return std::to_string(cast) + " " + hits(f.attacks);
         },
         "0 ", "1 1:0"},
        {"resistance 50 from attribute buffs only: the draw 4000 resists",
         [](FakeFight& f, ScriptedRandom& r) {
             f.unit(1, 1000);
             // The resistance exists only as a bonus from attribute buffs, not on the record. 50
             // per cent of a scale of 10000 is 5000, so the draw of 4000 resists, while the trial
             // takes no notice of this source and lets the stun through.
             f.statusAtt[{1, batAtt::dikang}] = 50;
             r.then({4000});
         },
         [](batLYSkillEngine& e, FakeFight& f) {
             e.toBojBuf(1, 1001);
             return has(f, 1, 1001) + " " + join(f.floats);
         },
         "1 ", "- 【眩晕】抵抗"},
        {"owning skill 19 makes immune, shown as a resist",
         [](FakeFight& f, ScriptedRandom& r) {
             f.unit(1, 1000, 90000021);
             // 10000 is the top of the scale and could not resist by chance, so the resist seen in
             // the idle run must come from the owned skill.
             r.then({10000});
         },
         [](batLYSkillEngine& e, FakeFight& f) {
             e.toBojBuf(1, 1001);
             return has(f, 1, 1001) + " " + join(f.floats);
         },
         "1 ", "- 【眩晕】抵抗"},
        {"the shield aura guards an enemy receiving a debuff",
         [](FakeFight& f, ScriptedRandom& r) {
             f.unit(101, 1000);
             f.auraTb[-304] = 50;
             r.then({50});
         },
         [](batLYSkillEngine& e, FakeFight& f) {
             e.toBojBuf(101, 1002);
             // The debuff lands under both rule sets. Only the idle run puts a shield, buff 2004,
             // on the enemy beside it.
             return has(f, 101, 2004) + " " + has(f, 101, 1002);
         },
         "- 1", "50 1"},
        {"a pet's bleed acts",
         [](FakeFight& f, ScriptedRandom&) { f.unit(11, 1000).bufMsg.push_back({1002, 1, 2, 0}); },
         [](batLYSkillEngine& e, FakeFight& f) {
             e.openBufContorl(11, 1002);
             return hits(f.hurts);
         },
         "", "11:50"},
        {"a taunt refreshes no ranking",
         [](FakeFight& f, ScriptedRandom&) {
             // Unit 2 leads with a threat of 9. The taunt lifts unit 1 from 5 to that value under
             // both rule sets, and the second number printed, the count of ranking refreshes, is
             // what differs.
             f.unit(1, 1000).att[batAtt::baseCouhen] = 5;
             f.unit(2, 1000).att[batAtt::baseCouhen] = 9;
             f.threat[2] = 9;
         },
         [](batLYSkillEngine& e, FakeFight& f) {
             e.openBufContorl(1, 2002);
             return std::to_string(static_cast<int64_t>(f.rec(1)->att[batAtt::baseCouhen])) + " " +
                    std::to_string(f.ranks);
         },
         "9 1", "9 0"},
        {"the bonus of a before-attack skill is the record's final attribute",
         [this](FakeFight& f, ScriptedRandom&) {
             // The record and the hero store hold different values, 80 and 50, so the bonus at 100
             // per cent shows which of the two was read.
             f.unit(1, 1000, 90000001).att[4] = 80;
             heroes->heroAtt[90000001][4] = 50;
         },
         [](batLYSkillEngine& e, FakeFight&) {
             e.showSkill_15(1, 101, 95000101, 100, 1);
             return st(e, 1, 4, 95000101);
         },
         "50x-1", "80x-1"},
        {"95001101 on one target: the draw 3000 freezes at 30 per cent",
         [](FakeFight& f, ScriptedRandom& r) {
             f.unit(1, 1000, 90000022);
             f.unit(101, 1000);
             // 30 per cent is 3000 on the scale of 10000, and a draw equal to the chance still
             // freezes. The attack bonus of the same skill appears in both runs.
             r.then({3000});
         },
         [](batLYSkillEngine& e, FakeFight& f) {
             e.skillFactory(95001101, 1, std::vector<int>{101});
             return has(f, 101, 1008) + " " + st(e, 1, 10004, 95001101);
         },
         "- 100x1", "1 100x1"},
    });
}

// The handlers are called directly, past the checks of a cast. The arguments are the skill, the
// caster, an optional target, the skill's value and an optional damage amount.
TEST_F(IdleSkillRules, TheHandlersOfTheIdleEngine) {
    check({
        {"95000102 at 40 per cent: heal bonus, no armour",
         [](FakeFight& f, ScriptedRandom&) { f.unit(1, 1000, 90000001).curHp = 400; },
         [](batLYSkillEngine& e, FakeFight&) {
             // 400 of 1000 health is the 40 per cent of the title. Both effects are read, so the
             // idle run shows the heal bonus 26 present and the armour 10005 absent.
             e.runHandler(95000102, 1, std::nullopt, 20, std::nullopt);
             return st(e, 1, 26, 95000102) + " " + st(e, 1, 10005, 95000102);
         },
         "20x-1 20x-1", "20x-1 -"},
        {"95000104 at 31 per cent",
         [](FakeFight& f, ScriptedRandom&) { f.unit(1, 1000).curHp = 310; },
         [](batLYSkillEngine& e, FakeFight& f) {
             e.runHandler(95000104, 1, std::nullopt, 50, std::nullopt);
             // The damage to the caster and the attribute bonus are printed together, because
             // under the idle rules the skill gives both and under the trial's rules neither at
             // this health.
             return hits(f.hurts) + " " + st(e, 1, 4, 95000104);
         },
         " -", "1:15 7x1"},
        {"95000301 at full health with the talent: the caster is healed, no draw",
         [this](FakeFight& f, ScriptedRandom& r) {
             // Half of the caster's attribute 3, 50 per cent of 200, is the 100 healed. Target 2
             // lacks no health, so the idle run turns the healing to the caster, whereas the trial
             // heals the target.
             f.unit(1, 1000, 90000001).att[3] = 200;
             f.unit(2, 1000);
             heroes->talents[{90000003, 90000001}] = 100;
             // This draw is for the trial run; the idle run leaves it unused, and a scripted value
             // that is not drawn does not fail a row.
             r.then({100});
         },
         [](batLYSkillEngine& e, FakeFight& f) {
             e.runHandler(95000301, 1, 2, 50, std::nullopt);
             return hits(f.heals);
         },
         "2:100", "1:100"},
        {"95000302 of an enemy cleans its own side's debuffs",
         [](FakeFight& f, ScriptedRandom&) {
             // Both sides carry a debuff, so the result shows which side was cleaned: the trial
             // clears unit 1, while the idle rules go by the caster's own side and clear 102.
             f.unit(101, 1000);
             f.unit(102, 1000).bufMsg.push_back({1002, 1, 2, 0});
             f.unit(1, 1000).bufMsg.push_back({1003, 1, 2, 0});
         },
         [](batLYSkillEngine& e, FakeFight& f) {
             e.runHandler(95000302, 101, std::nullopt, 0, std::nullopt);
             return has(f, 1, 1003) + " " + has(f, 102, 1002);
         },
         "- 1", "1 -"},
        {"95000303 of a hero looks at 101 to 109 only",
         [](FakeFight& f, ScriptedRandom& r) {
             f.unit(1, 1000);
             f.unit(105, 1000);
             // Unit 150 has a buff that could be taken away but lies outside 101 to 109. The idle
             // run leaves it alone and puts the debuff 1002, the first scripted number, on unit
             // 105 instead.
             f.unit(150, 1000).bufMsg.push_back({2005, 1, 2, 0});
             r.then({1002, 1});
         },
         [](batLYSkillEngine& e, FakeFight& f) {
             e.runHandler(95000303, 1, std::nullopt, 0, std::nullopt);
             return has(f, 150, 2005) + " " + has(f, 105, 1002);
         },
         "- -", "1 1"},
        {"95000403 counts the debuffs of every unit below 100",
         [](FakeFight& f, ScriptedRandom&) {
             f.unit(1, 1000);
             // The debuff sits on unit 11, which is below 100 but only counts under the idle
             // rules; the trial finds none to count and gives no bonus.
             f.unit(11, 1000).bufMsg.push_back({1002, 1, 2, 0});
         },
         [](batLYSkillEngine& e, FakeFight&) {
             e.runHandler(95000403, 1, std::nullopt, 100, std::nullopt);
             return st(e, 1, 10004, 95000403);
         },
         "-", "1x1"},
        {"95000603 does nothing and draws nothing",
         [](FakeFight& f, ScriptedRandom& r) {
             f.unit(1, 1000);
             // The trial uses this draw, gives its bonus and ends one action. The idle handler
             // reaches neither the draw nor the effects.
             r.then({0});
         },
         [](batLYSkillEngine& e, FakeFight& f) {
             e.runHandler(95000603, 1, std::nullopt, 15, std::nullopt);
             return st(e, 1, 10004, 95000603) + " " + std::to_string(f.ended.size());
         },
         "15x1 1", "- 0"},
        {"95000902 with 3 steps lasts 3 actions",
         [](FakeFight& f, ScriptedRandom&) { f.unit(1, 1000).curHp = 750; },
         [](batLYSkillEngine& e, FakeFight&) {
             // Three steps of 10 make the bonus 30 in both runs. The idle rules also use the
             // number of steps as the duration, so it lasts 3 actions where the trial's lasts 1.
             e.runHandler(95000902, 1, std::nullopt, 10, std::nullopt);
             return st(e, 1, 10004, 95000902);
         },
         "30x1", "30x3"},
        {"95000904 of an enemy mourns its own side",
         [](FakeFight& f, ScriptedRandom&) {
             f.unit(101, 1000);
             // The dead unit is on the enemy caster's side. The idle rules judge the side from the
             // caster, so 101 gains the bonus, whereas the trial gives an enemy nothing.
             f.unit(102, 1000).status = ROLESTATUSS::death;
         },
         [](batLYSkillEngine& e, FakeFight&) {
             e.runHandler(95000904, 101, 102, 5, std::nullopt);
             return st(e, 101, 10004, 95000904);
         },
         "-", "5x-1"},
        {"95001102 shares damage of 8",
         [](FakeFight& f, ScriptedRandom&) {
             f.unit(1, 1000);
             f.unit(2, 1000);
         },
         [](batLYSkillEngine& e, FakeFight& f) {
             // The last argument is the damage taken. Of the 8, each of the two units gets 4 back
             // in the idle run.
             e.runHandler(95001102, 1, std::nullopt, 1, 8.0);
             return hits(f.heals);
         },
         "", "1:4 2:4"},
        {"95001302: one draw of 10 raises the attack, nobody loses an action",
         [](FakeFight& f, ScriptedRandom& r) {
             f.unit(1, 1000);
             f.unit(101, 1000);
             // Two values are scripted because one script serves both rule sets; the idle run
             // settles everything with the first, and its count of ended actions stays 0.
             r.then({10, 10});
         },
         [](batLYSkillEngine& e, FakeFight& f) {
             e.runHandler(95001302, 1, 101, 15, std::nullopt);
             return st(e, 1, 10004, 95001302) + " " + std::to_string(f.ended.size());
         },
         "- 1", "15x1 0"},
        {"95001303 reads the agility of the record",
         [this](FakeFight& f, ScriptedRandom&) {
             // 50 per cent of the record's 40 is 20, and of the hero store's 20 is 10, so the
             // result tells the source.
             f.unit(1, 1000, 90000001).att[2] = 40;
             heroes->heroAtt[90000001][2] = 20;
         },
         [](batLYSkillEngine& e, FakeFight&) {
             e.runHandler(95001303, 1, std::nullopt, 50, std::nullopt);
             return st(e, 1, 4, 95001303);
         },
         "10x1", "20x1"},
        {"95001503 has no handler",
         [](FakeFight& f, ScriptedRandom&) { f.unit(1, 1000); },
         [](batLYSkillEngine& e, FakeFight&) {
             // runHandler answers whether a handler exists for the skill, so 0 means that nothing
             // was run.
             return std::to_string(e.runHandler(95001503, 1, std::nullopt, 50, std::nullopt));
         },
         "1", "0"},
        {"an attribute hit that is dodged still answers its base",
         [this](FakeFight& f, ScriptedRandom&) {
             f.unit(1, 1000, 90000001).att[4] = 80;
             heroes->heroAtt[90000001][4] = 50;
             // Every hit is dodged, yet the idle engine answers 50 per cent of the record's 80,
             // that is 40. Callers must therefore not read a value above zero as a hit that
             // landed.
             f.dodgeAll = true;
         },
         [](batLYSkillEngine& e, FakeFight&) {
             return std::to_string(static_cast<int64_t>(e.skillIDContorlAttHurt(1, 101, 4, 50).value_or(-1)));
         },
         "0", "40"},
        {"the enemy side without an ordering is listed at random (4)",
         [](FakeFight& f, ScriptedRandom& r) {
             f.unit(1, 1000);
             f.unit(101, 1000);
             r.then({100});
         },
         [](batLYSkillEngine& e, FakeFight& f) {
             // No ordering is passed, so the engine picks its own default; the fight notes each
             // ordering it is asked for, and the last one is compared.
             e.mathSkillToObj(std::nullopt, 1, 1);
             return std::to_string(f.sortsAsked.back());
         },
         "1", "4"},
    });
}

// The engine installed in the idle battle: the idle records, controller and window.
class IdleSkillBattle : public GjEnv {
  protected:
    void SetUp() override {
        // The order matters: the idle fixture creates the database file, the trial script creates
        // the skill tables, and only then can the idle rows be inserted.
        GjEnv::SetUp();
        {
            pf::Database d;
            ASSERT_TRUE(d.openReadWrite((root / "pkg" / "dbfile" / "game.db").string(), false));
            ASSERT_TRUE(d.execScript(kTrialSkillSql));
        }
        addIdleRows(root / "pkg" / "dbfile" / "game.db");
        heroes = std::make_shared<TrialHeroPets>();
        // The object stays reachable through the member, so pets that a test adds after SetUp are
        // seen by the engine.
        setBatHeroPetValues(heroes);
    }
    batLYSkillEngine& engine() {
        batLYSkillEngine* e = batGJEngine();
        EXPECT_NE(e, nullptr);
        return *e;
    }
    // A pet of the pet store with the pet skill given.
    void petStore(int64_t petId, int64_t skill) {
        // Builds the nesting the engine reads: pet, skillMsg, slot 1, cfgID. Slots are counted
        // from 1.
        Value slots = Value::table();
        Value slot = Value::table();
        slot.set("cfgID", Value(skill));
        slots.set(1, slot);
        Value pet = Value::table();
        pet.set("skillMsg", slots);
        heroes->pets[petId] = pet;
    }
    gjRole& unit(int id, int64_t cfg = 0) {
        gjRole r;
        r.id = id;
        r.setCfgID(cfg);
        r.att[batAtt::hp] = 1000;
        r.curHp = 1000;
        // The reference leads to the stored record, not to the local copy, so a test can still
        // change fields such as zzID1 after the unit has entered.
        return *g_batTbMsgGJ->setBatInfo(r, true);
    }
    std::shared_ptr<TrialHeroPets> heroes;
};

TEST_F(IdleSkillBattle, PetSkillsInTheIdleBattle) {
    petStore(5, 87000002);  // kind 27, always
    petStore(6, 87000005);  // kind 25
    petStore(7, 87000006);  // kind 26
    // draws is the number of random values the row must use up, so a skill that draws without a
    // visible effect is noticed too.
    struct Row {
        const char* what;
        std::function<std::string()> act;
        std::string want;
        size_t draws;
    };
    const Row rows[] = {
        {"the idle pet record carries no pet store id: kind 27 finds nothing",
         [&] {
             // petID keeps its default here, so there is no way from the battle record to the pet
             // store and its skills.
             pet(1, {}, 1);
             return std::to_string(engine().showPetSkillFactory(11, 27));
         },
         "0", 0},
        {"with a pet store id kind 27 would go off",
         [&] {
             pet(1, {}, 1).petID = 5;
             return std::to_string(engine().showPetSkillFactory(11, 27));
         },
         "1", 0},
        {"control type 2 of an absent pet walks its rows and fires nothing",
         [&] {
             engine().showPetSkillFactoryByType(13, std::nullopt, 2);
             return join(view->floats);
         },
         "", 0},
        {"kind 25 of a struck hero's pet: only its name floats, no strike lands",
         [&] {
             unit(1);
             gjRole& p = pet(1, {}, 1);
             p.petID = 6;
             // qbHeroBatIndex ties the pet to the hero in battle slot 1; through it a blow on hero
             // 1 finds pet 11.
             p.qbHeroBatIndex = 1;
             unit(101);
             engine().showPetSkillFactoryHero(1, 25, 101);
             // The enemy's health is read after the skill's name has floated, and it is still the
             // full 1000.
             return join(view->floats) + " " + std::to_string(static_cast<int64_t>(g_batTbMsgGJ->getBatInfo(101)->curHp));
         },
         "11:扑击/5 1000", 0},
        {"kind 26 goes off for a hero's pet, never for an enemy",
         [&] {
             unit(1);
             gjRole& p = pet(1, {}, 1);
             p.petID = 7;
             p.qbHeroBatIndex = 1;
             unit(101);
             // The same debuff goes to the enemy first and then to the hero. Each makes one resist
             // draw, hence two in all, but only the hero has a pet that answers, so one name
             // floats.
             engine().toBojBuf(101, 1001);
             engine().toBojBuf(1, 1001);
             return join(view->floats);
         },
         "11:净化/5", 2},
    };
    for (const Row& row : rows) {
        // The lambdas add their own units, so the records of the previous row must go first; a pet
        // left over with a store id would change the next result.
        g_batTbMsgGJ->delBatInfo(0, true);
        view->floats.clear();
        ScriptedRandom rnd;
        // 10000 is the highest draw, so neither debuff is resisted. Rows that make no draw leave
        // both values unused.
        rnd.then({10000, 10000});  // resist draws, where a row has them
        EXPECT_EQ(row.act(), row.want) << row.what;
        EXPECT_EQ(rnd.draws().size(), row.draws) << row.what;
    }
}

TEST_F(IdleSkillBattle, TheEngineReadsTheIdleRecords) {
    // 95009003 in slot 3 of hero 90000013 needs class change 7, which the record carries.
    unit(120, 90000013).zzID1 = 7;
    ScriptedRandom rnd;
    rnd.then({3000, 3000});
    // The answer is the slot, 3, and not a plain yes. The same question after zzID1 is cleared
    // gives no slot, so the requirement is read from the record at each call.
    EXPECT_EQ(engine().isHSkill(120, 95009003), 3);
    g_batTbMsgGJ->getBatInfo(120)->zzID1 = 0;
    EXPECT_EQ(engine().isHSkill(120, 95009003), std::nullopt) << "no class change on the record";
    // Idle records carry no skill levels: level 1, the base value.
    unit(121, 90000001);
    EXPECT_EQ(g_batTbMsgGJ->getHeroSKillLev(121, 1), 1);
    EXPECT_EQ(engine().mathSkillValue(121, 95000101, 1), 100);
}

TEST_F(IdleSkillBattle, AnIdleFightLeavesEveryBuffEmptyAndDrawsAsWithoutSkills) {
    // Pets with a hero's skills by their cfgID, one of them at full skill chance; waves of
    // enemies without cfgID. The engine answers nothing and draws nothing of its own.
    auto run = [&](bool withEngine) {
        // The two runs differ only in whether the hooks are installed, so any difference in the
        // log comes from the engine. The run with the engine comes last.
        if (withEngine)
            installBatGJSkillEngine();
        else
            g_batRoleSkillContorlGJ->setHooks(nullptr);
        g_batTbMsgGJ->delBatInfo(0, true);
        place(3, 3);
        // Both pets carry the cfgID of a hero who owns skills, and the one in slot 6 also has full
        // skill chance, which gives the engine its best occasions to act.
        pet(1, {{batAtt::dps, 2}, {batAtt::jingzhun, 50}}, 0.5).setCfgID(90000001);
        pet(6, {{batAtt::dps, 2}, {batAtt::skillRation, 100}}, 0.7).setCfgID(90000001);
        std::vector<std::string> log;
        // Both runs start from the same seed. One additional draw by the engine would shift all
        // later numbers, so the logs would part at that point.
        uint64_t x = 12345;
        pf::setRandomSource([&](int64_t m, int64_t n, const char* c) {
            x = x * 6364136223846793005ULL + 1442695040888963407ULL;
            // The high bits are reduced to the range from m to n, both included; n must not be
            // below m, or the modulus could become zero.
            const int64_t v = m + static_cast<int64_t>((x >> 33) % static_cast<uint64_t>(n - m + 1));
            log.push_back(std::string(c ? c : "") + "=" + std::to_string(v));
            return v;
        });
        auto& c = *g_batContorlGJ;
        c.batStatus = gameStatus::batIng;
        c.showEnemyNext();
        c.gameContorlFrame();
        const uint64_t before = c.actions();
        step(200);
        // 200 ticks are 10 s, enough for about 20 actions at 0.5 s and 14 at 0.7 s. The bound
        // makes sure that a real fight took place, since an idle one would leave the buffs empty
        // too.
        EXPECT_GT(c.actions() - before, 20u);
        // The source refers to the local variables of this run, so it must be detached before they
        // go out of scope.
        pf::setRandomSource(nullptr);
        for (const auto& [id, r] : g_batTbMsgGJ->getFbRoleMsg()) {
            EXPECT_TRUE(r.bufMsg.empty()) << id;
            EXPECT_TRUE(r.statusMsg.empty()) << id;
        }
        return log;
    };
    const std::vector<std::string> without = run(false);
    const std::vector<std::string> with = run(true);
    // Without this check two empty logs would count as equal and prove nothing.
    ASSERT_FALSE(without.empty());
    EXPECT_EQ(with, without);
}

}  // namespace
