// The floors' domain skills (the hook's owner and chance, the routing of a kind's debuff,
// the kinds that answer the fight) and the pets' skills (the first matching slot, the
// control types, the heal by damage).
#include "SkillEnv.h"

using testsupport::ScriptedRandom;

namespace {
class TrialDomainTest : public TrialSkillEnv {};
}  // namespace

TEST_F(TrialDomainTest, AHookOfChanceThirtyActsOnDrawsZeroToThirty) {
    enemy(1001, 21, 0, 30);
    ScriptedRandom rnd;
    rnd.then({30, 31, 0});
    EXPECT_EQ(engine->skillFactoryEnemyBe(21, 1001), 1);
    EXPECT_EQ(engine->skillFactoryEnemyBe(21, 1001), std::nullopt);
    EXPECT_EQ(engine->skillFactoryEnemyBe(21, 1001), 1);
    EXPECT_EQ(rnd.draws()[0].m, 0);
    EXPECT_EQ(rnd.draws()[0].n, 100);
    // Another kind, a hero or a pet as owner: nothing, and no draw.
    EXPECT_EQ(engine->skillFactoryEnemyBe(4, 1001), std::nullopt);
    fight.unit(1, 1000, 90000013);
    EXPECT_EQ(engine->skillFactoryEnemyBe(21, 1), std::nullopt);
    EXPECT_EQ(rnd.draws().size(), 3u);
}

TEST_F(TrialDomainTest, AKindsDebuffGoesByItsSignAndSize) {
    struct Case {
        int64_t debuf;
        std::optional<int> other;
        int receiver;  // 0: nobody
        std::initializer_list<int64_t> draws;
    } cases[] = {
        {-1006, std::nullopt, 2, {50, 10000}},  // the hero highest on threat, then its resist draw
        {1006, 1, 1, {10000}},                  // the hook's other unit
        {1006, std::nullopt, 0, {}},            // no other unit: nobody
        {2005, std::nullopt, 1001, {50}},       // the owner itself
        {-2005, std::nullopt, 1001, {50}},      // the owner's type-2 list: itself
    };
    for (const Case& c : cases) {
        fight.roles.clear();
        fight.unit(1, 1000, 90000013);
        fight.unit(2, 1000, 90000013);
        fight.threat = {{1, 5}, {2, 9}};
        enemy(1001, 6, 0, 0, c.debuf);
        ScriptedRandom rnd;
        rnd.then(c.draws);
        engine->skillFactoryEnemyBe(6, 1001, c.other);
        const int buf = static_cast<int>(c.debuf < 0 ? -c.debuf : c.debuf);
        for (int id : {1, 2, 1001}) EXPECT_EQ(fight.rec(id)->buf(buf) != nullptr, id == c.receiver) << c.debuf << " " << id;
        EXPECT_EQ(rnd.left(), 0u) << c.debuf;
    }
}

TEST_F(TrialDomainTest, AMinionOfKindTwentyThreeRevivesTwoRoundsLaterWhileTheBossLives) {
    enemy(1001, 23).status = ROLESTATUSS::death;
    fight.unit(1003, 3000, 18000002);
    fight.trun = 3;
    engine->skillFactoryEnemyBe(23, 1001);
    fight.trun = 4;
    engine->skillFactoryEnemyBe(23, 1001);
    EXPECT_TRUE(fight.revives.empty());
    fight.trun = 5;
    engine->skillFactoryEnemyBe(23, 1001);
    EXPECT_EQ(fight.revives, (std::vector<std::pair<int, double>>{{1001, 1000}}));
    // With the boss fallen it stays dead.
    fight.rec(1001)->status = ROLESTATUSS::death;
    fight.rec(1003)->status = ROLESTATUSS::death;
    for (int r = 6; r < 12; ++r) {
        fight.trun = r;
        engine->skillFactoryEnemyBe(23, 1001);
    }
    EXPECT_EQ(fight.revives.size(), 1u);
}

TEST_F(TrialDomainTest, ABossOfKindTwentyEightGrowsWithEveryEnemyThatFalls) {
    enemy(1003, 28, 10);
    fight.unit(1001, 500, 18000001);
    engine->skillFactoryEnemyBe(28, 1003, 1001);
    engine->skillFactoryEnemyBe(28, 1003, 1003);
    EXPECT_EQ(engine->getStatusBufByID(1003, 10004, 95000904), (std::pair<double, int>{20, -1}));
    engine->skillFactoryEnemyBe(28, 1003, 1);  // a hero's fall gives nothing
    fight.rec(1003)->status = ROLESTATUSS::death;
    engine->skillFactoryEnemyBe(28, 1003, 1001);  // nor once it is dead
    EXPECT_EQ(engine->getStatusBufByID(1003, 10004, 95000904).first, 20);
}

TEST_F(TrialDomainTest, KindThirtyTwoHoldsAtFiftyTwentyAndTwoPerCentOnce) {
    enemy(1001, 32);
    EXPECT_EQ(engine->skillFactoryEnemyBe(32, 1001, std::nullopt, 600.0), std::nullopt);
    EXPECT_EQ(engine->skillFactoryEnemyBe(32, 1001, std::nullopt, 10.0), 500);
    EXPECT_NE(fight.rec(1001)->buf(2007), nullptr);
    EXPECT_EQ(engine->skillFactoryEnemyBe(32, 1001, std::nullopt, 10.0), 200);
    EXPECT_EQ(engine->skillFactoryEnemyBe(32, 1001, std::nullopt, 10.0), 20);
    EXPECT_EQ(engine->skillFactoryEnemyBe(32, 1001, std::nullopt, 1.0), std::nullopt);
}

