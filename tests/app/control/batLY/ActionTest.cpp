// One trial action: the skill choice, the normal attack's hits with skills 95001203 and
// 95001304, target choice under confusion, must-hit blows, counter-attacks, lifesteal,
// heal reduction; and the golden draw trace of a sample floor fight.
#include "LYEnv.h"
#include "support/ScriptedRandom.h"

namespace {
using testsupport::ScriptedRandom;
class LYAction : public LYEnv {
  protected:
    // A hero that never casts and never crits, two plain enemies of the same speed.
    void duel(int enemies = 2) {
        put(1, {{4, 100}, {6, 1000}, {10, 100}, {14, -1}, {18, 10}}).setCfgID(90000001);
        for (int i = 1; i <= enemies; ++i) put(1000 + i, {{6, 1000}, {10, 100}, {18, 10}});
    }
    std::vector<std::string> callers(const ScriptedRandom& r) const {
        std::vector<std::string> out;
        for (const auto& d : r.draws()) out.push_back(d.caller);
        return out;
    }
};
}  // namespace

TEST_F(LYAction, AMustHitBlowDrawsItsCriticalRollButIsNeverCritical) {
    duel(1);
    unit(1).att[batAtt::huixin] = 100;
    ScriptedRandom r;
    r.then({1});
    const auto d = g_batContorlLY->playerAttack(1, 1001, std::nullopt, true, true);
    ASSERT_TRUE(d);
    EXPECT_EQ(*d, 100);
    EXPECT_EQ(callers(r), (std::vector<std::string>{"isHuiXin"}));
    // Not must-hit: the dodge roll, then a critical hit (factor 150).
    r.then({10000, 1});
    EXPECT_EQ(*g_batContorlLY->playerAttack(1, 1001), 150);
}

TEST_F(LYAction, DoubleStrikeHitsTheSecondCandidateForAttackTimesItsValueUnchanged) {
    duel(2);
    unit(1001).att[batAtt::hujia] = 5000;
    unit(1002).att[batAtt::hujia] = 5000;
    hooks->owned[{1, 95001203}] = {1, 50};
    ScriptedRandom r;
    r.then({100, 50, 1, 1, 1, 1});
    act(1);
    EXPECT_EQ(callers(r), (std::vector<std::string>{"isOpenSkill", "getToPlayer", "isDuoshan", "isDuoshan",
                                                    "isHuiXin", "isHuiXin"}));
    EXPECT_EQ(unit(1001).curHp, 1000 - std::ceil(100 * (1 - 10.0 / 11)));
    EXPECT_EQ(unit(1002).curHp, 950);
    // One candidate: one strike.
    g_batTbMsgLY->cleanBatInfo();
    duel(1);
    hooks->owned[{1, 95001203}] = {1, 50};
    r.clear();
    r.then({100, 50, 1, 1});
    act(1);
    EXPECT_EQ(callers(r), (std::vector<std::string>{"isOpenSkill", "getToPlayer", "isDuoshan", "isHuiXin"}));
}

TEST_F(LYAction, MultiStrikeOfThreeAgainstOneEnemyDodgesOnlyTheFirst) {
    duel(1);
    hooks->owned[{1, 95001304}] = {1, 30};
    ScriptedRandom r;
    r.then({100, 50, 5, 1, 1, 1, 1, 1, 1});
    act(1);
    EXPECT_EQ(callers(r), (std::vector<std::string>{"isOpenSkill", "getToPlayer", "skill95001304", "isDuoshan",
                                                    "skill95001304pick", "skill95001304pick", "isHuiXin", "isHuiXin",
                                                    "isHuiXin"}));
    EXPECT_EQ(unit(1001).curHp, 1000 - 3 * 100);
    // A draw of 39 against value 30 gives two hits; 40 one.
    for (const auto& [draw, hits] : std::vector<std::pair<int64_t, size_t>>{{39, 2}, {40, 1}}) {
        g_batTbMsgLY->cleanBatInfo();
        duel(1);
        r.clear();
        r.then({100, 50, draw});
        for (int i = 0; i < 8; ++i) r.then({1});
        act(1);
        EXPECT_EQ(g_batContorlLY->beAttackMsg.size(), hits) << draw;
        r.clear();
    }
}

