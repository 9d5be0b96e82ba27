// The trial skill engine's ownership and chance rule, the dispatch of own and all-scope
// trigger points, the active skill's targets, and the hero skill handlers' rules.
#include "SkillEnv.h"

using testsupport::ScriptedRandom;

namespace {
class TrialDispatchTest : public TrialSkillEnv {};
}  // namespace

TEST_F(TrialDispatchTest, TheChanceOfASkillIsItsRationOrItsValueInHundredthsOfTenThousand) {
    // Hero 90000009 carries 95009001 in slot 2 and 95009002 in slot 4, and a skill that goes off
    // returns its slot number. The bound is inclusive: isRation 30 passes a draw of 3000 and fails
    // 3001, while value 12.5 passes 1250 and fails 1251.
    fight.unit(1, 1000, 90000009);
    struct Case {
        int64_t skill, draw;
        std::optional<int> slot;
    } cases[] = {{95009001, 3000, 2}, {95009001, 3001, std::nullopt},  // isRation 30
                 {95009002, 1250, 4}, {95009002, 1251, std::nullopt}}; // isRation 1, value 12.5
    for (const Case& c : cases) {
        // A new script for each case keeps a draw that was not taken from reaching the next one.
        ScriptedRandom rnd;
        rnd.then({c.draw});
        EXPECT_EQ(engine->isHSkill(1, c.skill), c.slot) << c.skill << " " << c.draw;
    }
    ScriptedRandom none;  // isRation 0: no draw
    EXPECT_EQ(engine->isHSkill(1, 95000101), 1);
    EXPECT_TRUE(none.draws().empty());
}

TEST_F(TrialDispatchTest, AClassChangeSkillWithoutTheChangeNeverGoesOffButStillDraws) {
    fight.unit(1, 1000, 90000013);
    ScriptedRandom rnd;
    // A draw of 1 is far inside the bound of 3000 for isRation 30, so chance can't be the reason
    // for the refusal. The fight has no entry in changes for unit 1, so classChanges answers
    // nullopt.
    rnd.then({1});
    EXPECT_EQ(engine->isHSkill(1, 95009003), std::nullopt);
    EXPECT_EQ(rnd.draws().size(), 1u);
}

TEST_F(TrialDispatchTest, AllScopeTriggersReachTheDead) {
    batRoleInfo& mourner = fight.unit(1, 1000, 90000006);
    mourner.status = ROLESTATUSS::death;
    fight.unit(2, 1000, 90000013);
    // Trigger point 8 is the statuaType of 95000904, which the dead mourner holds in slot 4; unit
    // 2 is the hero who fell.
    engine->showSkillFactory2(8, 2);
    EXPECT_EQ(engine->getStatusBufByID(1, 10004, 95000904), (std::pair<double, int>{5, -1}));
    // An enemy's fall gives nothing (95000904 mourns heroes only).
    fight.unit(1001, 500, 18000001);
    engine->showSkillFactory2(8, 1001);
    EXPECT_EQ(engine->getStatusBufByID(1, 10004, 95000904).first, 5);
}

TEST_F(TrialDispatchTest, AnActiveSkillOfAttckNumMinusOneStrikesUpToTen) {
    fight.unit(1, 1000, 90000001);
    // Twelve enemies are two more than the limit, so the 10 below comes from the limit and not
    // from the number of units.
    for (int e = 1001; e <= 1012; ++e) fight.unit(e, 500, 18000001);
    ScriptedRandom rnd;
    rnd.then({100});  // the target choice's confusion draw
    auto targets = engine->canOpenSkill(95000101, 1);
    ASSERT_TRUE(targets);
    EXPECT_EQ(targets->size(), 10u);
    // A dead hero finds none.
    fight.rec(1)->status = ROLESTATUSS::death;
    EXPECT_FALSE(engine->canOpenSkill(95000101, 1));
}

