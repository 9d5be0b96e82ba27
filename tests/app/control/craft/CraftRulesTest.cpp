// The crafting store's rules over the sample recipes: unlocks, proficiency, success rate,
// yield odds, refining time, forging costs and the selection list.
#include "CraftEnv.h"

namespace {

class CraftRules : public CraftEnv {};

TEST_F(CraftRules, UnlockByLevelOrByTheServersRecord) {
    // 10002 opens at level 20; 10003 (openLev -1) only by its record.
    setLevel(19);
    EXPECT_FALSE(g_liandanMsg->isJIhuo(10002));
    setLevel(20);
    EXPECT_TRUE(g_liandanMsg->isJIhuo(10002));
    setLevel(50);
    EXPECT_FALSE(g_liandanMsg->isJIhuo(10003));
    setRecord(10003, 0, 0);
    EXPECT_FALSE(g_liandanMsg->isJIhuo(10003)) << "status 0 adds nothing";
    setLevel(1);
    setRecord(10003, 1, 0);
    EXPECT_TRUE(g_liandanMsg->isJIhuo(10003));
    setRecord(10002, 1, 0);
    EXPECT_TRUE(g_liandanMsg->isJIhuo(10002)) << "a record unlocks at any level";
    // Forging recipes read hecheng_D: 20007 opens at 40, 20009 only by record.
    setLevel(40);
    EXPECT_TRUE(g_liandanMsg->isJIhuo(20007));
    EXPECT_FALSE(g_liandanMsg->isJIhuo(20009));
}

TEST_F(CraftRules, SuccessRateGrowsWithPillsMadeUpTo100) {
    // 10001: 20 plus 2 per pill made.
    for (const auto& [made, rate] : std::vector<std::pair<double, double>>{{0, 20}, {30, 80}, {50, 100}}) {
        setRecord(10001, 1, made);
        EXPECT_EQ(g_liandanMsg->getRation(10001), std::make_pair(100.0, rate)) << made;
    }
    g_liandanMsg->setLianDanMsgAll(Value());
    EXPECT_EQ(g_liandanMsg->getShuLD(10001), std::make_pair(50.0, 0.0));
    setRecord(10001, 1, 70);
    EXPECT_EQ(g_liandanMsg->getShuLD(10001), std::make_pair(50.0, 70.0)) << "not capped";
}

TEST_F(CraftRules, YieldOddsFollowTheSuccessRate) {
    // 10003 starts at 0 and gains 1 per pill; its yield runs 1 to 5.
    struct Case {
        double made;
        std::vector<double> odds;
    };
    for (const auto& c : std::vector<Case>{{0, {42.8, 33.3, 16.6, 4.7, 2.3}},
                                           {30, {40.4, 31.9, 17, 6.3, 4.2}},
                                           {100, {36.3, 29.5, 17.6, 9, 7.3}}}) {
        setRecord(10003, 1, c.made);
        const auto got = g_liandanMsg->getNumRation(10003);
        ASSERT_EQ(got.size(), 5u);
        for (int k = 0; k < 5; ++k) {
            EXPECT_DOUBLE_EQ(got[k].first, 1 + k);
            EXPECT_DOUBLE_EQ(got[k].second, c.odds[k]) << "made " << c.made << " count " << k + 1;
        }
    }
}

TEST_F(CraftRules, RefiningTimeUnderProficiencyAndTalent) {
    // 10001: 3600 s, proficiency maximum 50.
    struct Case {
        double made;
        int talentTens;
        double seconds;
    };
    for (const auto& c : std::vector<Case>{{50, 1, 2520}, {80, 1, 2520}, {25, 0, 3240}, {0, 0, 3600},
                                           {50, 8, 359}}) {
        setRecord(10001, 1, c.made);
        setRefineTalent(c.talentTens);
        EXPECT_EQ(g_liandanMsg->getLianDanTime(10001), c.seconds)
            << "made " << c.made << ", talent " << c.talentTens * 10;
    }
}

TEST_F(CraftRules, ForgingMaterialsTakeTheUpperStepAndTheCountTheLowerOne) {
    // Steps at levels 1, 21 and 41 (first materials 1, 2, 4; item 12000002: 1, 2, 4);
    // 20001 replaces the second material by 12000002.
    struct Case {
        double lev;
        double count3;  // Num3 of the step the materials come from
        double qihun;   // Num6 of the step the count of 12000002 comes from
    };
    for (const auto& c : std::vector<Case>{{15, 2, 1}, {21, 2, 2}, {45, 4, 4}, {1, 1, 1}, {41, 4, 4},
                                           {30, 4, 2}}) {
        addPiece(5001, 61000001, c.lev);
        const auto cost = g_liandanMsg->getLQCailiao(20001, Value(5001));
        ASSERT_TRUE(cost) << c.lev;
        EXPECT_EQ(cost->counts[0], c.count3) << c.lev;
        EXPECT_EQ(cost->ids[1], kQihunItem);
        EXPECT_EQ(cost->counts[1], c.qihun) << c.lev;
        // 20006 keeps the step's own second material.
        const auto plain = g_liandanMsg->getLQCailiao(20006, Value(5001));
        ASSERT_TRUE(plain);
        EXPECT_EQ(plain->ids[1], 12000001);
    }
    EXPECT_FALSE(g_liandanMsg->getLQCailiao(20001, Value(4999))) << "no record, no level";
    EXPECT_FALSE(g_liandanMsg->getLQCailiao(20014, Value(), true)) << "nothing selected";
}

TEST_F(CraftRules, SelectionKeepsPickOrderAndTheHighestLevel) {
    for (int64_t id : {1001, 1002, 1003, 1002}) g_liandanMsg->setSelectID(id);
    EXPECT_EQ(g_liandanMsg->getSelectID(), (std::vector<int64_t>{1001, 1003}));
    EXPECT_EQ(g_liandanMsg->getSelectIDFirst(2), std::optional<int64_t>(1003));
    EXPECT_FALSE(g_liandanMsg->getSelectIDFirst(3));
    EXPECT_EQ(g_liandanMsg->getSelectIDNums(), 2u);
    EXPECT_EQ(g_liandanMsg->getSelectID(1002), 0);

    g_liandanMsg->cleanSelectID();
    EXPECT_EQ(g_liandanMsg->getSelectIDMaxLev(), std::make_pair(0.0, int64_t{0}));
    addPiece(5001, 61000001, 30);
    addPiece(5002, 61000002, 50);
    addPiece(5003, 61000003, 50);
    for (int64_t id : {5001, 5002, 5003, 12000311}) g_liandanMsg->setSelectID(id);
    EXPECT_EQ(g_liandanMsg->getSelectIDMaxLev(), std::make_pair(50.0, int64_t{5003}));
    // The count of 12000002 of a three-pick recipe follows the highest level.
    EXPECT_EQ(craftNum(g_liandanMsg->mathCostQhun(Value(5001), 20008).get("lev")), 41);
}

TEST_F(CraftRules, FreeForgingMaterialsNeedLevel10AndTheFirstWelfarePack) {
    double pack = 0;
    recorded.add(ports::g_taskConTrol.getAchivementFinishNum.connect(
        [&](int64_t type, int64_t level) {
            return type == g_TaskStatisticsType.Achivement_FLLB && level == 1 ? pack : 0.0;
        }));
    addPiece(5001, 61000001, 10);
    addPiece(5002, 61000002, 11);
    EXPECT_FALSE(g_liandanMsg->mathZbLQCL(Value(5001)));
    pack = 1;
    EXPECT_TRUE(g_liandanMsg->mathZbLQCL(Value(5001)));
    EXPECT_FALSE(g_liandanMsg->mathZbLQCL(Value(5002)));
    EXPECT_FALSE(g_liandanMsg->mathZbLQCL(Value(4999)));
}

}  // namespace

namespace {

// Screens outside crafting (the sect tasks) read and empty the selection through the port.
TEST_F(CraftRules, TheSelectionIsOfferedOnThePort) {
    g_liandanMsg->setSelectID(5003);
    g_liandanMsg->setSelectID(5001);
    const Value list = ports::g_liandanMsg.getSelectID().value_or(Value());
    ASSERT_EQ(list.len(), 2);
    EXPECT_EQ(list.get(1).asInt(), 5003);
    EXPECT_EQ(list.get(2).asInt(), 5001);
    ports::g_liandanMsg.cleanSelectID();
    EXPECT_EQ(g_liandanMsg->getSelectIDNums(), 0u);
}

}  // namespace