TEST_F(LYAction, ConfusionTurnsAHeroOnItsOwnSideAtSixtyAndAnEnemyAlways) {
    duel(1);
    put(2, {{6, 1000}});
    giveBuf(1, batBuf::confuse, 0);
    ScriptedRandom r;
    r.then({60});
    EXPECT_EQ(g_batContorlLY->getToPlayer(1), (std::vector<int>{1, 2}));
    r.then({61});
    EXPECT_EQ(g_batContorlLY->getToPlayer(1), (std::vector<int>{1001}));
    giveBuf(1001, batBuf::confuse, 1);
    r.then({100});
    EXPECT_EQ(g_batContorlLY->getToPlayer(1001), (std::vector<int>{1001}));
    // Stunned: no candidates, no draw.
    giveBuf(1, batBuf::stun, 1);
    const size_t drawn = r.draws().size();
    EXPECT_TRUE(g_batContorlLY->getToPlayer(1).empty());
    EXPECT_EQ(r.draws().size(), drawn);
}

TEST_F(LYAction, AHeroWhoseSkillFindsNoTargetLosesItsAction) {
    duel(1);
    unit(1).att[batAtt::skillRation] = 100;
    ScriptedRandom r;
    r.then({100});
    act(1);
    EXPECT_EQ(hooks->times(2, 1), 1);
    EXPECT_TRUE(attackers().empty());
    EXPECT_EQ(unit(1001).curHp, 1000);
}

TEST_F(LYAction, CounterChanceThirtyCountersOnDrawsBelowThreeHundred) {
    duel(1);
    unit(1).att[batAtt::reAttck] = 30;
    ScriptedRandom r;
    r.then({299, 300});
    g_batContorlLY->isFanji(1001, 1, 0);
    EXPECT_EQ(std::count(bridge->calls.begin(), bridge->calls.end(), "counter 1"), 1);
    g_batContorlLY->isFanji(1001, 1, 0);
    EXPECT_EQ(std::count(bridge->calls.begin(), bridge->calls.end(), "counter 1"), 1);
}

TEST_F(LYAction, LifestealHealsTheSameEveryHitAndHealReductionTakesSixTenths) {
    duel(1);
    unit(1).att[batAtt::xixue] = 50;
    giveStatus(1, batAtt::zhiliaoAdd, 20);
    unit(1).curHp = 500;
    g_batContorlLY->isXixue(1, 12345);
    EXPECT_EQ(unit(1).curHp, 560);
    g_batContorlLY->isXixue(1, 1);
    EXPECT_EQ(unit(1).curHp, 620);
    giveBuf(1, batBuf::lessHeal, 1);
    g_batContorlLY->zhiliaoContorl(1, 15);
    EXPECT_EQ(unit(1).curHp, 626);
    EXPECT_NE(std::find(bridge->calls.begin(), bridge->calls.end(), "float 1 +6 3"), bridge->calls.end());
    // A pet is not healed.
    put(11, {{6, 100}}, 10);
    g_batContorlLY->zhiliaoContorl(11, 50);
    EXPECT_EQ(unit(11).curHp, 10);
}

TEST_F(LYAction, LifestealRaisedByItsHealingBonusRoundsUpTheExactAmount) {
    // Lifesteal 50 with attribute-buff bonus 26 of 10 heals 55 (50 x 1.1 in doubles is just
    // above 55); 7 with 50 heals 11 (10.5 rounded up).
    struct Case {
        double steal, bonus, healed;
    };
    for (const Case& c : {Case{50, 10, 55}, Case{50, 20, 60}, Case{7, 50, 11}, Case{30, 0, 30}}) {
        SCOPED_TRACE(testing::Message() << c.steal << " with " << c.bonus);
        g_batTbMsgLY->cleanBatInfo();
        duel(1);
        unit(1).att[batAtt::xixue] = c.steal;
        if (c.bonus) giveStatus(1, batAtt::zhiliaoAdd, c.bonus);
        unit(1).curHp = 500;
        g_batContorlLY->isXixue(1, 0);
        EXPECT_EQ(unit(1).curHp, 500 + c.healed);
    }
}