TEST_F(TrialDomainTest, KindThirtyThreeSharesABlowAndASharesIsNeverSplitAgain) {
    for (int id : {1001, 1002, 1003}) enemy(id, 33);
    fight.hurt(1001, 90, batStatusTypes::com, 1);
    ASSERT_EQ(fight.hurts.size(), 3u);  // the blow and one share for each other enemy
    EXPECT_EQ(fight.rec(1001)->curHp, 970);
    EXPECT_EQ(fight.rec(1002)->curHp, 970);
    EXPECT_EQ(fight.rec(1003)->curHp, 970);
    EXPECT_EQ(fight.hurts[1].source, std::nullopt);
    // Alone on its side it takes the whole blow.
    fight.roles.erase(1002);
    fight.roles.erase(1003);
    fight.hurt(1001, 90, batStatusTypes::com, 1);
    EXPECT_EQ(fight.rec(1001)->curHp, 880);
}

TEST_F(TrialDomainTest, KindThirtyFivePicksTwiceAndKindTwentyFiveTheLowestThreat) {
    fight.unit(1, 1000, 90000013);
    fight.unit(2, 1000, 90000013);
    fight.threat = {{1, 5}, {2, 9}};
    enemy(1001, 35);
    enemy(1002, 25);
    ScriptedRandom rnd;
    rnd.then({100, 2, 2, 100});
    auto picks = engine->skillFactoryEnemyTargets(1001);
    EXPECT_EQ(picks, (std::vector<int>{1, 1}));
    auto low = engine->skillFactoryEnemyTargets(1002);
    EXPECT_EQ(low, std::vector<int>{1});
}

TEST_F(TrialDomainTest, TheActiveDomainCastStrikesItsTargetsWithTheKindsEffect) {
    fight.unit(1, 1000, 90000013);
    fight.unit(2, 1000, 90000013);
    fight.threat = {{1, 5}, {2, 9}};
    batRoleInfo& caster = enemy(1001, 22, 99, 1);
    caster.setCfgID(18000003);  // its monster skill: every opponent, with a hit
    caster.att[batAtt::dps] = 150;
    ScriptedRandom rnd;
    rnd.then({100, 100, 100});  // the target choice, then kind 22's own list twice
    EXPECT_TRUE(engine->skillFactoryEnemy(1001));
    // Kind 22 on each target heals the caster by its whole attack...
    ASSERT_EQ(fight.heals.size(), 2u);
    EXPECT_EQ(fight.heals[0].id, 1001);
    EXPECT_EQ(fight.heals[0].amount, 150);
    // ...and each hit's number is the value of the domain row keyed by the kind (7), not
    // of the caster's own row (99).
    ASSERT_EQ(fight.attacks.size(), 2u);
    EXPECT_EQ(fight.attacks[0].id, 2);
    EXPECT_DOUBLE_EQ(fight.attacks[0].amount, 150 * 7 / 100.0);
    // Without the cast gate (isRation 1) nothing is cast.
    fight.domains[1001].skillISOpen = 0;
    EXPECT_FALSE(engine->skillFactoryEnemy(1001));
}

// ---------------------------------------------------------------- pets

class TrialPetTest : public TrialSkillEnv {
  protected:
    void pet(std::initializer_list<int64_t> slots) {
        Value msg = Value::table();
        int i = 1;
        for (int64_t s : slots) msg.set(Value(i++), Value::object({{"cfgID", s}}));
        heroes->pets[501] = Value::object({{"id", 501}, {"skillMsg", msg}});
        batRoleInfo& p = fight.unit(11, 300);
        p.isPet = 1;
        p.petID = 501;
        p.qbHeroBatIndex = 1;
        fight.unit(1, 1000, 90000013);
    }
};

TEST_F(TrialPetTest, ThePetsFirstMatchingSlotDecidesAlone) {
    pet({87000001, 87000002});
    ScriptedRandom rnd;
    rnd.then({51, 50});
    EXPECT_FALSE(engine->showPetSkillFactory(11, 27));  // slot 1 fails: slot 2 is not tried
    EXPECT_TRUE(engine->showPetSkillFactory(11, 27));
    // Heroes and enemies fire nothing and draw nothing.
    EXPECT_FALSE(engine->showPetSkillFactory(1, 27));
    engine->showPetSkillFactoryByType(1, std::nullopt, 2);
    EXPECT_EQ(rnd.draws().size(), 2u);
}

TEST_F(TrialPetTest, ControlTypeTwoCountsTheMastersLostTenths) {
    pet({87000003});
    fight.rec(1)->curHp = 550;
    engine->showPetSkillFactoryByType(11, std::nullopt, 2);
    EXPECT_EQ(engine->getStatusBufByID(11, 4, 11), (std::pair<double, int>{50, 1}));  // 5 steps x 10
    fight.rec(1)->curHp = 1000;
    engine->showPetSkillFactoryByType(11, std::nullopt, 2);
    EXPECT_EQ(engine->getStatusBufByID(11, 4, 11).second, 0);  // 0 removes it
}

TEST_F(TrialPetTest, KindThirtyOneHealsTheMasterByTheDamageAndItsNumber) {
    pet({87000004});
    EXPECT_TRUE(engine->showPetSkillFactory(11, 31, 1001, 1000.0));
    ASSERT_EQ(fight.heals.size(), 1u);
    EXPECT_EQ(fight.heals[0].id, 1);
    EXPECT_EQ(fight.heals[0].amount, 1200);
    EXPECT_EQ(fight.heals[0].source, 11);
}
