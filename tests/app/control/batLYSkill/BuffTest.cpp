// Buffs and attribute buffs of the trial skill engine: resistance, the curse's block, a
// re-applied stun, the shield aura, the countdown with its bleed and curse, permanent
// entries, and the buff queries.
#include "SkillEnv.h"

using testsupport::ScriptedRandom;

namespace {
class TrialBuffTest : public TrialSkillEnv {};
}  // namespace

TEST_F(TrialBuffTest, ResistanceOneHundredResistsEveryDrawAndZeroNone) {
    struct Case {
        double dikang;
        int64_t draw;
        bool lands;
    } cases[] = {{100, 10000, false}, {100, 1, false}, {0, 1, true}, {0, 10000, true}, {30, 3000, false},
                 {30, 3001, true}};
    for (const Case& c : cases) {
        fight.roles.clear();
        fight.floats.clear();
        fight.unit(1, 1000, 90000013).att[batAtt::dikang] = c.dikang;
        ScriptedRandom rnd;
        rnd.then({c.draw});
        engine->toBojBuf(1, 1001);
        EXPECT_EQ(fight.rec(1)->buf(1001) != nullptr, c.lands) << c.dikang << " " << c.draw;
        if (!c.lands) {
            EXPECT_EQ(fight.floats, std::vector<std::string>{"【眩晕】抵抗"});
        }
        EXPECT_EQ(rnd.left(), 0u);
    }
}

TEST_F(TrialBuffTest, UnderCurseABuffAlreadyHeldIsNotAppliedAgainAndNoTriggerFires) {
    batRoleInfo& r = fight.unit(1, 1000, 90000013);
    r.bufMsg.push_back({1009, 1, 3, 0});
    r.bufMsg.push_back({1003, 1, 1, 0});
    ScriptedRandom rnd;  // no draw at all: not even trigger 9's resist draw
    engine->toBojBuf(1, 1003);
    EXPECT_EQ(fight.rec(1)->buf(1003)->count, 1);
    EXPECT_TRUE(rnd.draws().empty());
    // A buff it does not hold still lands.
    engine->toBojBuf(1, 2005);
    EXPECT_NE(fight.rec(1)->buf(2005), nullptr);
}

TEST_F(TrialBuffTest, ReStunRestartsTheCountWithoutANewFloatAndStillStripsTheStacks) {
    batRoleInfo& r = fight.unit(1, 1000, 90000006);
    r.bufMsg.push_back({1001, 1, 1, 0});
    r.statusMsg.push_back({10004, 95001002, -3, 12});
    r.statusMsg.push_back({7, 95001204, -2, 5});
    ScriptedRandom rnd;
    rnd.then({10000});  // the resist draw (resistance 0)
    engine->toBojBuf(1, 1001);
    EXPECT_EQ(fight.rec(1)->buf(1001)->count, 2);  // maxCount again
    EXPECT_TRUE(fight.statuses.empty());
    EXPECT_TRUE(fight.rec(1)->statusMsg.empty());
}

TEST_F(TrialBuffTest, TheShieldAuraShieldsAHeroBeforeADebuffLands) {
    fight.unit(1, 1000, 90000001);
    fight.auraTb[-304] = 300;
    ScriptedRandom rnd;
    rnd.then({50});  // 95000304's draw: at most its rationBuf 50
    engine->toBojBuf(1, 1002);
    const batBufEntry* shield = fight.rec(1)->buf(2004);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->value, 300);
    EXPECT_EQ(shield->fromId, 1);
    EXPECT_NE(fight.rec(1)->buf(1002), nullptr);
    // A draw above the chance gives no shield.
    fight.rec(1)->bufMsg.clear();
    rnd.then({51});
    engine->toBojBuf(1, 1002);
    EXPECT_EQ(fight.rec(1)->buf(2004), nullptr);
}

namespace {
// 95000304's row naming a debuff (bleed 1002) at a chance of 100.
class TrialShieldDebuffTest : public TrialSkillEnv {
    std::string extraSql() const override {
        return "UPDATE roleSkill_D SET rationBuf = 100, rationBufID = 1002 WHERE key = 95000304;";
    }
};
}  // namespace

TEST_F(TrialShieldDebuffTest, AShieldRowNamingADebuffIsPutOnceWithoutTakingTheShieldStepAgain) {
    fight.unit(1, 1000, 90000001);
    fight.auraTb[-304] = 300;
    ScriptedRandom rnd;
    rnd.then({100});  // 95000304's draw before the curse lands: at most 100
    engine->toBojBuf(1, 1009);
    // Its own debuff went through the buff operation once, without a second shield step.
    EXPECT_EQ(rnd.draws().size(), 1u);
    ASSERT_NE(fight.rec(1)->buf(1002), nullptr);
    EXPECT_EQ(fight.rec(1)->buf(1002)->value, 300);
    EXPECT_NE(fight.rec(1)->buf(1009), nullptr);
    // The next debuff takes the step again.
    rnd.then({100});
    engine->toBojBuf(1, 1012);
    EXPECT_EQ(rnd.draws().size(), 2u);
}