TEST_F(TrialDispatchTest, ARecastIsDueAtMostOnce) {
    fight.unit(1, 1000, 90000011);
    ScriptedRandom rnd;
    // The refused second call takes its draw as well: were the 1 left over, the last call would
    // get 30, which passes for 95001101.
    rnd.then({20, 1, 30, 31});
    EXPECT_TRUE(engine->skillIDContorl95001101DD(1, 20, 95000101));
    EXPECT_TRUE(engine->haveOpen);
    EXPECT_FALSE(engine->skillIDContorl95001101DD(1, 20, 95000101));  // one pending: cleared
    EXPECT_FALSE(engine->haveOpen);
    EXPECT_TRUE(engine->skillIDContorl95001101DD(1, 20, 95001101));  // its own chance is 30
    // The call before left a recast pending, which would refuse the next one whatever its draw.
    // Clearing it by hand leaves the draw of 31 against 30 as the reason.
    engine->haveOpen = false;
    EXPECT_FALSE(engine->skillIDContorl95001101DD(1, 20, 95001101));
}

TEST_F(TrialDispatchTest, AConfusedChooserTurnsOnDrawsUpToSixty) {
    fight.unit(1, 1000, 90000001).bufMsg.push_back({1003, 1, 1, 0});
    fight.unit(2, 1000, 90000013);
    fight.unit(1001, 500, 18000001);
    ScriptedRandom rnd;
    rnd.then({60, 61});
    // A draw of 60 still confuses, and the list is then the chooser's own side with the chooser in
    // it; 61 gives the enemy side again.
    EXPECT_EQ(engine->mathSkillToObj(95000101, 1), (std::vector<int>{1, 2}));
    EXPECT_TRUE(engine->staut1003);
    EXPECT_EQ(engine->mathSkillToObj(95000101, 1), (std::vector<int>{1001}));
    EXPECT_FALSE(engine->staut1003);
    // Stunned: no list and no draw.
    fight.rec(1)->bufMsg.push_back({1001, 1, 1, 0});
    EXPECT_TRUE(engine->mathSkillToObj(95000101, 1).empty());
    // The count stays at 2 because the stun is checked before the confusion draw is taken.
    EXPECT_EQ(rnd.draws().size(), 2u);
}

// ---------------------------------------------------------------- hero handlers

TEST_F(TrialDispatchTest, HealthThresholdsHoldAtTheirOwnValue) {
    batRoleInfo& h = fight.unit(1, 1000, 90000001);
    h.curHp = 500;  // 95000102 switches on at exactly its threshold 0.5...
    engine->runHandler(95000102, 1, std::nullopt, 20, std::nullopt);
    EXPECT_EQ(engine->getStatusBufByID(1, 26, 95000102), (std::pair<double, int>{20, -1}));
    EXPECT_EQ(engine->getStatusBufByID(1, 10005, 95000102).first, 20);
    h.curHp = 501;  // ...and off only above it
    engine->runHandler(95000102, 1, std::nullopt, 20, std::nullopt);
    // A second number of 0 is how the lookup shows that a status is gone.
    EXPECT_EQ(engine->getStatusBufByID(1, 26, 95000102).second, 0);

    h.curHp = 500;  // 95000104 needs more than half
    engine->runHandler(95000104, 1, std::nullopt, 50, std::nullopt);
    EXPECT_TRUE(fight.hurts.empty());
    h.curHp = 501;
    engine->runHandler(95000104, 1, std::nullopt, 50, std::nullopt);
    ASSERT_EQ(fight.hurts.size(), 1u);
    EXPECT_EQ(fight.hurts[0].amount, 25);
    EXPECT_EQ(engine->getStatusBufByID(1, 4, 95000104), (std::pair<double, int>{12, 1}));

    fight.unit(1001, 1000, 18000001).curHp = 300;  // 95001403 acts at exactly 30 %
    ScriptedRandom rnd;
    rnd.then({30});
    engine->runHandler(95001403, 1, 1001, 30, std::nullopt);
    EXPECT_EQ(engine->getStatusBufByID(1, 8, 95001403).first, 30);
    EXPECT_EQ(engine->getStatusBufByID(1, 10004, 95001403).first, 1000);
    fight.rec(1001)->curHp = 301;
    // The statuses gained above must go first, or the empty list expected below could not show
    // that the handler added nothing at 301 of 1000.
    fight.rec(1)->statusMsg.clear();
    engine->runHandler(95001403, 1, 1001, 30, std::nullopt);
    EXPECT_TRUE(fight.rec(1)->statusMsg.empty());
}

