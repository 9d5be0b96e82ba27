// What one action does: the multi-strike re-pick with its dodges, the double strike, a
// stunned turn, heals, threat; and the golden draw trace of a sample fight.
#include "PkEnv.h"

namespace {

// Round 1: 1 (speed 60), 101 (55), 2 (45), 102 (40); hero 1 counters twice (its counter
// strikes land at their own animation), then round 2's first action takes a combo.
const char* const kGolden =
    "isOpenSkill 0-100 92\n"
    "getToPlayer 1-100 34\n"
    "isDuoshan 1-10000 4697\n"
    "isHuiXin 1-10000 5816\n"
    "combo 1-1000 930\n"
    "isOpenSkill 0-100 79\n"
    "getToPlayer 1-100 97\n"
    "isDuoshan 1-10000 4899\n"
    "isHuiXin 1-10000 9697\n"
    "counter 1-1000 94\n"
    "combo 1-1000 776\n"
    "isDuoshan 1-10000 6975\n"
    "isHuiXin 1-10000 7081\n"
    "isOpenSkill 0-100 25\n"
    "getToPlayer 1-100 2\n"
    "isDuoshan 1-10000 3523\n"
    "isHuiXin 1-10000 3283\n"
    "isOpenSkill 0-100 24\n"
    "getToPlayer 1-100 59\n"
    "isDuoshan 1-10000 8855\n"
    "isHuiXin 1-10000 6720\n"
    "counter 1-1000 184\n"
    "isDuoshan 1-10000 8022\n"
    "isHuiXin 1-10000 1660\n"
    "isOpenSkill 0-100 34\n"
    "getToPlayer 1-100 29\n"
    "isDuoshan 1-10000 4886\n"
    "isHuiXin 1-10000 1758\n"
    "combo 1-1000 77\n"
    "isDuoshan 1-10000 3334\n"
    "isHuiXin 1-10000 6389\n";

class PkAction : public PkEnv {
  protected:
    std::vector<std::string> callers() const {
        std::vector<std::string> out;
        for (const auto& [m, n, v, c] : trace)
            out.push_back(c + " " + std::to_string(m) + "-" + std::to_string(n) + " " + std::to_string(v));
        return out;
    }
};

}  // namespace

TEST_F(PkAction, MultiStrikeRepicksTheStruckUnitButRollsTheDodgeOfTheIthListedOne) {
    bool sawRepickedDodge = false, sawThree = false;
    for (int64_t s = 1; s < 40000 && !(sawRepickedDodge && sawThree); ++s) {
        g_batTbMsgPK->cleanAll();
        auto h = plain(1e6, 1, 100);
        h[14] = -1;
        h[10] = 1;
        build(1, 90000001, h);
        auto t = plain(1e6, 1, 10);
        t[7] = 1e6;
        build(101, 90000002, t);
        build(102, 90000003, t);
        g_batTbMsgPK->setFbBatMsg(fbBatMsgKey::chouhenMath, 101, 0);
        hooks->owned[{1, 95001304}] = {2, 100};
        unit(101).att[25] = 50;  // the first of the list by threat
        bridge->duoshan.clear();
        trace.clear();
        seed = s;
        g_batContorlPK->initGameMsg(Value(), Value(2002), seed);
        // isOpenSkill, getToPlayer, the strike count, then per strike (pick,) dodge.
        ASSERT_GE(trace.size(), 5u);
        ASSERT_EQ(std::get<3>(trace[2]), "skill95001304");
        const int hits = std::get<2>(trace[2]) < 10 ? 3 : 2;
        std::vector<int> expectStruck, expectShown;
        size_t k = 3;
        for (int i = 1; i <= hits; ++i) {
            int pick = i;
            if (i >= 2) {
                ASSERT_EQ(std::get<3>(trace[k]), "skill95001304pick");
                EXPECT_EQ(std::get<1>(trace[k]), 2);
                pick = static_cast<int>(std::get<2>(trace[k++]));
            }
            if (i > 2) continue;  // no third unit: the strike is lost, no dodge rolled
            ASSERT_EQ(std::get<3>(trace[k]), "isDuoshan");
            const bool dodged = std::get<2>(trace[k++]) <= 99;
            const int ith = i == 1 ? 101 : 102;
            if (dodged) {
                expectShown.push_back(ith);
                if (i == 2 && pick == 1) sawRepickedDodge = true;
            } else {
                expectStruck.push_back(pick == 1 ? 101 : 102);
            }
        }
        EXPECT_EQ(k, hits == 3 ? 7u : 6u);
        sawThree = sawThree || hits == 3;
        EXPECT_EQ(g_batContorlPK->beAttackMsg, expectStruck) << "seed " << s;
        std::vector<int> shown;
        for (auto [u, a] : bridge->duoshan) shown.push_back(u);
        EXPECT_EQ(shown, expectShown) << "seed " << s;
    }
    EXPECT_TRUE(sawRepickedDodge);
    EXPECT_TRUE(sawThree);
}

