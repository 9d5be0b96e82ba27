// Rules of a trial fight that come in pairs, each member on its own: stun and freeze pass a
// turn; stun and the second freeze leave an attack without candidates; all three stop a
// counter-attack; heroes and pets in the end check, in healing and in a hero's death; the
// mark heals a source other than the struck unit.
#include "LYEnv.h"
#include "support/ScriptedRandom.h"

namespace {
using testsupport::ScriptedRandom;

class LYPair : public LYEnv {
  protected:
    // Heroes 1 and 3 with their pets 11 and 13 against enemies 1001 and 1003.
    void fresh() {
        g_batTbMsgLY->cleanBatInfo();
        hooks->owned.clear();
        hooks->fired.clear();
        bridge->calls.clear();
        g_batContorlLY->cleanplayerAttack();
        for (int id : {1, 3})
            put(id, {{4, 100}, {6, 1000}, {10, 100}, {14, -1}, {18, 50}}).setCfgID(90000001);
        for (int id : {11, 13}) put(id, {{4, 100}, {6, 100}, {10, 100}});
        for (int id : {1001, 1003}) put(id, {{4, 100}, {6, 1000}, {10, 100}, {18, 50}});
        g_batContorlLY->batTrun = 1;
        g_batContorlLY->batStatus = gameStatus::batIng;
        g_batContorlLY->endStatus = 0;
        g_batContorlLY->sendMsg = false;
    }
    static std::string name(int buf) { return "buff " + std::to_string(buf); }
};
}  // namespace

TEST_F(LYPair, StunAndFreezePassTheTurnTheSecondFreezeDoesNot) {
    for (int buf : {batBuf::stun, batBuf::freeze, batBuf::hold}) {
        fresh();
        giveBuf(1, buf, 1, 2);
        const bool passes = buf != batBuf::hold;
        ScriptedRandom rnd;
        // A turn taken under the second freeze: the skill roll only (no candidates).
        if (!passes) rnd.then({100});
        act(1);
        EXPECT_EQ(rnd.left(), 0u) << name(buf);
        EXPECT_EQ(rnd.draws().empty(), passes) << name(buf);
        EXPECT_EQ(unit(1).trunCout, 1) << name(buf);
        EXPECT_EQ(hooks->times(2, 1), 1) << name(buf);
        // Passed: no animation at all; the second freeze plays an attack that hits nobody.
        EXPECT_EQ(attackers().empty(), passes) << name(buf);
    }
}

TEST_F(LYPair, StunAndTheSecondFreezeLeaveNoCandidatesAndDrawNothing) {
    for (int buf : {0, batBuf::stun, batBuf::hold, batBuf::freeze}) {
        fresh();
        if (buf) giveBuf(1, buf, 1, 2);
        const bool none = buf == batBuf::stun || buf == batBuf::hold;
        ScriptedRandom rnd;
        if (!none) rnd.then({100});
        const auto list = g_batContorlLY->getToPlayer(1);
        EXPECT_EQ(list.empty(), none) << name(buf);
        EXPECT_EQ(rnd.draws().empty(), none) << name(buf);
        EXPECT_EQ(rnd.left(), 0u) << name(buf);
    }
}

TEST_F(LYPair, EachOfTheThreeHoldsStopsACounterAttackButNotItsDraw) {
    for (int buf : {0, batBuf::stun, batBuf::hold, batBuf::freeze}) {
        fresh();
        unit(1001).att[28] = 100;
        unit(1001).touch();
        if (buf) giveBuf(1001, buf, 1, 2);
        ScriptedRandom rnd;
        rnd.then({1});
        g_batContorlLY->isFanji(1, 1001, 10);
        EXPECT_EQ(rnd.left(), 0u) << name(buf);
        EXPECT_EQ(std::count(bridge->calls.begin(), bridge->calls.end(), "counter 1001"), buf ? 0 : 1) << name(buf);
    }
}

TEST_F(LYPair, OnlyHeroesAndEnemiesDecideTheEndAndTheLossIsTestedFirst) {
    struct Case {
        std::vector<int> standing;
        int endStatus;
    };
    const std::vector<Case> cases = {
        {{1, 1001}, 0}, {{3, 1003}, 0}, {{1, 3, 11, 13, 1001, 1003}, 0},
        {{1, 11, 13}, 1}, {{3}, 1},
        {{11, 13, 1001}, 2}, {{11, 1003}, 2}, {{13, 1001, 1003}, 2},
        {{11, 13}, 2}, {{}, 2},
    };
    for (const auto& c : cases) {
        fresh();
        std::string what;
        for (int id : c.standing) what += std::to_string(id) + " ";
        for (int id : {1, 3, 11, 13, 1001, 1003})
            if (std::find(c.standing.begin(), c.standing.end(), id) == c.standing.end())
                unit(id).status = ROLESTATUSS::death;
        g_batContorlLY->isEnd();
        EXPECT_EQ(g_batContorlLY->endStatus, c.endStatus) << what;
        EXPECT_EQ(g_batContorlLY->batStatus == gameStatus::isEnd, c.endStatus != 0) << what;
    }
}

TEST_F(LYPair, HealsReachHeroesAndEnemiesButNoPetAndADeadHeroTakesItsOwnPet) {
    // A heal of 6.2 is rounded up to 7.
    for (int id : {1, 3, 11, 13, 1001, 1003}) {
        fresh();
        unit(id).curHp = 50;
        g_batContorlLY->zhiliaoContorl(id, 6.2);
        EXPECT_DOUBLE_EQ(unit(id).curHp, id > 10 && id < 100 ? 50 : 57) << id;
    }
    // Under heal reduction 15 becomes 6, and 7 becomes 2.8 (not rounded again).
    for (const auto& [amount, healed] : {std::pair{15.0, 6.0}, std::pair{7.0, 2.8}}) {
        fresh();
        unit(1).curHp = 50;
        giveBuf(1, batBuf::lessHeal, 1, 2);
        g_batContorlLY->zhiliaoContorl(1, amount);
        EXPECT_DOUBLE_EQ(unit(1).curHp, 50 + healed) << amount;
    }
    // The mark heals a source other than the struck unit by 0.4 x the damage dealt,
    // rounded up (7 gives 2.8, so 3), for a hero and for an enemy; the unit itself, never.
    struct Mark {
        int source, struck;
        double damage, healed;
    };
    for (const auto& m : std::vector<Mark>{{1, 1001, 7, 3}, {3, 1003, 10, 4}, {1001, 1, 7, 3}, {1003, 3, 10, 4},
                                           {1, 1, 7, 0}, {1001, 1001, 7, 0}}) {
        fresh();
        unit(m.source).curHp = 500;
        unit(m.struck).curHp = 500;
        giveBuf(m.struck, batBuf::mark, 1, 2);
        g_batContorlLY->hurtContorl(m.struck, m.damage, batStatusTypes::com, m.source);
        const double expected = m.source == m.struck ? 500 - m.damage : 500 + m.healed;
        EXPECT_DOUBLE_EQ(unit(m.source).curHp, expected) << m.source << " " << m.struck;
    }
    // A hero's death takes its own pet (10 plus its id) and no other.
    for (int hero : {1, 3}) {
        fresh();
        g_batContorlLY->hurtContorl(hero, 5000, batStatusTypes::com, 1001);
        EXPECT_TRUE(unit(10 + hero).dead()) << hero;
        EXPECT_FALSE(unit(hero == 1 ? 13 : 11).dead()) << hero;
    }
}
