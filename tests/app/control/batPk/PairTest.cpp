// Rules of a player-versus-player fight that come in pairs, each member on its own: the
// statuses that pass a turn (stun and freeze), that leave a normal attack without targets
// (stun and the second freeze), that stop a counter-attack (all three), each with a value
// other than 0 counting; heroes and pets of both sides in the end test; the heal and the
// mark for heroes and for pets.
#include "PkEnv.h"

#include "support/ScriptedRandom.h"

using testsupport::ScriptedRandom;

namespace {

class PkPair : public PkEnv {
  protected:
    // Heroes 1, 3, 101 and 103 with their pets 11, 13, 111 and 113.
    void fresh() {
        g_batTbMsgPK->cleanAll();
        hooks->owned.clear();
        hooks->fired.clear();
        hooks->countdowns.clear();
        bridge->calls.clear();
        g_batContorlPK->cleanplayerAttack();
        for (int id : {1, 3, 101, 103}) build(id, id < 100 ? 90000001 : 90000002, plain(1000, 100, 50));
        for (int id : {11, 13, 111, 113})
            g_batTbMsgPK->mathRolePetAttInfo(Value::object({{"id", id}, {"cfgID", 86000001}}), id,
                                             id < 100 ? 90000001 : 90000002);
        g_batContorlPK->batTrun = 1;
        g_batContorlPK->batStatus = gameStatus::batIng;
        g_batContorlPK->sendMsg = false;
        g_batContorlPK->endStatus = 0;
    }
    static std::string name(int buf, double v) {
        return "buff " + std::to_string(buf) + " value " + std::to_string(static_cast<int>(v));
    }
};

}  // namespace

TEST_F(PkPair, StunAndFreezePassTheTurnWithAnyValueOtherThanZero) {
    struct Case {
        int buf;
        double value;
        bool passes;
    };
    const std::vector<Case> cases = {
        {batBuf::stun, 1, true},    {batBuf::stun, -1, true},    {batBuf::stun, 0, false},
        {batBuf::freeze, 1, true},  {batBuf::freeze, -1, true},  {batBuf::freeze, 0, false},
        // The second freeze does not pass the turn; it leaves the attack without targets.
        {batBuf::hold, 1, false},
    };
    for (const auto& c : cases) {
        fresh();
        giveBuf(1, c.buf, c.value, 2);
        ScriptedRandom rnd;
        // A turn taken: the skill roll (no skill), then the target roll and the dodge roll,
        // except under the second freeze, whose attack has no target and draws no more.
        if (!c.passes && c.buf == batBuf::hold) rnd.then({100});
        else if (!c.passes) rnd.then({100, 100, 10000});
        // The frame that follows a passed turn finds the fight over and does nothing.
        g_batContorlPK->batStatus = gameStatus::isEnd;
        g_batContorlPK->gameContorlOne(1);
        EXPECT_EQ(rnd.draws().empty(), c.passes) << name(c.buf, c.value);
        EXPECT_EQ(rnd.left(), 0u) << name(c.buf, c.value);
        // The turn is taken either way: trigger points 1 and, for a passed turn at once, 2
        // with the countdown; an attack or a passed turn both mark the round.
        EXPECT_EQ(hooks->times(1, 1), 1) << name(c.buf, c.value);
        EXPECT_EQ(unit(1).trunCout, 1) << name(c.buf, c.value);
        if (c.passes) {
            EXPECT_EQ(hooks->times(2, 1), 1) << name(c.buf, c.value);
            EXPECT_EQ(hooks->countdowns[1], 1) << name(c.buf, c.value);
            EXPECT_TRUE(attackers().empty()) << name(c.buf, c.value);
        } else {
            EXPECT_EQ(attackers(), std::vector<int>{1}) << name(c.buf, c.value);
        }
    }
}

TEST_F(PkPair, StunAndTheSecondFreezeLeaveAnAttackWithoutTargetsAndDrawNothing) {
    struct Case {
        int buf;
        double value;
        bool none;
    };
    const std::vector<Case> cases = {
        {batBuf::stun, 1, true}, {batBuf::stun, -1, true}, {batBuf::stun, 0, false},
        {batBuf::hold, 1, true}, {batBuf::hold, -1, true}, {batBuf::hold, 0, false},
        {batBuf::freeze, 1, false},  // the first freeze is not asked here
    };
    for (const auto& c : cases) {
        fresh();
        giveBuf(1, c.buf, c.value, 2);
        ScriptedRandom rnd;
        if (!c.none) rnd.then({100});
        const auto list = g_batContorlPK->getToPlayer(1);
        EXPECT_EQ(list.empty(), c.none) << name(c.buf, c.value);
        EXPECT_EQ(rnd.draws().empty(), c.none) << name(c.buf, c.value);
        if (!c.none) EXPECT_EQ(list, (std::vector<int>{101, 103})) << name(c.buf, c.value);
    }
}