TEST_F(TrialBuffTest, AnExpiredCurseHitsAtOnceBeforeTheEntriesAfterItAndTheAttributeBuffsCountDown) {
    fight.unit(1, 1000, 90000001);
    batRoleInfo& u = *fight.rec(1);
    u.bufMsg = {{2003, 1, 2, 0}, {1009, 1, 1, 0}, {2005, 1, 1, 0}};  // the curse's last action
    u.statusMsg.push_back({10004, 95000104, 1, 20});                 // an attribute buff's last action
    std::vector<std::string> atHit;
    fight.onHurt = [&](int id) {
        const batRoleInfo& r = *fight.rec(id);
        for (const batBufEntry& b : r.bufMsg) atHit.push_back("buf " + std::to_string(b.id) + "/" + std::to_string(b.count));
        for (const batStatusEntry& s : r.statusMsg)
            atHit.push_back("status " + std::to_string(s.key) + "/" + std::to_string(s.count));
    };
    engine->roleBufTime(1);
    // The hit: floor(8 % of 1000) from the unit itself, with the entry before the curse
    // counted, the one after it and the attribute buff not yet.
    ASSERT_EQ(fight.hurts.size(), 1u);
    EXPECT_EQ(fight.hurts[0].amount, 80);
    EXPECT_EQ(atHit, (std::vector<std::string>{"buf 2003/1", "buf 2005/1", "status 10004/1"}));
    // Then both expired.
    EXPECT_EQ(fight.rec(1)->buf(2005), nullptr);
    EXPECT_TRUE(fight.rec(1)->statusMsg.empty());
    EXPECT_EQ(fight.rec(1)->buf(2003)->count, 1);
}

// The close of one action as the controller runs it: bleed and regeneration, the
// countdown, then bleed and regeneration again.
void closeAction(batLYSkillEngine& e, int id) {
    e.openBufContorl(id, 1002);
    e.openBufContorl(id, 2003);
    e.roleBufTime(id);
    e.openBufContorl(id, 1002);
    e.openBufContorl(id, 2003);
}

TEST_F(TrialBuffTest, BleedWithCountTwoActsThreeTimesAndTheCurseTakesEightPerCentAsItGoes) {
    fight.unit(1, 1000, 90000013).bufMsg.push_back({1002, 1, 2, 0});
    closeAction(*engine, 1);
    closeAction(*engine, 1);
    closeAction(*engine, 1);
    ASSERT_EQ(fight.hurts.size(), 3u);
    EXPECT_EQ(fight.hurts[0].amount, 50);  // floor(1000 x 0.05)
    EXPECT_EQ(fight.hurts[1].amount, 47);  // floor(950 x 0.05)
    EXPECT_EQ(fight.hurts[0].source, 1);

    fight.hurts.clear();
    fight.unit(2, 1000, 90000013).bufMsg.push_back({1009, 1, 1, 0});
    engine->roleBufTime(2);
    ASSERT_EQ(fight.hurts.size(), 1u);
    EXPECT_EQ(fight.hurts[0].amount, 80);
    EXPECT_EQ(fight.rec(2)->buf(1009), nullptr);
}

TEST_F(TrialBuffTest, PermanentEntriesNeverExpireAndSpentOnesGo) {
    batRoleInfo& r = fight.unit(1, 1000);
    r.bufMsg = {{2005, 1, -1, 0}, {1006, 1, 0, 0}};
    r.statusMsg = {{4, 95000101, -1, 20}, {8, 95000102, 1, 5}};
    for (int i = 0; i < 10; ++i) engine->roleBufTime(1);
    ASSERT_EQ(r.bufMsg.size(), 1u);
    EXPECT_EQ(r.bufMsg[0].id, 2005);
    ASSERT_EQ(r.statusMsg.size(), 1u);
    EXPECT_EQ(r.statusMsg[0].key, 4);
    EXPECT_EQ(engine->getStatusBufByID(1, 4), (std::pair<double, int>{20, 0}));
}

TEST_F(TrialBuffTest, BuffCountsListOnlyCountingBuffsOfTheClassUpToTheLimit) {
    batRoleInfo& r = fight.unit(1, 1000);
    r.bufMsg = {{1006, 1, 2, 0}, {1002, 1, 1, 0}, {1004, 1, 3, 0}, {1009, 1, -1, 0}, {2005, 1, 2, 0}};
    EXPECT_EQ(engine->getbufNums(1, 1, 2), (std::vector<int>{1002, 1004}));
    EXPECT_EQ(engine->getbufNums(1, 1, -1), (std::vector<int>{1002, 1004, 1006}));
    EXPECT_EQ(engine->getbufNums(1, 2, -1), (std::vector<int>{2005}));
    EXPECT_EQ(engine->getbufNums(1, 0, -1).size(), 4u);
    // Removing a class leaves permanent entries; positive ones only with the flag.
    EXPECT_EQ(engine->cleanRoleBuf(1, 0), (std::pair<bool, int>{true, 3}));
    EXPECT_EQ(engine->cleanRoleBuf(1, 0), (std::pair<bool, int>{false, 0}));
    EXPECT_EQ(engine->cleanRoleBuf(1, 0, true), (std::pair<bool, int>{true, 1}));
}

TEST_F(TrialBuffTest, AttributeBuffsReplaceAddAndRemoveBySource) {
    fight.unit(1, 1000);
    engine->addToBojStatusBuf(1, 4, 10, 2, 95000101);
    engine->addToBojStatusBuf(1, 4, 5, 3, 95000101);
    EXPECT_EQ(engine->getStatusBufByID(1, 4, 95000101), (std::pair<double, int>{15, 3}));
    engine->toBojStatusBuf(1, 4, 7, std::nullopt, 95000102);
    EXPECT_EQ(engine->getStatusBufByID(1, 4), (std::pair<double, int>{22, 0}));
    engine->toBojStatusBuf(1, 4, 0, 1, 95000101);
    EXPECT_EQ(engine->getStatusBufByID(1, 4), (std::pair<double, int>{7, 0}));
    EXPECT_EQ(engine->getStatusBufByID(1, 4, 95000102).second, 1);  // att_D maxCount
}
