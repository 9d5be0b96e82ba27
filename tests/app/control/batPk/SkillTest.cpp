// The skill and buff engine of a player-versus-player fight: buffs (resistance, immunity,
// the curse, ticks and expiry, stun clearing, sneak and taunt), dispatch (ownership with its
// draw, every-unit points, the aura point, effects), hero handlers, pet skills, and the
// silent simulation with its hand-over; the live fight and the simulation agree on one seed.
#include "PkEnv.h"

#include "app/control/bat/batHeroPetValues.h"
#include "app/control/batPk/batSkillEnginePK.h"
#include "support/ScriptedRandom.h"

namespace {

// Heroes and skills of these tests. A skill's handler is found by its id; rows give the
// trigger point (statuaType), the chance (isRation) and the rest.
const char* const kSkillSql = R"sql(
DROP TABLE role_D;
CREATE TABLE role_D (key INTEGER, name TEXT, skill1 INTEGER, skill2 INTEGER, skill3 INTEGER,
  skill4 INTEGER, zuanzhi1 INTEGER, zuanzhi2 INTEGER);
INSERT INTO role_D VALUES
  (90000050, 'plain', 0, 0, 0, 0, 0, 0),
  (90000010, 'stacker', 0, 95001002, 0, 95001204, 0, 0),
  (90000009, 'keeper', 0, 0, 95000903, 0, 0, 0),
  (90000019, 'immune', 0, 19, 0, 0, 0, 0),
  (90000031, 'changer', 0, 95003102, 95003103, 95003104, 3, 5),
  (90000040, 'ward', 0, 95004002, 0, 0, 0, 0),
  (90000041, 'watcher', 0, 95000202, 0, 0, 0, 0),
  (90000042, 'aura', 0, 95001303, 0, 0, 0, 0),
  (90000043, 'caster3', 95004301, 0, 0, 0, 0, 0),
  (90000044, 'caster0', 95004401, 0, 0, 0, 0, 0),
  (90000015, 'reviver', 95001501, 95001502, 95001503, 95001504, 0, 0),
  (90000013, 'breaker', 0, 95001302, 95001304, 0, 0, 0),
  (90000014, 'splitter', 0, 95001401, 0, 0, 0, 0),
  (90000012, 'guard', 0, 95001204, 0, 0, 0, 0);
DROP TABLE roleSkill_D;
CREATE TABLE roleSkill_D (key INTEGER, name TEXT, nameJian TEXT, nTypeStr TEXT, statuaType INTEGER,
  isRation INTEGER, bDikang INTEGER, Piaozi INTEGER, attID INTEGER, attHurtID INTEGER, rationBuf REAL,
  rationBufID INTEGER, effctSkill INTEGER, attckObjType INTEGER, attckNum INTEGER, playerType INTEGER,
  baseValue REAL, addValue REAL, maxCount INTEGER);
INSERT INTO roleSkill_D VALUES
  (1001, '眩晕', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1),
  (1002, '流血', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 9002, 0, 0, 0, 0, 0, 2),
  (1003, '混乱', '', '', 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1),
  (1005, '封印', '', '', 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2),
  (1007, '虚弱', '', '', 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2),
  (1009, '诅咒', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2),
  (2005, '攻击', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2),
  (2007, '无敌', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1),
  (19, '免疫', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (95001002, '叠攻', '', '', 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0),
  (95001204, '叠甲', '', '', 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0),
  (95000903, '不屈', '', '', 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 0, 0),
  (95003102, '转二', '', '', 12, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (95003103, '转三', '', '', 12, 50, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (95003104, '转四', '', '', 12, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (95004002, '预警', '', '', 9, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (95000202, '观战', '', '', 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0),
  (95001303, '光环', '', '', 10, 0, 0, 0, -1104, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0),
  (95004301, '群星', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 7001, 1, -1, 0, 0, 0, 0),
  (95004401, '点星', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 7002, 1, -1, 0, 0, 0, 0),
  (95001501, '反击', '', '', 0, 0, 0, 0, 0, 4, 0, 0, 0, 1, 1, 0, 100, 0, 0),
  (95001502, '反制', '', '', 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0),
  (95001503, '复苏', '', '', 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 0, 0),
  (95001504, '自愈', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0),
  (95001302, '断行', '', '', 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0);
CREATE TABLE att_D (key INTEGER, name TEXT, maxCount INTEGER);
INSERT INTO att_D VALUES (4, '攻击', 1), (5, '护甲', 1), (7, '闪避', 1), (8, '暴击', 1), (10004, '攻击%', 1);
CREATE TABLE animaEffct_D (key INTEGER, name TEXT, startType INTEGER);
INSERT INTO animaEffct_D VALUES (7001, 'wide', 3), (7002, 'each', 0), (9002, 'bleed', 0);
CREATE TABLE petSkill_D (key INTEGER, name TEXT, nType INTEGER, nControlType INTEGER, openRation REAL,
  skillBuf INTEGER, baseValue1 REAL, attID1 INTEGER);
INSERT INTO petSkill_D VALUES (801, '撕咬', 28, 1, 1, 0, 0, 0), (802, '撕咬', 28, 1, 0, 0, 0, 0),
  (803, '撕咬', 28, 1, 0, 0, 0, 0), (804, '吸血', 31, 0, 0, 0, 20, 0), (805, '潜逃', 24, 0, 0, 0, 0, 0);
CREATE TABLE shenqi_D (key INTEGER, value2 REAL);
INSERT INTO shenqi_D VALUES (12, 20), (13, 30), (14, 40);
CREATE TABLE enemy_D (key INTEGER, name TEXT, skillID INTEGER);
INSERT INTO enemy_D VALUES (5001, 'm1', 28), (5002, 'm2', 29);
CREATE TABLE enemySkill_D (key INTEGER, name TEXT, skillType INTEGER, statuaType INTEGER, value REAL,
  attckObjType INTEGER, attckNum INTEGER, dpsHurt REAL, bufID INTEGER, isRandom INTEGER);
INSERT INTO enemySkill_D VALUES (28, 'roar', 1, 0, 0, 1, -1, 0, 2005, -30),
  (29, 'jab', 1, 0, 0, 1, 1, 100, 2005, 0);
)sql";

// The player's pet store as the battle reads it.
struct PetStore : batNoHeroPetValues {
    // Pet id to its skill ids in slot order; the vector's index 0 is slot 1. Tests fill it after
    // the set-up, as the engine reads it at each question.
    std::map<int64_t, std::vector<int64_t>> slots;
    Value getPetTbMsg(int64_t petId) const override {
        auto it = slots.find(petId);
        // A pet that is not listed gives nil, whereas one listed with no skills gives a record
        // with an empty skillMsg.
        if (it == slots.end()) return Value();
        Value msg = Value::table();
        // Slots are numbered from 1 in the message: {801, 802} becomes 1 -> 801 and 2 -> 802.
        for (size_t i = 0; i < it->second.size(); ++i)
            msg.set(Value(static_cast<int64_t>(i + 1)), Value::object({{"cfgID", it->second[i]}}));
        return Value::object({{"id", petId}, {"skillMsg", msg}});
    }
};

// A bridge that counts the engine's screen calls on top of the stepped one.
struct CountingBridge : PkBridge {
    // Kept apart from `calls`, which holds animations and screen openings, so a test can require
    // silence of one kind while the other goes on.
    std::vector<std::string> engine;
    void setWndbufList(int unit) override { engine.push_back("bufList " + std::to_string(unit)); }
    void createHurtPiaozi(int unit, const Value& text, int style, bool) override {
        engine.push_back("float " + std::to_string(unit) + " " + text.toString() + " " + std::to_string(style));
    }
    void showSkillEffctItem(int caster, int target, int effect) override {
        engine.push_back("effect " + std::to_string(caster) + " " + std::to_string(target) + " " +
                         std::to_string(effect));
    }
    // Only the `skill` field of the detail is kept, which is enough to tell entries apart: "text
    // 11 1 1005" is kind 11, unit 1, buff 1005.
    void addTbTextMSg(int kind, int unit, const Value& detail, const Value&, int, const std::string&) override {
        engine.push_back("text " + std::to_string(kind) + " " + std::to_string(unit) + " " +
                         detail.get(Value("skill")).toString());
    }
    void showEndWnd(int outcome) override { engine.push_back("showEndWnd " + std::to_string(outcome)); }
    // Matches by prefix, so the end of the prefix matters: "effect 1 " with its blank is caster 1
    // alone, while "effect 2 10" takes in targets 101, 102 and 103.
    size_t count(const std::string& prefix) const {
        return static_cast<size_t>(std::count_if(engine.begin(), engine.end(),
                                                 [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
};

// Runs the real skill engines in place of the fixture's counting hooks, on a configuration whose
// rows are cut down to one behaviour each. Most tests call the engine directly with the fights
// marked as ended, so that nothing but the call under test draws or acts.
class PkSkill : public PkEnv {
  protected:
    // Run after the fixture's own statements and before the modules load; it therefore drops
    // role_D and roleSkill_D first and creates them anew with the columns the engine needs.
    std::string extraSql() const override { return kSkillSql; }
    void SetUp() override {
        PkEnv::SetUp();
        // Artifact values are read from this module's table, and the fixture does not load it.
        ASSERT_EQ(pf::loadModule("app.gData.tbMsg.shenqiMsg"), pf::LoadResult::Loaded);
        counting = std::make_shared<CountingBridge>();
        counting->attach();
        // The opening handler is copied from the fixture's bridge before `bridge` is pointed at
        // the new one; without it openScreen would no longer start a fight.
        counting->onOpen = bridge->onOpen;
        stepped = bridge;  // its clock stays attached
        bridge = counting;
        setBatPkWndBridge(counting);
        // Replaces the PkHooks installed by the fixture. live() and sim() cast without a check, so
        // neither may be called before this line.
        installBatSkillEnginePK();
        pets = std::make_shared<PetStore>();
        setBatHeroPetValues(pets);
        // Handlers that end an action must not start a fight of their own here.
        g_batContorlPK->batStatus = gameStatus::isEnd;
        // The simulation has a controller of its own, which needs the same mark as the live one.
        g_batContorlMnPK->batStatus = gameStatus::isEnd;
    }
    void TearDown() override {
        // The pet values are set globally, so they are taken out here, before the next test could
        // read this one's store.
        setBatHeroPetValues(nullptr);
        PkEnv::TearDown();
    }
    batSkillEnginePK& live() { return static_cast<batSkillEnginePK&>(g_batRoleSkillContorlPK->hooks()); }
    // A second engine object, but over the same unit records as the live one: a buff placed by one
    // is seen and removed by the other.
    batSkillEnginePK& sim() { return static_cast<batSkillEnginePK&>(g_batRoleSkillContorlMnPK->hooks()); }
    // Seeds the generator with the first seed for which `probe` (drawing as the code under
    // test will) holds, and clears the trace.
    int64_t seedWhere(const std::function<bool()>& probe) {
        // The probe uses up draws, so the generator is seeded again once it holds, and the code
        // under test then gets the very values the probe saw. The probe must ask for the same
        // range as the first draw of that code.
        for (int64_t s = 1; s < 100000; ++s) {
            pf::seed(static_cast<uint64_t>(s));
            if (!probe()) continue;
            pf::seed(static_cast<uint64_t>(s));
            trace.clear();
            return s;
        }
        ADD_FAILURE() << "no seed";
        return 0;
    }
    size_t draws(const std::string& caller) const {
        // The caller's name must match in full: "mathSkillToObj" does not count the draws of
        // "mathSkillToObj.95001304".
        return static_cast<size_t>(std::count_if(trace.begin(), trace.end(),
                                                 [&](const auto& t) { return std::get<3>(t) == caller; }));
    }
    size_t firstDraw(const std::string& caller) const {
        for (size_t i = 0; i < trace.size(); ++i)
            if (std::get<3>(trace[i]) == caller) return i;
        // A caller that made no draw gets the trace's length, which places it after every real
        // draw in a comparison.
        return trace.size();
    }
    void hero(int id, int64_t cfg, double hp = 1000, std::map<int, double> more = {}) {
        // Speed falls with the slot, equally on both sides: units 1 and 101 have 99, units 2 and
        // 102 have 98. Entries of `more` are laid over the plain attributes afterwards, so they
        // win.
        auto a = plain(hp, 50, 100 - id % 100);
        for (const auto& [k, v] : more) a[k] = v;
        build(id, cfg, a);
    }
    // Writes the pet's record directly, without its hero having been sent with one. The owner
    // follows from the id: 12 belongs to 2 and 112 to 102, and that hero must be built separately
    // when a skill acts on it.
    void pet(int id, int64_t petId) {
        batRoleInfo p;
        p.id = id;
        p.isPet = 1;
        p.petID = petId;
        p.qbHeroBatIndex = id - 10;
        p.att[6] = 100;
        p.curHp = 100;
        g_batTbMsgPK->setBatInfo(p);
    }
    // The value alone, read through the live engine; 0 when the unit holds nothing under that key
    // from that skill.
    double status(int id, int key, int64_t source) {
        return live().getStatusBufByID(id, key, source).first;
    }

    std::shared_ptr<CountingBridge> counting;
    // Holds on to the fixture's first bridge after `bridge` has been pointed elsewhere; otherwise
    // its last owner would be gone.
    std::shared_ptr<PkBridge> stepped;
    std::shared_ptr<PetStore> pets;
};

}  // namespace

// ---------------------------------------------------------------- buffs

TEST_F(PkSkill, ResistanceAtOneHundredAlwaysResistsAfterTriggerNineAndZeroNever) {
    // Attribute 11 is the resistance. Unit 1 has 100 and unit 2 none, so the outcome must be the
    // same for each of the thirty seeds.
    hero(1, 90000050, 1000, {{11, 100}});
    hero(2, 90000050);
    hero(101, 90000040);  // a trigger-9 skill with a chance of 50
    for (int64_t s = 1; s <= 30; ++s) {
        pf::seed(static_cast<uint64_t>(s));
        trace.clear();
        live().toBojBuf(1, 1005);
        live().toBojBuf(2, 1005);
        // Every unit's trigger-9 skill draws before the resistance draw, in both cases.
        ASSERT_EQ(draws("mathRandomOpen"), 2u);
        ASSERT_LT(firstDraw("mathRandomOpen"), firstDraw("toBojBuf.dikang"));
        EXPECT_EQ(unit(1).buf(1005), nullptr);
        ASSERT_NE(unit(2).buf(1005), nullptr);
        // Unit 2 took the buff; left in place, it would make the next round pass without a fresh
        // application.
        g_batRoleSkillContorlPK->hooks().cleanRoleBuf(2, 1005);
    }
    EXPECT_GE(counting->count("float 1 【封印】抵抗 5"), 30u);
}

// Skill 19 in a slot is what makes the hero immune. It covers only buffs marked with bDikang 1:
// 1007 is turned away and logged as -2 in place of the buff's id, while 1001, with bDikang 0,
// lands.
TEST_F(PkSkill, AnImmuneUnitTakesNoResistibleDebuffButTakesOthers) {
    hero(1, 90000019);
    live().toBojBuf(1, 1007);
    EXPECT_EQ(unit(1).buf(1007), nullptr);
    EXPECT_EQ(counting->engine.back(), "text 11 1 -2");
    live().toBojBuf(1, 1001);  // not resistible
    EXPECT_NE(unit(1).buf(1001), nullptr);
}

TEST_F(PkSkill, TheCurseKeepsHeldEntriesAndAReapplicationIsSilent) {
    hero(1, 90000050);
    live().toBojBuf(1, 1005, std::nullopt, 2);
    EXPECT_EQ(counting->count("bufList 1"), 1u);
    // Applied again without the curse: replaced, but neither announced nor redrawn.
    live().toBojBuf(1, 1005, 3.0, 5);
    EXPECT_EQ(unit(1).buf(1005)->count, 5);
    EXPECT_EQ(unit(1).buf(1005)->value, 3.0);
    EXPECT_EQ(counting->count("bufList 1"), 1u);
    // The battle log still gets an entry each time; what stays silent on the second application is
    // the redraw of the buff list.
    EXPECT_EQ(counting->count("text 11 1 1005"), 2u);
    live().toBojBuf(1, 1009);
    // Under curse 1009 a buff already held cannot be replaced, so the count stays 5 and does not
    // drop to 1. This guards both ways: a longer entry would not get in either.
    live().toBojBuf(1, 1005, 9.0, 1);
    EXPECT_EQ(unit(1).buf(1005)->count, 5);
    live().toBojBuf(1, 1007);  // new ids still land
    EXPECT_NE(unit(1).buf(1007), nullptr);
}

// Both buffs start with count 2 but end differently. The bleeding takes 5 % of the current health,
// rounded down, at three action ends, the last as it expires; the curse is gone at the second end
// and strikes only then.
TEST_F(PkSkill, ABleedingOfTwoTicksThreeTimesAndACurseTakesEightPerCentWhenItRunsOut) {
    hero(1, 90000050, 1000);
    hero(2, 90000050, 1000);
    live().toBojBuf(1, 1002);
    live().toBojBuf(2, 1009);
    for (int end = 0; end < 3; ++end) {
        // Ends an action of each unit by hand. The fight is marked as ended, so no next action
        // begins and only the countdown is seen.
        g_batContorlPK->gameContorlOneEnd(1, true);
        g_batContorlPK->gameContorlOneEnd(2, true);
    }
    // 1000 - 50 = 950 - 47 = 903 | 903 - 45 = 858, then it has run out.
    EXPECT_EQ(unit(1).curHp, 858);
    EXPECT_EQ(counting->count("effect 1 1 9002"), 3u);
    // The curse of count 2 runs out at the second action end: floor(1000 x 0.08).
    EXPECT_EQ(unit(2).curHp, 920);
    EXPECT_EQ(unit(2).buf(1009), nullptr);
}

TEST_F(PkSkill, AStunClearsTheAttackStackAndTheDodgeStackUnlessTheTalentSparesIt) {
    // Artifact 90000012 at level 5 gives 5 x 20 = 100: a draw 0-100 below it spares.
    for (const int level : {0, 5}) {
        // The artifact belongs to the unit's record, so the unit is built anew for each level;
        // this also removes the stacks of the pass before.
        g_batTbMsgPK->cleanAll();
        Value sq = Value::table();
        sq.set(Value(int64_t{90000012}), Value(level));
        g_batTbMsgPK->mathRoleAttInfo(90000012, atts(plain(1000, 50, 10)), 1, Value(), sq, true, 1001);
        for (int i = 0; i < 3; ++i) {
            // Three stacks each: the attack reaches 3 x 10 = 30, and the armour (5) and dodge (7)
            // that 95001204 raises together reach 3 x 4 = 12.
            live().runHandler(95001002, 1, 0, 10, std::nullopt);
            live().runHandler(95001204, 1, 0, 4, std::nullopt);
        }
        // The range includes 100 itself, which is not below 100, so even level 5 could lose the
        // stack on one draw in 101. The seed is chosen to avoid that one.
        seedWhere([] { return pf::random(0, 100) < 100; });
        live().toBojBuf(1, 1001);
        EXPECT_EQ(status(1, 10004, 95001002), 0) << "always removed";
        EXPECT_EQ(status(1, 5, 95001204), 12) << "the armour stack is never touched";
        EXPECT_EQ(status(1, 7, 95001204), level ? 12 : 0);
        // Without the artifact no draw is made at all; the generator must stand where it would if
        // the talent did not exist.
        EXPECT_EQ(draws("toBojBuf.talent90000012"), level ? 1u : 0u);
    }
    // The simulation removes all three, with no talent draw.
    for (int i = 0; i < 2; ++i) sim().runHandler(95001204, 1, 0, 4, std::nullopt);
    trace.clear();
    // Unit 1 still carries the artifact at level 5 from the loop, so the missing draw comes from
    // the simulation's rule and not from a missing talent.
    sim().toBojBuf(1, 1003);
    EXPECT_EQ(status(1, 5, 95001204), 0);
    EXPECT_EQ(status(1, 7, 95001204), 0);
    EXPECT_EQ(draws("toBojBuf.talent90000012"), 0u);
}

TEST_F(PkSkill, SneakAndTauntSwapWithinTheHoldersOwnSideAndResetTheTallies) {
    hero(1, 90000050, 1000, {{25, 5}});
    hero(101, 90000050, 1000, {{25, 10}});
    hero(102, 90000050, 1000, {{25, 50}});
    hero(103, 90000050, 1000, {{25, 30}});
    // The running tallies are set equal to the threat attribute first, so that a swap which
    // forgets them shows up as a difference below.
    for (int id : {1, 101, 102, 103}) g_batTbMsgPK->setFbBatMsg(fbBatMsgKey::chouhenMath, id, unit(id).att[25]);
    // The taunting unit trades its threat with the highest of its side: 101 had 10 and 102 had 50,
    // and now they are reversed. Unit 1 on the other side keeps its 5.
    live().toBojBuf(101, 2002);  // taunt: the highest of its own side, 102
    EXPECT_EQ(unit(101).att[25], 50);
    EXPECT_EQ(unit(102).att[25], 10);
    EXPECT_EQ(unit(1).att[25], 5);
    EXPECT_EQ(g_batTbMsgPK->getFbBatMsg(fbBatMsgKey::chouhenMath, 101), 50);
    EXPECT_EQ(g_batTbMsgPK->getFbBatMsg(fbBatMsgKey::chouhenMath, 102), 10);
    EXPECT_EQ(unit(101).buf(2002), nullptr) << "never stored";
    // After the swap the side reads 50, 10, 30, so 102 is already the lowest and has nobody to
    // trade with.
    live().toBojBuf(102, 2001);  // sneak on the lowest itself: nothing
    EXPECT_EQ(unit(102).att[25], 10);
    // The simulation swaps the records only.
    sim().toBojBuf(103, 2002);
    // 103 trades its 30 for the 50 that 101 now holds. The tally of 103 stays at 30, as the
    // simulation leaves the tallies alone.
    EXPECT_EQ(unit(103).att[25], 50);
    EXPECT_EQ(g_batTbMsgPK->getFbBatMsg(fbBatMsgKey::chouhenMath, 103), 30);
}

// ---------------------------------------------------------------- dispatch

TEST_F(PkSkill, OwnershipDrawsTheChanceBeforeTheClassTestAndCountsClassSkillsInSlotsThreeAndFour) {
    hero(1, 90000031);
    EXPECT_FALSE(live().isHSkill(1, 95003103));
    // The row's chance of 50 is rolled before the class is looked at, so a refused skill still
    // uses up a draw. Testing the class first would change the course of every seeded fight.
    EXPECT_EQ(draws("mathRandomOpen"), 1u) << "drawn although no class change is set";
    // The two fields are crossed on purpose: either may hold either class. What opens a slot is
    // the match with the hero's row, zuanzhi1 for slot 3 and zuanzhi2 for slot 4.
    g_batTbMsgPK->extraOf(1).zzID2 = 3;  // equals zuanzhi1: slot 3
    g_batTbMsgPK->extraOf(1).zzID1 = 5;  // equals zuanzhi2: slot 4
    EXPECT_FALSE(live().isHSkill(1, 95003102)) << "a class-change skill in slot 2 never counts";
    EXPECT_EQ(live().isHSkill(1, 95003104), 4);
    // A chance of 50 is rolled as 1-10000 against 5000. The return value is the slot the skill was
    // found in, not just a yes.
    seedWhere([] { return pf::random(1, 10000) <= 5000; });
    EXPECT_EQ(live().isHSkill(1, 95003103), 3);
}

TEST_F(PkSkill, EveryUnitPointsRunDeadUnitsAndTheAuraPointRunsNoHandler) {
    hero(1, 90000050);
    hero(2, 90000041);  // trigger 7: +5 % attack stacked on its owner
    hero(101, 90000041);
    hero(102, 90000042);  // trigger 10 aura under -1104, with a handler of its own
    unit(2).status = ROLESTATUSS::death;
    // Trigger 7 is fired for unit 1, yet the owners of a trigger-7 skill on both sides stack their
    // 5, the dead unit 2 included. Skipping the dead here would change the outcome.
    live().fire(7, 1);
    EXPECT_EQ(status(2, 10004, 95000202), 5);
    EXPECT_EQ(status(101, 10004, 95000202), 5);
    // Point 10 stores the skill's value 12 under its attID, -1104, in the shared aura table. The
    // owner's own handler must not run as well, or the skill would count twice.
    live().showSkillFactory2(10, 102, 0, 0, true);
    EXPECT_EQ(g_batTbMsgPK->getTbGuanghuanMSg(-1104).value_or(0), 12);
    EXPECT_TRUE(unit(102).statusMsg.empty()) << "the aura point runs only the aura handler";
}

// The effect's startType decides: 7001 has 3 and plays once, on the caster, while 7002 has 0 and
// plays on each of the three targets.
TEST_F(PkSkill, ASideWideEffectPlaysOnceOnTheCasterAndAnyOtherOnEachTarget) {
    hero(1, 90000043);
    hero(2, 90000044);
    for (int id : {101, 102, 103}) hero(id, 90000050);
    g_batRoleSkillContorlPK->hooks().skillFactory(95004301, 1, {101, 102, 103});
    g_batRoleSkillContorlPK->hooks().skillFactory(95004401, 2, {101, 102, 103});
    EXPECT_EQ(counting->count("effect 1 1 7001"), 1u);
    EXPECT_EQ(counting->count("effect 1 "), 1u);
    EXPECT_EQ(counting->count("effect 2 10"), 3u);
    // The last cast is remembered with its targets, so the second skill has replaced the first.
    EXPECT_EQ(g_batRoleSkillContorlPK->curSkillMsg.skillId, 95004401);
    EXPECT_EQ(g_batRoleSkillContorlPK->curSkillMsg.targets, (std::vector<int>{101, 102, 103}));
}

TEST_F(PkSkill, ConfusionIsAlwaysDrawnAndTurnsTheChoiceWithStaut1003) {
    hero(1, 90000050, 1000);
    hero(2, 90000050, 200);
    hero(3, 90000050, 1000);
    hero(101, 90000050);
    unit(3).curHp = 500;
    unit(1).curHp = 900;
    // Kind 4 lists the own heroes by health share, lowest first.
    EXPECT_EQ(live().mathSkillToObj(0, 1, 4), (std::vector<int>{3, 1, 2}));  // 2 is at full health
    // The roll is made though the unit is not confused; it keeps the sequence of draws the same
    // with and without the buff.
    EXPECT_EQ(draws("mathSkillToObj"), 1u);
    EXPECT_EQ(live().mathSkillToObj(0, 1, 1), (std::vector<int>{101}));
    EXPECT_FALSE(g_batRoleSkillContorlPK->staut1003);
    giveBuf(1, 1003, 1);
    // Every choice rolls anew, so a fitting seed is needed before each call. At 60 or less the
    // sides are exchanged: aiming at foes (kind 1) yields the three own heroes, the caster among
    // them.
    seedWhere([] { return pf::random(1, 100) <= 60; });
    EXPECT_EQ(live().mathSkillToObj(0, 1, 1).size(), 3u);
    EXPECT_TRUE(g_batRoleSkillContorlPK->staut1003);
    seedWhere([] { return pf::random(1, 100) <= 60; });
    EXPECT_EQ(live().mathSkillToObj(0, 1, 2), (std::vector<int>{101})) << "turned self-targeting hits foes";
}

TEST_F(PkSkill, TheRaisedTargetCountsAreDrawnOnlyWithTheirArtifact) {
    // A caster with 95001304 draws 1-100 when its artifact 90000013 holds a value v (30 a
    // level), and below v draws again; one with 95001401 draws 1-100 only with artifact
    // 90000014 (40 a level). Without the artifact only the confusion roll is made.
    struct Case {
        // `script` holds the values the draws will return, one for each, and `draws` the callers
        // expected to ask for them in that order. The hero's id doubles as the key of its
        // artifact.
        const char* what;
        int64_t hero;
        int level;
        std::vector<int64_t> script;
        std::vector<std::string> draws;
    };
    const std::vector<Case> cases = {
        {"95001304 without its artifact", 90000013, 0, {50}, {"mathSkillToObj"}},
        {"95001304, artifact 30, a draw below it", 90000013, 1, {29, 50, 50},
         {"mathSkillToObj.95001304", "mathSkillToObj.95001304count", "mathSkillToObj"}},
        {"95001304, artifact 30, a draw at it", 90000013, 1, {30, 50},
         {"mathSkillToObj.95001304", "mathSkillToObj"}},
        {"95001401 without its artifact", 90000014, 0, {50}, {"mathSkillToObj"}},
        {"95001401 with its artifact", 90000014, 1, {50, 50}, {"mathSkillToObj.95001401", "mathSkillToObj"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_batTbMsgPK->cleanAll();
        g_batTbMsgPK->mathRoleAttInfo(c.hero, atts(plain(1000, 50, 99)), 1, Value(),
                                      Value::object({{Value(c.hero), Value(c.level)}}), true, 1001);
        hero(101, 90000050);
        // Made anew for each case, so that neither values nor recorded draws carry over.
        testsupport::ScriptedRandom r;
        for (int64_t v : c.script) r.then({v});
        // With a single foe on the field the result is the same whatever the target count. The
        // case is decided by who drew and in what order.
        EXPECT_EQ(live().mathSkillToObj(95004301, 1), std::vector<int>{101});
        std::vector<std::string> got;
        for (const auto& d : r.draws()) got.push_back(d.caller);
        EXPECT_EQ(got, c.draws);
        // A value left over would mean that an expected draw was not made.
        EXPECT_EQ(r.left(), 0u);
    }
}

// ---------------------------------------------------------------- hero handlers

TEST_F(PkSkill, TheKeepAliveLeavesFiftyTwentyAndTwoPerCentThenLetsTheHeroDie) {
    hero(1, 90000009, 1000);
    hero(101, 90000050);
    unit(1).curHp = 600;
    struct Step {
        double hit, left;
    };
    for (const Step st : {Step{590, 500}, Step{350, 200}, Step{199, 20}, Step{30, -10}}) {
        g_batMathPK->mathPlayerHurt(1, 101, st.hit);
        EXPECT_EQ(unit(1).curHp, st.left);
        // A rescue leaves the hero invincible, so the buff is taken off to let the next hit count.
        g_batRoleSkillContorlPK->hooks().cleanRoleBuf(1, batBuf::invincible);
    }
    EXPECT_EQ(unit(1).skill9500090302, 1);
}

TEST_F(PkSkill, FiveStacksStopAtMinusFiveAndStartAgainAfterAStun) {
    hero(1, 90000010);
    // The count of a stack runs downwards from -1, one for each layer, so -5 is a full stack. The
    // sixth call adds nothing and the value stays at 5 x 10 = 50.
    for (int i = 0; i < 6; ++i) live().runHandler(95001002, 1, 0, 10, std::nullopt);
    EXPECT_EQ(live().getStatusBufByID(1, 10004, 95001002), std::make_pair(50.0, -5));
    live().toBojBuf(1, 1001);
    live().runHandler(95001002, 1, 0, 10, std::nullopt);
    // The stun has to remove the entry whole. If the count of -5 outlived the value, no new layer
    // could be added.
    EXPECT_EQ(live().getStatusBufByID(1, 10004, 95001002), std::make_pair(10.0, -1));
}

// A draw of 20 or less sets the marker, raises the unit's turn count to the current round, 3 to 4,
// and stores the 15. With the marker set, the next call takes it off and returns without a draw,
// so two skips cannot follow each other directly.
TEST_F(PkSkill, TheSkipMarkerAlternatesAndTheNextCallOnlyClearsIt) {
    hero(1, 90000050);
    g_batContorlPK->batTrun = 4;
    unit(1).trunCout = 3;
    seedWhere([] { return pf::random(0, 100) <= 20; });
    live().runHandler(95000603, 1, 0, 15, std::nullopt);
    EXPECT_EQ(unit(1).skill95000603, 1);
    EXPECT_EQ(unit(1).trunCout, 4);
    EXPECT_EQ(status(1, 10005, 95000603), 15);
    trace.clear();
    live().runHandler(95000603, 1, 0, 15, std::nullopt);
    EXPECT_EQ(unit(1).skill95000603, 0);
    EXPECT_EQ(draws("skillIDContorl95000603"), 0u);
}

TEST_F(PkSkill, BreakingAnActionEndsItWhereItStandsWithoutReplayingACast) {
    hero(1, 90000013);
    hero(101, 90000050);
    g_batContorlPK->batTrun = 2;
    // One below the round number: unit 101 has yet to act in round 2. Breaking the action raises
    // the count to 2, so the action is used up.
    unit(101).trunCout = 1;
    giveBuf(101, 1005, 1, 3);
    // A repeat cast by 101 is left pending here. An ordinary action end might play it, which the
    // unchanged number of bridge calls below rules out.
    g_batRoleSkillContorlPK->haveOpen = true;
    g_batRoleSkillContorlPK->curSkillMsg = {95004301, 101, {1}};
    const size_t animas = bridge->calls.size();
    seedWhere([] { return pf::random(1, 100) < 20; });
    live().runHandler(95001302, 1, 101, 7, std::nullopt);
    EXPECT_EQ(unit(101).trunCout, 2);
    EXPECT_EQ(unit(101).buf(1005)->count, 2) << "its action end counted down";
    EXPECT_EQ(bridge->calls.size(), animas) << "no repeat cast, no next action";
    EXPECT_EQ(counting->count("text 14 101"), 1u);
}

// ---------------------------------------------------------------- pets

TEST_F(PkSkill, APetsLowerSlotDecidesAndEachControlTypeRowAsksOnce) {
    hero(2, 90000050);
    hero(101, 90000050);
    pet(12, 77);
    pets->slots[77] = {801, 802};  // 801 acts on a draw of 1 only; 802 always
    // Skill 801 acts only on a draw of 1, so any other draw makes the lower slot fail. The answer
    // must then be no, without going on to 802 in the next slot.
    seedWhere([] { return pf::random(1, 100) > 1; });
    EXPECT_FALSE(live().havePetSkill(77, 28));
    trace.clear();
    // Three rows of control type 1 share kind 28: three asks, each with its draw.
    g_batRoleSkillContorlPK->hooks().showPetSkillFactoryByType(1, 12, 101);
    EXPECT_EQ(draws("havePetSkill"), 3u);
}

TEST_F(PkSkill, OnlyThePlayersHeroesMakeTheirPetsReactAndKindThirtyOneHealsOneTwentyPerCent) {
    hero(2, 90000050, 1000);
    hero(102, 90000050);
    pet(12, 77);
    pet(112, 77);  // the opponent's pet: not in the player's pet store
    pets->slots[77] = {805, 804};
    g_batRoleSkillContorlPK->hooks().showPetSkillFactoryHero(102, 2);
    EXPECT_EQ(counting->count("float 112"), 0u);
    // Asked directly, the opponent's pet refuses as well, although its pet id is the one listed in
    // the store.
    EXPECT_FALSE(g_batRoleSkillContorlPK->hooks().showPetSkillFactory(24, 112, 0, 0));
    g_batRoleSkillContorlPK->hooks().showPetSkillFactoryHero(2, 102);
    EXPECT_EQ(counting->count("float 12 潜逃"), 1u);
    unit(2).curHp = 500;
    // The last argument is the amount the heal is worked out from: 101 x 1.2 = 121.2, cut to 121.
    // The extra fifth is the 20 in the row of skill 804, and the health goes to the pet's hero,
    // unit 2.
    ASSERT_TRUE(g_batRoleSkillContorlPK->hooks().showPetSkillFactory(31, 12, 102, 101));
    EXPECT_EQ(unit(2).curHp, 500 + 121);  // floor(101 x 1.2)
}

// ---------------------------------------------------------------- the simulation

class PkSim : public PkSkill {
  protected:
    void SetUp() override {
        PkSkill::SetUp();
        // Takes back the ended mark set for the handler tests, since these tests run whole fights.
        g_batContorlMnPK->batStatus = gameStatus::stop;
        g_batContorlPK->batStatus = gameStatus::stop;
        // Answers at once in place of the server, so that initGameMsg goes straight on to the
        // fight within the same call.
        g_batContorlMnPK->rankRequest = [this](const Value& user, std::function<void()> answered) {
            asked.push_back(user.asInt(0));
            answered();
        };
        // Reads the member at each question, so a test can change `quick` between two fights.
        g_batContorlMnPK->quickSettlement = [this] { return quick; };
        lineup(90000050, 90000050, 90000050);
    }
    // Player speeds are 59, 58, 57 and the opponent's 49, 48, 47, so the player's whole side acts
    // first in each round. Called again, it writes fresh records over those a fight has worn down.
    void teams(double playerHp, double opponentHp) {
        for (int id : {1, 2, 3}) build(id, 90000050, plain(playerHp, 40, 60 - id));
        for (int id : {101, 102, 103}) build(id, 90000050, plain(opponentHp, 40, 50 - id % 100));
    }
    std::vector<int64_t> asked;
    bool quick = true;
};

// No clock is stepped: the outcome is there when initGameMsg returns. The round counter is cleared
// by then, so the rounds fought are read from the units' own turn counts.
TEST_F(PkSim, TheWholeFightRunsInOneCallAndEndsOnlyAtTheEndOfARound) {
    teams(5000, 300);
    g_batContorlMnPK->initGameMsg(Value(), Value(2002));
    EXPECT_EQ(asked, (std::vector<int64_t>{2002}));
    EXPECT_EQ(g_batContorlMnPK->endStatus, 1);
    EXPECT_FALSE(g_batContorlMnPK->batTrun.has_value());
    EXPECT_TRUE(counting->engine.empty()) << "the simulation shows nothing";
    EXPECT_TRUE(bridge->calls.empty());
    // Every standing unit acted in the last round, after the opponent's side fell.
    int last = 0;
    for (int id : {1, 2, 3}) last = std::max(last, unit(id).trunCout);
    // Equal counts mean that the last round was played to its end. Stopping at the opponent's fall
    // would leave the slower heroes one behind.
    for (int id : {1, 2, 3}) EXPECT_EQ(unit(id).trunCout, last) << id;
}

TEST_F(PkSim, QuickSettlementShowsOnlyALossAndWithoutItTheReplayTakesTheSeed) {
    teams(300, 5000);
    g_batContorlMnPK->initGameMsg(Value(), Value(2002));
    EXPECT_EQ(g_batContorlMnPK->endStatus, 2);
    EXPECT_EQ(counting->engine, (std::vector<std::string>{"showEndWnd 2"}));
    counting->engine.clear();
    teams(5000, 300);
    g_batContorlMnPK->initGameMsg(Value(), Value(2002));
    EXPECT_TRUE(counting->engine.empty());
    // The live controller has no round, which shows that a won quick settlement did not start a
    // replay.
    EXPECT_FALSE(g_batContorlPK->batTrun.has_value());
    // No quick settlement: the live fight starts from the records as they were, on the seed.
    quick = false;
    teams(300, 5000);
    g_batContorlMnPK->initGameMsg(Value(), Value(2002));
    // The simulation lost this fight too, but without quick settlement it shows no end window: the
    // replay is to tell the outcome.
    EXPECT_EQ(g_batContorlMnPK->endStatus, 2);
    EXPECT_EQ(g_batContorlPK->batStatus, gameStatus::batIng);
    EXPECT_EQ(unit(1).curHp, 300) << "the replay's records are the ones before the simulation";
    EXPECT_TRUE(counting->engine.empty());
}

TEST_F(PkSim, ARevivalOfTheReviverHappensOnceWithFractionalHealth) {
    build(1, 90000015, plain(1000, 33, 10));
    build(2, 90000050, plain(1000, 10, 10));
    build(3, 90000050, plain(1000, 10, 10));
    unit(2).status = unit(3).status = ROLESTATUSS::death;
    unit(2).curHp = unit(3).curHp = 0;
    // The revived hero gets half the reviver's attack as health, 33 x 50 / 100 = 16.5, with the
    // fraction kept. The second call finds the revival spent.
    sim().runHandler(95001503, 1, 0, 50, std::nullopt);
    sim().runHandler(95001503, 1, 0, 50, std::nullopt);
    // Either fallen hero may be the one revived, so the test adds both up rather than naming one.
    EXPECT_EQ(unit(2).dead() + unit(3).dead(), 1);
    EXPECT_EQ(unit(2).curHp + unit(3).curHp, 16.5);
    EXPECT_FALSE(live().runHandler(95001503, 1, 0, 50, std::nullopt)) << "the live engine has no such handler";
}

TEST_F(PkSim, TheCounterCastRunsOnceForAHitAndNeverPassesItselfOn) {
    build(1, 90000015, plain(1000, 40, 10));
    build(2, 90000050, plain(1000, 10, 10));
    build(101, 90000050, plain(1000, 10, 10));
    // Hit by a unit of its own side (a confused ally): nothing.
    sim().runHandler(95001502, 1, 2, 5, std::nullopt);
    EXPECT_EQ(sim().getStatusBufByID(1, 10004, 95001502).first, 0);
    // A foe was hit: the holder casts 95001501, whose own hit on the foe fires the same
    // trigger again; that one stacks but casts nothing more.
    sim().fire(7, 101);
    // Without a stop the counter's own hit would fire trigger 7 and cast again without end. The
    // single dodge draw shows one strike, while the stack of 2 x 5 = 10 shows that the second
    // firing did arrive.
    EXPECT_EQ(draws("isDuoshan"), 1u) << "one cast, one strike";
    EXPECT_EQ(sim().getStatusBufByID(1, 10004, 95001502), std::make_pair(10.0, -2));
    EXPECT_EQ(g_batRoleSkillContorlMnPK->curSkillMsg.skillId, 95001501);
    EXPECT_FALSE(live().runHandler(95001502, 1, 101, 5, std::nullopt));
}

TEST_F(PkSim, AConfusedOpponentAlwaysStrikesItsOwnSide) {
    for (int id : {1, 2}) build(id, 90000050, plain(1000, 10, 10));
    for (int id : {101, 102}) build(id, 90000050, plain(1000, 10, 10));
    giveBuf(101, 1003, 1);
    for (uint64_t sd = 1; sd <= 20; ++sd) {
        pf::seed(sd);
        const auto list = g_batContorlMnPK->getToPlayer(101);
        // The list holds both units of side 101-102 whatever the seed: here confusion is no matter
        // of chance, unlike the roll the live target choice makes.
        ASSERT_EQ(list.size(), 2u);
        EXPECT_TRUE(list[0] > 100 && list[1] > 100);
    }
}

TEST_F(PkSim, AMonsterSkillReachesEveryTargetAndACasterBuffOfMinusThirtyLandsBelowThirty) {
    for (int id : {1, 2, 3}) build(id, 90000050, plain(1000, 10, 10));
    build(101, 5001, plain(1000, 40, 10));
    build(102, 5002, plain(1000, 40, 10));
    ASSERT_TRUE(sim().canOpenSkillEnemy(101));
    EXPECT_FALSE(sim().canOpenSkillEnemy(1));
    // Both outcomes must turn up within the sixty seeds; otherwise the comparison in the loop
    // might have tried only one of them.
    bool sawBuffed = false, sawNone = false;
    for (uint64_t sd = 1; sd <= 60; ++sd) {
        // The caster's buff of the previous seed would otherwise be taken for a new one.
        g_batRoleSkillContorlPK->hooks().cleanRoleBuf(101, 2005);
        pf::seed(sd);
        trace.clear();
        ASSERT_TRUE(sim().skillFactoryEnemy(101));
        bool below = false;
        size_t n = 0;
        // Each target struck makes its own draw, and one below 30 is enough to buff the caster: of
        // 55, 12 and 80 the 12 decides. The minus sign of isRandom sends the buff to the caster,
        // so the targets stay without it.
        for (const auto& [m, hi, v, c] : trace)
            if (c == "skillFactoryEnemy.isRandom") ++n, below = below || v < 30;
        EXPECT_EQ(n, 3u) << "attckNum -1 reaches all three";
        EXPECT_EQ(unit(101).buf(2005) != nullptr, below);
        (below ? sawBuffed : sawNone) = true;
        for (int id : {1, 2, 3}) EXPECT_EQ(unit(id).buf(2005), nullptr);
    }
    EXPECT_TRUE(sawBuffed && sawNone);
    // attckNum 1: one target, which the buff lands on (isRandom 0).
    trace.clear();
    ASSERT_TRUE(sim().skillFactoryEnemy(102));
    int buffed = 0;
    for (int id : {1, 2, 3}) buffed += unit(id).buf(2005) != nullptr;
    EXPECT_EQ(buffed, 1);
}

TEST_F(PkSim, EveryFightStartsWithoutAPendingRepeatInBothInstances) {
    teams(5000, 300);
    // Leaves a cast, a pending repeat and a turned choice behind in both instances, as a fight
    // broken off would. If a start did not clear them, the first action might replay a skill of
    // the fight before.
    for (auto* inst : {g_batRoleSkillContorlPK.get(), g_batRoleSkillContorlMnPK.get()}) {
        inst->haveOpen = true;
        inst->curSkillMsg = {95004301, 1, {101}};
        inst->staut1003 = true;
    }
    g_batContorlMnPK->initGameMsg(Value(), Value(2002));
    EXPECT_FALSE(g_batRoleSkillContorlMnPK->haveOpen);
    EXPECT_EQ(g_batRoleSkillContorlMnPK->curSkillMsg.skillId, 0);
    // Started by itself, because the simulation above was won under quick settlement and so did
    // not go on to the live fight.
    g_batContorlPK->initGameMsg(Value(), Value(2002), seed);
    EXPECT_FALSE(g_batRoleSkillContorlPK->haveOpen);
    EXPECT_EQ(g_batRoleSkillContorlPK->curSkillMsg.skillId, 0);
    EXPECT_FALSE(g_batRoleSkillContorlPK->staut1003);
}

// The live fight played twice on one seed draws alike; the simulation of that line-up on that
// seed draws as the live fight does up to the first listed difference the fight reaches: the
// live fight's hero-skill roll of an opponent's unit, which the simulation (reading the unit
// as a monster without an active skill) does not make. From there on the two draw apart.
TEST_F(PkSim, TheLiveFightAndTheSimulationAgreeOnOneSeed) {
    using Draw = std::tuple<std::string, int64_t, int>;
    std::vector<Draw> drawn;
    // The hook serves both fights, and this tells it whose acting unit to note with a draw. It
    // must be set before a fight starts.
    batContorlPK* running = nullptr;
    pf::setRandomTraceHook([&](int64_t, int64_t, int64_t v, const char* c) {
        drawn.emplace_back(c, v, running ? running->curPlayerID : 0);
    });
    auto liveRun = [&] {
        // The records are rebuilt for each run; a fight leaves them damaged, and the second run
        // would differ from the first for that reason alone.
        teams(900, 800);
        drawn.clear();
        running = g_batContorlPK.get();
        fight();
        EXPECT_TRUE(g_batContorlPK->sendMsg);
        return drawn;
    };
    const auto first = liveRun();
    const auto second = liveRun();
    EXPECT_EQ(first, second);
    // The first listed difference the fight reaches: an opponent's skill roll.
    size_t k = 0;
    while (k < first.size() && !(std::get<0>(first[k]) == "isOpenSkill" && std::get<2>(first[k]) > 100)) ++k;
    // One draw beyond k is needed as well, since first[k + 1] is read below.
    ASSERT_LT(k + 1, first.size());
    ASSERT_GT(k, 4u) << "the player's side acts first";
    teams(900, 800);
    // This request never calls back, so initGameMsg prepares the fight without starting it. The
    // test can then begin it itself on the live fight's seed, with the list of draws emptied just
    // before.
    g_batContorlMnPK->rankRequest = [](const Value&, std::function<void()>) {};
    g_batContorlMnPK->initGameMsg(Value(), Value(2002));
    drawn.clear();
    running = g_batContorlMnPK.get();
    g_batContorlMnPK->startBatContorl(seed);
    // Must be fatal: the comparison runs over k draws of this list and the lines after it read
    // drawn[k].
    ASSERT_GT(drawn.size(), k);
    EXPECT_TRUE(std::equal(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(k), drawn.begin()));
    // There the simulation makes no roll: that action's next draw comes at once.
    EXPECT_EQ(std::get<0>(drawn[k]), std::get<0>(first[k + 1]));
    // The unit is compared with that of the roll left out, first[k]: the same opponent acts in
    // both fights, and only its roll is missing.
    EXPECT_EQ(std::get<2>(drawn[k]), std::get<2>(first[k]));
}