TEST_F(PkPair, EachOfTheThreeHoldsStopsACounterAttackButNotItsDraw) {
    struct Case {
        int buf;
        double value;
        bool counters;
    };
    const std::vector<Case> cases = {
        {0, 0, true},
        {batBuf::stun, 1, false},   {batBuf::stun, -1, false},   {batBuf::stun, 0, true},
        {batBuf::hold, 1, false},   {batBuf::hold, -1, false},   {batBuf::hold, 0, true},
        {batBuf::freeze, 1, false}, {batBuf::freeze, -1, false}, {batBuf::freeze, 0, true},
    };
    for (const auto& c : cases) {
        fresh();
        unit(101).att[28] = 100;
        if (c.buf) giveBuf(101, c.buf, c.value, 2);
        ScriptedRandom rnd;
        rnd.then({1});
        g_batContorlPK->isFanji(1, 101, 10);
        EXPECT_EQ(rnd.left(), 0u) << name(c.buf, c.value);
        EXPECT_EQ(std::count(bridge->calls.begin(), bridge->calls.end(), "counter 101"), c.counters ? 1 : 0)
            << name(c.buf, c.value);
    }
}

TEST_F(PkPair, OnlyHeroesOfEitherSideKeepItStandingAndTheLossIsTestedFirst) {
    struct Case {
        std::vector<int> standing;  // the units left alive; every other one is dead
        int endStatus;              // 0 the fight goes on, 1 won, 2 lost
    };
    const std::vector<Case> cases = {
        {{1, 101}, 0},   {{3, 103}, 0},   {{1, 3, 101, 103, 11, 13, 111, 113}, 0},
        {{3, 11, 13, 111, 113}, 1},  // the opponent's pets do not keep it standing
        {{1, 111}, 1},   {{1, 113}, 1},
        {{101, 11}, 2},  {{103, 13}, 2}, {{11, 13, 111, 113, 103}, 2},
        {{11, 13, 111, 113}, 2},  // both sides down: lost
        {{}, 2},
    };
    for (const auto& c : cases) {
        fresh();
        std::string what;
        for (int id : c.standing) what += std::to_string(id) + " ";
        for (int id : {1, 3, 101, 103, 11, 13, 111, 113})
            if (std::find(c.standing.begin(), c.standing.end(), id) == c.standing.end())
                unit(id).status = ROLESTATUSS::death;
        g_batContorlPK->isEnd();
        EXPECT_EQ(g_batContorlPK->batStatus, c.endStatus ? gameStatus::isEnd : gameStatus::batIng) << what;
        EXPECT_EQ(g_batContorlPK->endStatus, c.endStatus) << what;
    }
}

TEST_F(PkPair, HeroesAreHealedAndMarkedForTheirAttackerAndPetsNeither) {
    // A heal of 6.2 is rounded up to 7 first; a pet of either side takes none.
    for (int id : {1, 3, 101, 103, 11, 13, 111, 113}) {
        fresh();
        unit(id).curHp = 500;
        g_batContorlPK->zhiliaoContorl(id, 6.2);
        EXPECT_DOUBLE_EQ(unit(id).curHp, batPk::isPet(id) ? 500 : 507) << id;
    }
    // Mark: the attacker is healed 0.4 x the damage applied, that heal rounded up in turn
    // (7 x 0.4 = 2.8 gives 3; 10 gives 4); a pet attacker of either side is not.
    struct Mark {
        int attacker, struck;
        double damage, healed;
    };
    const std::vector<Mark> marks = {
        {1, 101, 7, 3}, {3, 103, 10, 4}, {101, 1, 7, 3}, {103, 3, 10, 4},
        {11, 101, 7, 0}, {13, 103, 10, 0}, {111, 1, 7, 0}, {113, 3, 10, 0},
    };
    for (const auto& m : marks) {
        fresh();
        if (!batPk::isPet(m.attacker)) unit(m.attacker).curHp = 500;
        const double before = unit(m.attacker).curHp;
        giveBuf(m.struck, batBuf::mark, 1, 2);
        g_batContorlPK->hurtContorl(m.struck, m.damage, batStatusTypes::com, m.attacker);
        EXPECT_DOUBLE_EQ(unit(m.struck).curHp, 1000 - m.damage) << m.attacker;
        EXPECT_DOUBLE_EQ(unit(m.attacker).curHp, before + m.healed) << m.attacker;
    }
    // A heal of 7 under heal reduction restores 2.8, not rounded again; 6.2 is 7 first.
    fresh();
    unit(1).curHp = 500;
    giveBuf(1, batBuf::lessHeal, 1, 2);
    g_batContorlPK->zhiliaoContorl(1, 6.2);
    EXPECT_DOUBLE_EQ(unit(1).curHp, 502.8);
}