namespace {
// Three heroes (one with 95001304) against floor 1 on the fixed seed: every draw in order.
const char* const kGolden =
    "end 1 round 6: isOpenSkill=92 getToPlayer=34 isDuoshan=4697 isHuiXin=5816 combo=930 "
    "isOpenSkill=79 getToPlayer=97 skill95001304=99 isDuoshan=9697 isHuiXin=5094 combo=776 "
    "getToPlayer=75 isDuoshan=7081 isHuiXin=5097 isOpenSkill=18 getToPlayer=23 isDuoshan=3283 "
    "isHuiXin=3094 isOpenSkill=33 getToPlayer=55 isDuoshan=6720 isHuiXin=2184 isOpenSkill=23 "
    "getToPlayer=60 isDuoshan=3500 isHuiXin=6129 isOpenSkill=9 getToPlayer=58 isDuoshan=2077 "
    "isHuiXin=3334 isOpenSkill=50 getToPlayer=37 isDuoshan=7892 isHuiXin=7588 isOpenSkill=44 "
    "getToPlayer=99 isDuoshan=8933 isHuiXin=9873 combo=328 isOpenSkill=23 getToPlayer=92 "
    "skill95001304=48 isDuoshan=4047 isHuiXin=4388 combo=646 getToPlayer=42 isDuoshan=6565 "
    "isHuiXin=4924 isOpenSkill=73 getToPlayer=26 isDuoshan=2174 isHuiXin=5508 isOpenSkill=87 "
    "getToPlayer=82 isDuoshan=5513 isHuiXin=7093 isOpenSkill=96 getToPlayer=46 isDuoshan=5842 "
    "isHuiXin=3199 isOpenSkill=76 getToPlayer=37 isDuoshan=901 isHuiXin=5634 isOpenSkill=70 "
    "getToPlayer=54 isDuoshan=1000 isHuiXin=4465 isOpenSkill=3 isOpenSkill=39 getToPlayer=65 "
    "skill95001304=20 isDuoshan=1817 skill95001304pick=1 isDuoshan=7806 isHuiXin=4246 combo=229 "
    "isHuiXin=2504 combo=935 isOpenSkill=49 getToPlayer=53 isDuoshan=1426 isHuiXin=5806 combo=177 "
    "isOpenSkill=89 getToPlayer=71 isDuoshan=8914 isHuiXin=8148 isOpenSkill=84 getToPlayer=2 "
    "isDuoshan=1861 isHuiXin=4632 isOpenSkill=72 getToPlayer=41 isDuoshan=5418 isHuiXin=8741 "
    "isOpenSkill=83 getToPlayer=3 isDuoshan=1204 isHuiXin=3738 isOpenSkill=31 getToPlayer=63 "
    "isDuoshan=14 isHuiXin=6724 combo=511 isOpenSkill=89 getToPlayer=23 skill95001304=1 "
    "isDuoshan=590 skill95001304pick=3 isDuoshan=3351 skill95001304pick=3 isDuoshan=5824 "
    "isHuiXin=9770 combo=669 isHuiXin=3869 combo=725 isHuiXin=9170 combo=393 isDuoshan=1433 "
    "isHuiXin=284 isOpenSkill=39 getToPlayer=33 isDuoshan=1594 isHuiXin=7028 combo=833 "
    "isOpenSkill=96 getToPlayer=72 isDuoshan=573 isHuiXin=2048 isOpenSkill=20 getToPlayer=99 "
    "isDuoshan=8777 isHuiXin=6142 isOpenSkill=13 getToPlayer=12 isDuoshan=467 isHuiXin=3033 "
    "combo=529 isOpenSkill=97 getToPlayer=12 skill95001304=40 isDuoshan=1192 isHuiXin=3465 combo=231 "
    "isDuoshan=2479 isHuiXin=1035 isOpenSkill=91 getToPlayer=43 isDuoshan=6782 isHuiXin=673 "
    "combo=610 isOpenSkill=58 getToPlayer=6 isDuoshan=4150 isHuiXin=7383 isOpenSkill=6 "
    "isOpenSkill=82 getToPlayer=71 skill95001304=58 isDuoshan=1602 isHuiXin=9506 combo=454 "
    "isDuoshan=9672 isHuiXin=4439";
}  // namespace

TEST_F(LYAction, GoldenDrawTraceOfASampleFloorFight) {
    hero(90000001, 400, 60, 60, {{7, 20}, {8, 30}, {14, 10}, {28, 10}});
    hero(90000002, 300, 80, 55, {{8, 50}, {13, 5}, {29, 10}});
    hero(90000003, 500, 40, 40, {{5, 100}, {7, 40}});
    lineup(90000001, 90000002, 90000003);
    hooks->owned[{2, 95001304}] = {1, 30};
    floor(1);
    build();
    fight();
    ASSERT_EQ(sent.size(), 1u);
    std::string got = "end " + std::to_string(g_batContorlLY->endStatus) + " round " +
                      std::to_string(*g_batContorlLY->batTrun) + ":";
    for (const auto& [m, n, v, c] : trace) got += " " + c + "=" + std::to_string(v);
    EXPECT_EQ(got, kGolden) << got;
}