TEST_F(PkAction, MultiStrikeOnALoneTargetStrikesOnce) {
    auto h = plain(1e6, 1, 100);
    h[14] = -1;
    build(1, 90000001, h);
    build(101, 90000002, plain(1e6, 1, 10));
    hooks->owned[{1, 95001304}] = {2, 100};
    g_batContorlPK->initGameMsg(Value(), Value(2002), seed);
    EXPECT_EQ(g_batContorlPK->beAttackMsg, std::vector<int>{101});
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](const auto& t) { return std::get<3>(t) == "isDuoshan"; }), 1);
}

TEST_F(PkAction, DoubleStrikeHitsTheSecondUnitWithAttackTimesItsValue) {
    auto h = plain(1e6, 100, 100);
    h[14] = -1;
    build(1, 90000001, h);
    build(101, 90000002, plain(1000, 0, 100));
    build(102, 90000003, plain(1000, 0, 100));
    unit(101).att[25] = 50;
    hooks->owned[{1, 95001203}] = {3, 50};
    g_batContorlPK->initGameMsg(Value(), Value(2002), seed);
    ASSERT_EQ(g_batContorlPK->beAttackMsg, (std::vector<int>{101, 102}));
    for (int i = 0; i < 4; ++i) pf::director().step(0.1);
    // Armour 1 at level 10: x (1 - 0.01 / 1.01), rounded up.
    EXPECT_DOUBLE_EQ(unit(101).curHp, 900);
    EXPECT_DOUBLE_EQ(unit(102).curHp, 950);
}

TEST_F(PkAction, AStunnedTurnPassesWithItsTriggersAndCountdown) {
    lineup(90000001, 0, 0);
    build(1, 90000001, plain(1e6, 1, 100));
    giveBuf(1, batBuf::stun, 1, 1);
    build(101, 90000002, plain(1e6, 1, 10));
    g_batContorlPK->initGameMsg(Value(), Value(2002), seed);
    EXPECT_EQ(hooks->times(1, 1), 1);
    EXPECT_EQ(hooks->times(2, 1), 1);
    EXPECT_EQ(hooks->countdowns[1], 1);
    EXPECT_EQ(attackers(), std::vector<int>{101});
}

TEST_F(PkAction, HealsAreCutByHealReductionAndNeverReachPetsOrTheDead) {
    build(1, 90000001, plain(1000, 1, 10));
    g_batTbMsgPK->mathRolePetAttInfo(Value::object({{"id", 5}, {"cfgID", 86000001}}), 11, 90000001);
    unit(1).curHp = 500;
    giveBuf(1, batBuf::lessHeal, 1);
    g_batContorlPK->zhiliaoContorl(1, 7);
    EXPECT_DOUBLE_EQ(unit(1).curHp, 502.8);
    g_batContorlPK->zhiliaoContorl(11, 50);
    EXPECT_DOUBLE_EQ(unit(11).curHp, 0);
    unit(1).curHp = 0;
    g_batContorlPK->zhiliaoContorl(1, 50);
    EXPECT_DOUBLE_EQ(unit(1).curHp, 0);
    // Threat added outright sets the tally to the new base threat.
    g_batTbMsgPK->setFbBatMsg(fbBatMsgKey::chouhenMath, 1, 77);
    g_batContorlPK->playerAddChouhen(1, 10);
    EXPECT_DOUBLE_EQ(g_batTbMsgPK->getFbBatMsg(fbBatMsgKey::chouhenMath, 1), 10);
}

TEST_F(PkAction, LifestealRaisedByItsHealingBonusRoundsUpTheExactAmount) {
    // ceil(lifesteal x (1 + bonus 26 / 100)): 50 with 10 heals 55 (50 x 1.1 in doubles is
    // just above 55); 7 with 50 heals 11 (10.5 rounded up).
    struct Case {
        double steal, bonus, healed;
    };
    for (const Case& c : {Case{50, 10, 55}, Case{50, 20, 60}, Case{7, 50, 11}, Case{30, 0, 30}}) {
        SCOPED_TRACE(testing::Message() << c.steal << " with " << c.bonus);
        g_batTbMsgPK->cleanAll();
        auto a = plain(1000, 1, 10);
        a[13] = c.steal;
        build(1, 90000001, a);
        unit(1).curHp = 500;
        if (c.bonus) unit(1).statusMsg.push_back({batAtt::zhiliaoAdd, 9, -1, c.bonus});
        unit(1).touch();
        g_batContorlPK->isXixue(1);
        EXPECT_EQ(unit(1).curHp, 500 + c.healed);
    }
}

// The draws of one sample fight, in order: a change of any draw, its range or its caller
// fails here. Two heroes a side, critical, counter-attack and combo chances.
TEST_F(PkAction, GoldenDrawTraceOfASampleFight) {
    lineup(90000001, 90000002, 0);
    auto a = plain(300, 120, 60);
    a[8] = 40;
    a[7] = 30;
    a[28] = 20;
    build(1, 90000001, a);
    build(2, 90000002, plain(260, 90, 45));
    auto b = plain(320, 110, 55);
    b[8] = 30;
    b[29] = 15;
    build(101, 90000001, b);
    build(102, 90000003, plain(280, 100, 40));
    fight();
    ASSERT_TRUE(g_batContorlPK->sendMsg);
    std::string got;
    for (const auto& c : callers()) got += c + "\n";
    EXPECT_EQ(got, kGolden) << got;
}
