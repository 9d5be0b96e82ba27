// One trial action: the skill choice, the normal attack's hits with skills 95001203 and
// 95001304, target choice under confusion, must-hit blows, counter-attacks, lifesteal,
// heal reduction.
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
    // Lists who asked for each draw, in order. Tests compare the whole list, so an added, missing
    // or reordered roll fails even when the damage comes out the same.
    std::vector<std::string> callers(const ScriptedRandom& r) const {
        std::vector<std::string> out;
        for (const auto& d : r.draws()) out.push_back(d.caller);
        return out;
    }
};
}  // namespace

TEST_F(LYAction, AMustHitBlowDrawsItsCriticalRollButIsNeverCritical) {
    duel(1);
    // With this critical value a draw of 1 would be critical in an ordinary blow, as the second
    // attack below shows. Here the roll is used up and the damage stays at 100.
    unit(1).att[batAtt::huixin] = 100;
    ScriptedRandom r;
    r.then({1});
    const auto d = g_batContorlLY->playerAttack(1, 1001, std::nullopt, true, true);
    ASSERT_TRUE(d);
    EXPECT_EQ(*d, 100);
    EXPECT_EQ(callers(r), (std::vector<std::string>{"isHuiXin"}));
    // Not must-hit: the dodge roll, then a critical hit (factor 150).
    r.then({10000, 1});
    // The dodge draw of 10000 is too high to dodge, and the 1 then makes the blow critical: 100 x
    // 150 / 100 = 150.
    EXPECT_EQ(*g_batContorlLY->playerAttack(1, 1001), 150);
}

TEST_F(LYAction, DoubleStrikeHitsTheSecondCandidateForAttackTimesItsValueUnchanged) {
    duel(2);
    // Both enemies get the same heavy armour, so the difference in their losses can only come from
    // the kind of strike.
    unit(1001).att[batAtt::hujia] = 5000;
    unit(1002).att[batAtt::hujia] = 5000;
    hooks->owned[{1, 95001203}] = {1, 50};
    ScriptedRandom r;
    // In order: 100 keeps the hero from casting, 50 picks the target, then come both dodge rolls,
    // and only after them both critical rolls.
    r.then({100, 50, 1, 1, 1, 1});
    act(1);
    EXPECT_EQ(callers(r), (std::vector<std::string>{"isOpenSkill", "getToPlayer", "isDuoshan", "isDuoshan",
                                                    "isHuiXin", "isHuiXin"}));
    // Armour 5000 takes 10/11 off the first strike: 100 becomes 9.09, rounded up to 10, which
    // leaves 990.
    EXPECT_EQ(unit(1001).curHp, 1000 - std::ceil(100 * (1 - 10.0 / 11)));
    // The second strike is 100 x 50 / 100 = 50 and armour takes nothing off it.
    EXPECT_EQ(unit(1002).curHp, 950);
    // One candidate: one strike.
    g_batTbMsgLY->cleanBatInfo();
    duel(1);
    hooks->owned[{1, 95001203}] = {1, 50};
    // Empties the recorded draws, so that the list below holds those of the second action alone.
    r.clear();
    r.then({100, 50, 1, 1});
    act(1);
    EXPECT_EQ(callers(r), (std::vector<std::string>{"isOpenSkill", "getToPlayer", "isDuoshan", "isHuiXin"}));
}

TEST_F(LYAction, MultiStrikeOfThreeAgainstOneEnemyDodgesOnlyTheFirst) {
    duel(1);
    hooks->owned[{1, 95001304}] = {1, 30};
    ScriptedRandom r;
    // The third draw, 5, sets the number of hits to three. One dodge roll follows for the first
    // hit, a pick for each of the two extra hits, and then three critical rolls.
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
        // Two hits use four more draws and one hit uses two, so eight are enough for both; the
        // clear at the end of the loop drops the rest.
        for (int i = 0; i < 8; ++i) r.then({1});
        act(1);
        // The list holds one entry for each hit, which makes its size the hit count.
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
    // A confused hero's own side includes the hero itself.
    EXPECT_EQ(g_batContorlLY->getToPlayer(1), (std::vector<int>{1, 2}));
    r.then({61});
    EXPECT_EQ(g_batContorlLY->getToPlayer(1), (std::vector<int>{1001}));
    giveBuf(1001, batBuf::confuse, 1);
    r.then({100});
    // A draw of 100 would send a hero to the other side, but the enemy still stays on its own;
    // being alone there, it is its own target.
    EXPECT_EQ(g_batContorlLY->getToPlayer(1001), (std::vector<int>{1001}));
    // Stunned: no candidates, no draw.
    giveBuf(1, batBuf::stun, 1);
    // The hero is still confused here, so an unchanged count also shows that stun is checked
    // before the confusion roll.
    const size_t drawn = r.draws().size();
    EXPECT_TRUE(g_batContorlLY->getToPlayer(1).empty());
    EXPECT_EQ(r.draws().size(), drawn);
}

TEST_F(LYAction, AHeroWhoseSkillFindsNoTargetLosesItsAction) {
    duel(1);
    unit(1).att[batAtt::skillRation] = 100;
    ScriptedRandom r;
    // The only draw scripted is the skill roll. The action ends when the skill finds nobody and
    // does not fall back to a normal attack, which would need a target roll.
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
    // The chance is counted in thousandths, 30 x 10 = 300, and the draw must be strictly below it:
    // 299 counters, 300 does not. The call list keeps growing, so the count staying at 1 proves
    // the second draw did nothing.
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
    // The heal comes from the attribute and not from the damage passed in: 50 x 1.2 = 60 for 12345
    // and for 1 alike.
    g_batContorlLY->isXixue(1, 12345);
    EXPECT_EQ(unit(1).curHp, 560);
    g_batContorlLY->isXixue(1, 1);
    EXPECT_EQ(unit(1).curHp, 620);
    giveBuf(1, batBuf::lessHeal, 1);
    g_batContorlLY->zhiliaoContorl(1, 15);
    // 15 x 0.4 = 6. The bonus of 20 plays no part in a direct heal; with it the result would be
    // 7.2 before rounding.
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
    // Rounding up the double product of 50 and 1.1 would give 56, so the first case fails unless
    // the amount is worked out exactly.
    for (const Case& c : {Case{50, 10, 55}, Case{50, 20, 60}, Case{7, 50, 11}, Case{30, 0, 30}}) {
        SCOPED_TRACE(testing::Message() << c.steal << " with " << c.bonus);
        // Starts each case with new units, so that the bonus of one case cannot add to the next.
        g_batTbMsgLY->cleanBatInfo();
        duel(1);
        unit(1).att[batAtt::xixue] = c.steal;
        // A bonus of 0 gives no status at all, so the last case covers a hero without one.
        if (c.bonus) giveStatus(1, batAtt::zhiliaoAdd, c.bonus);
        unit(1).curHp = 500;
        g_batContorlLY->isXixue(1, 0);
        EXPECT_EQ(unit(1).curHp, 500 + c.healed);
    }
}