TEST_F(TrialDispatchTest, TheHealthFloorUsesOneMarkAHitAndNoneUnderTheBlock) {
    fight.unit(1, 1000, 90000009).curHp = 800;
    // A fall to 10 passes the marks at 500, 200 and 20 together, but one call uses up just the
    // highest unused one, so the result is 500 and the 20 % mark stays at 0.
    EXPECT_EQ(engine->skillIDContorl95000903DD(1, 10), 500);  // 80 % to 1 %: held at 50 %
    EXPECT_EQ(fight.rec(1)->skill9500090350, 1);
    EXPECT_EQ(fight.rec(1)->skill9500090320, 0);
    EXPECT_NE(fight.rec(1)->buf(2007), nullptr);
    EXPECT_EQ(engine->getStatusBufByID(1, 10004, 95000903), (std::pair<double, int>{25, 2}));
    EXPECT_EQ(engine->skillIDContorl95000903DD(1, 100), 200);  // the next deep hit: 20 %
    EXPECT_EQ(engine->skillIDContorl95000903DD(1, 300), std::nullopt);  // above the 2 % mark
    // The 2 % mark is still unused, so without buff 1019 a fall to 1 would be held.
    fight.rec(1)->bufMsg.push_back({1019, 1, 2, 0});
    EXPECT_EQ(engine->skillIDContorl95000903DD(1, 1), std::nullopt);
    fight.rec(1)->setCfgID(90000001);  // another hero never has it
    // The block has to be lifted here, otherwise it would explain the nullopt in place of the
    // hero's missing skill.
    fight.rec(1)->bufMsg.clear();
    EXPECT_EQ(engine->skillIDContorl95000903DD(1, 1), std::nullopt);
}

TEST_F(TrialDispatchTest, StacksStopAtFiveAndStartAgainAfterAStun) {
    fight.unit(1, 1000, 90000006);
    // Six calls of 4 would make 24; the sixth adds nothing, which leaves 5 x 4 = 20. The second
    // number counts the stacks downwards, here -5.
    for (int i = 0; i < 6; ++i) engine->runHandler(95001002, 1, std::nullopt, 4, std::nullopt);
    EXPECT_EQ(engine->getStatusBufByID(1, 10004, 95001002), (std::pair<double, int>{20, -5}));
    ScriptedRandom rnd;
    rnd.then({10000});  // stun's resist draw
    // 1001 is the key of the stun in roleSkill_D here, not an enemy's unit id. Its bDikang of 1
    // goes with the resist draw, and 10000 lets the stun land.
    engine->toBojBuf(1, 1001);
    EXPECT_EQ(engine->getStatusBufByID(1, 10004, 95001002).second, 0);
    engine->runHandler(95001002, 1, std::nullopt, 4, std::nullopt);
    EXPECT_EQ(engine->getStatusBufByID(1, 10004, 95001002), (std::pair<double, int>{4, -1}));
}

TEST_F(TrialDispatchTest, TheSplitHealNeedsMoreThanTenAndRoundsEachShareUp) {
    // The caster is one of the three who share: 11 / 3 is about 3.67, so each gets 4 and the heals
    // add up to 12.
    for (int h = 1; h <= 3; ++h) fight.unit(h, 1000, 90000011);
    engine->runHandler(95001102, 1, 1001, 1, 10.0);
    EXPECT_TRUE(fight.heals.empty());
    engine->runHandler(95001102, 1, 1001, 1, 11.0);
    ASSERT_EQ(fight.heals.size(), 3u);
    for (const auto& h : fight.heals) EXPECT_EQ(h.amount, 4);
    EXPECT_EQ(std::count(fight.effects.begin(), fight.effects.end(), std::pair<int, int64_t>{2, 10070}), 1);
}

TEST_F(TrialDispatchTest, TheReviveWorksOncePerFight) {
    // The revived hero's health comes from the caster's attack: 200 x 50 / 100 = 100.
    fight.unit(1, 1000, 90000011).att[batAtt::dps] = 200;
    fight.unit(2, 1000, 90000013).status = ROLESTATUSS::death;
    fight.unit(3, 1000, 90000013);
    engine->runHandler(95001503, 1, 2, 50, std::nullopt);
    EXPECT_EQ(fight.revives, (std::vector<std::pair<int, double>>{{2, 100}}));
    // A different hero falls this time, so the refusal can't come from a mark on the one revived
    // before.
    fight.rec(3)->status = ROLESTATUSS::death;
    engine->runHandler(95001503, 1, 3, 50, std::nullopt);
    EXPECT_EQ(fight.revives.size(), 1u);
}
