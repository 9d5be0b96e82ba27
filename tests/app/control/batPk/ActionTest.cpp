// What one action does: the multi-strike re-pick with its dodges, the double strike, a
// stunned turn, heals, threat.
#include "PkEnv.h"

namespace {

// Units are built by hand, given a skill or buff, and then either the whole fight is started with
// initGameMsg or one step of the controller is called directly. Fight state lives in globals, so a
// test that runs several cases calls cleanAll before each.
class PkAction : public PkEnv {};

}  // namespace

// Replays each seed's draws from the trace to predict the units struck and the dodges shown, and
// goes on through the seeds until both rare branches have been met.
TEST_F(PkAction, MultiStrikeRepicksTheStruckUnitButRollsTheDodgeOfTheIthListedOne) {
    bool sawRepickedDodge = false, sawThree = false;
    for (int64_t s = 1; s < 40000 && !(sawRepickedDodge && sawThree); ++s) {
        g_batTbMsgPK->cleanAll();
        // The skill draw starts at 0, so a skill chance of -1 rules out even that draw and leaves
        // a normal attack.
        auto h = plain(1e6, 1, 100);
        h[14] = -1;
        h[10] = 1;
        build(1, 90000001, h);
        auto t = plain(1e6, 1, 10);
        // Dodge 1e6 against precision 1 gives 1e6 / 1000001 x 100 = 99.9999. In a roll up to 10000
        // only 1 to 99 dodge, about one strike in a hundred, which is why many seeds may be
        // needed.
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
        // A count draw below 10 means three strikes, any other two.
        const int hits = std::get<2>(trace[2]) < 10 ? 3 : 2;
        std::vector<int> expectStruck, expectShown;
        size_t k = 3;
        for (int i = 1; i <= hits; ++i) {
            // The first strike takes the first listed unit without a draw; later ones draw a
            // position from the two units.
            int pick = i;
            if (i >= 2) {
                ASSERT_EQ(std::get<3>(trace[k]), "skill95001304pick");
                EXPECT_EQ(std::get<1>(trace[k]), 2);
                pick = static_cast<int>(std::get<2>(trace[k++]));
            }
            if (i > 2) continue;  // no third unit: the strike is lost, no dodge rolled
            ASSERT_EQ(std::get<3>(trace[k]), "isDuoshan");
            const bool dodged = std::get<2>(trace[k++]) <= 99;
            // The dodge belongs to the unit at the strike's own position, whatever was picked:
            // when strike 2 picks 101 and is dodged, 102 shows the dodge.
            const int ith = i == 1 ? 101 : 102;
            if (dodged) {
                expectShown.push_back(ith);
                if (i == 2 && pick == 1) sawRepickedDodge = true;
            } else {
                expectStruck.push_back(pick == 1 ? 101 : 102);
            }
        }
        // Three opening draws, one dodge, then a pick and a dodge make 6; a third strike adds only
        // its pick, making 7.
        EXPECT_EQ(k, hits == 3 ? 7u : 6u);
        sawThree = sawThree || hits == 3;
        // A unit picked twice is listed twice, so {101, 101} is a valid result.
        EXPECT_EQ(g_batContorlPK->beAttackMsg, expectStruck) << "seed " << s;
        std::vector<int> shown;
        for (auto [u, a] : bridge->duoshan) shown.push_back(u);
        EXPECT_EQ(shown, expectShown) << "seed " << s;
    }
    EXPECT_TRUE(sawRepickedDodge);
    EXPECT_TRUE(sawThree);
}

// With one unit listed the skill adds no further strike, hence the single dodge roll.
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
    // The targets are known as soon as the fight starts, but health is read only after 0.4 s of
    // stepped time, once the blows have landed.
    for (int i = 0; i < 4; ++i) pf::director().step(0.1);
    // Armour 1 at level 10: x (1 - 0.01 / 1.01), rounded up.
    EXPECT_DOUBLE_EQ(unit(101).curHp, 900);
    // The value 50 makes the second strike 100 x 50 / 100 = 50; armour leaves 49.5, rounded up to
    // 50.
    EXPECT_DOUBLE_EQ(unit(102).curHp, 950);
}

// Hero 1 is faster (100 against 10), so its stunned turn comes first and 101 acts straight after
// it.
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
    // Heal reduction leaves 0.4 of the heal: 7 x 0.4 = 2.8, not rounded again.
    EXPECT_DOUBLE_EQ(unit(1).curHp, 502.8);
    g_batContorlPK->zhiliaoContorl(11, 50);
    EXPECT_DOUBLE_EQ(unit(11).curHp, 0);
    // Only the health is set to 0 here; that is enough for the heal to be refused, where a reduced
    // 50 would have given 20.
    unit(1).curHp = 0;
    g_batContorlPK->zhiliaoContorl(1, 50);
    EXPECT_DOUBLE_EQ(unit(1).curHp, 0);
    // Threat added outright sets the tally to the new base threat.
    g_batTbMsgPK->setFbBatMsg(fbBatMsgKey::chouhenMath, 1, 77);
    g_batContorlPK->playerAddChouhen(1, 10);
    // The old tally of 77 is replaced, not added to, so the result is 10 and not 87.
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
        // Half health leaves room for the largest heal, 60, below the maximum of 1000.
        unit(1).curHp = 500;
        if (c.bonus) unit(1).statusMsg.push_back({batAtt::zhiliaoAdd, 9, -1, c.bonus});
        unit(1).touch();
        g_batContorlPK->isXixue(1);
        // Rounding up the double product 50 x 1.1 would give 56, so this exact comparison catches
        // a heal computed that way.
        EXPECT_EQ(unit(1).curHp, 500 + c.healed);
    }
}

