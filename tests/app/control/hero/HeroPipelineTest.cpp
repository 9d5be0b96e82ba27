// The hero attribute pipeline on the sample account: the pinned numbers of a fully equipped
// hero, the final-value rule, star levels, skill levels and what drops a hero's cache.
#include <cmath>

#include "HeroEnv.h"
#include "app/control/bat/batHeroPetValues.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/headMsg.h"
#include "public/define/define.h"

namespace {
// The sample hero 90000001: six worn pieces (four of a set, one appraised 14, one 15), gems,
// a pet with owner, team and pet bonds, avatar frames, talents, lotus points, an artifact at
// level 12 and sect level 8. Worked out by hand from the sample tables, step by step.
const std::vector<std::pair<int64_t, double>> kHero1Final = {
    {1, 86},     {2, 40.5}, {3, 28.4}, {4, 293.5}, {5, 78.7},  {6, 1862.8}, {7, 2},
    {8, 6.5},    {9, 236.5}, {10, 32.2}, {11, 0},  {12, 14},   {13, 7},     {14, 8.7},
    {15, 9},     {16, 20},  {17, 23},  {18, 114.9}, {19, 6},   {20, 3},     {21, 0},
    {22, 2},     {24, 6.6}, {25, 38},  {200, 80},  {201, 2}};
}  // namespace

class HeroPipelineTest : public HeroEnv {};

TEST_F(HeroPipelineTest, FullyEquippedSampleHeroHasItsPinnedNumbers) {
    loginSample();
    ASSERT_FALSE(g_heroMsg->isAttCached(kHero1));
    for (const auto& [key, expected] : kHero1Final)
        EXPECT_DOUBLE_EQ(g_heroMsg->getAttValue(kHero1, key), expected) << "attribute " << key;
    EXPECT_TRUE(g_heroMsg->isAttCached(kHero1));
    // Raw sums behind two of them: the crit-damage flat sum replaced by 150 + the conversion
    // of 13.2 at furthest map 3 (13.2 / 0.2 floors to 65), and the percentages kept.
    const Value raw = g_heroMsg->getAttValueAll(kHero1);
    EXPECT_DOUBLE_EQ(raw.get(9).asNumber(), 215);
    EXPECT_DOUBLE_EQ(raw.get(10009).asNumber(), 10);
    EXPECT_DOUBLE_EQ(raw.get(10004).asNumber(), 14);  // sub 6 + all-hero bond 8
    // The other two line-up heroes: hero 2 with one world piece and its pet, hero 3 bare.
    EXPECT_DOUBLE_EQ(g_heroMsg->getAttValue(kHero2, 4), 74.7);
    EXPECT_DOUBLE_EQ(g_heroMsg->getAttValue(kHero2, 6), 207.5);
    EXPECT_DOUBLE_EQ(g_heroMsg->getAttValue(kHero2, 14), 11.6);
    EXPECT_DOUBLE_EQ(g_heroMsg->getAttValue(kHero3, 1), 23);
    EXPECT_DOUBLE_EQ(g_heroMsg->getAttValue(kHero3, 4), 56.1);
    EXPECT_DOUBLE_EQ(g_heroMsg->getAttValue(kHero3, 9), 150);
    // The pet computed on the way: (0.6 x 10 x 36 + 36) x 1.1 = 277.2, then +20 % up to 333.
    EXPECT_EQ(g_petMsg->getPetAtt(1, 4), 333);
    EXPECT_EQ(g_petMsg->getAddSkillHeroAtt(1, 6), Value(150.0));
}

TEST_F(HeroPipelineTest, FinalValueRule) {
    struct Case {
        double flat, percent;
        int64_t key;
        double expected;
    };
    const Case cases[] = {
        {10, 15, 4, 11.5}, {10, -100, 4, 0}, {20, 50, 19, 20}, {0, 0, 6, 0}, {12.34, 0, 5, 12.3},
        {7, 10, 6, 7.7},   {3, -10, 8, 2.7},
    };
    const int64_t h = 12345;
    for (const auto& c : cases) {
        g_heroMsg->cleanAttValue(h);
        g_heroMsg->addAtt(h, c.key, c.flat);
        g_heroMsg->addAtt(h, kAttPercentOffset + c.key, c.percent);
        EXPECT_DOUBLE_EQ(g_heroMsg->mathHeroAttResut(h, c.key), c.expected)
            << c.flat << " " << c.percent;
    }
    // Step 14 adds the all-stats value (its percentage ignored) to each main stat, and the
    // percentage to each main stat's own percentage: 20 x 1.5.
    g_heroMsg->cleanAttValue(h);
    g_heroMsg->addAtt(h, 19, 20);
    g_heroMsg->addAtt(h, 10019, 50);
    g_heroMsg->mathHeroAtt4(h);
    const Value raw = g_heroMsg->getAttValueAll(h);
    for (int64_t i = 1; i <= 3; ++i) {
        EXPECT_DOUBLE_EQ(raw.get(i).asNumber(), 20);
        EXPECT_DOUBLE_EQ(raw.get(10000 + i).asNumber(), 50);
        EXPECT_DOUBLE_EQ(g_heroMsg->mathHeroAttResut(h, i), 30);
    }
}

// The base main stat in the written order, on any compiler and processor (the build forbids
// contracting it into a fused multiply-add): hero 1's agility at role level 14 and star
// level 2 is 10 + 13 x (1.5 + 2 x 0.2) = 34.7. Fused, the sum reads 34.699999999999996 and
// floors to 34.6.
TEST_F(HeroPipelineTest, BaseMainStatKeepsTheWrittenOrder) {
    g_baseMsg->setResOfID(Value(g_resCfgId.vaLev), Value(14));
    g_heroMsg->cleanAttValue(kHero1);
    g_heroMsg->mathStarLev(kHero1, 50);
    g_heroMsg->addAtt(kHero1, 2, g_heroMsg->mathHeroBaseMainAtt(kHero1, 2));
    EXPECT_EQ(g_heroMsg->mathHeroAttResut(kHero1, 2), 34.7);
    EXPECT_EQ(std::floor(std::fma(13.0, 1.5 + 2 * 0.2, 10.0) * 100 / 100 * 10) / 10, 34.6);
}

TEST_F(HeroPipelineTest, StarLevelScanStopsAtTheFirstRowAbove) {
    // Rows 5 to 10 of zz_game_D: 20, 50, 100, 200, 400, 800.
    const std::pair<double, int64_t> cases[] = {{0, 0},   {19.9, 0}, {20, 1},  {50, 2},
                                                {399, 4}, {800, 6},  {5000, 6}};
    for (const auto& [value, star] : cases) {
        EXPECT_EQ(g_heroMsg->mathStarLev(kHero3, value), star) << value;
        EXPECT_DOUBLE_EQ(g_heroMsg->getAttValue(kHero3, 201, true), static_cast<double>(star));
        EXPECT_DOUBLE_EQ(g_heroMsg->getAttValue(kHero3, 200, true), value);
    }
}

TEST_F(HeroPipelineTest, SkillLevelsCostsAndValues) {
    loginSample();
    // Hero 1: skills learned 3, 4, 2, 1; appraisal 15 adds 3 levels to skills 1 and 2; the cap
    // is 20 + talent 24 (5).
    EXPECT_EQ(g_heroMsg->getHeroSkilllev(kHero1, 1), (std::pair<int64_t, int64_t>{6, 3}));
    EXPECT_EQ(g_heroMsg->getHeroSkilllev(kHero1, 2), (std::pair<int64_t, int64_t>{7, 4}));
    EXPECT_EQ(g_heroMsg->getHeroSkilllev(kHero1, 3), (std::pair<int64_t, int64_t>{2, 2}));
    EXPECT_EQ(g_heroMsg->getHeroSkilllevCost(kHero1, 2), Value(550));
    EXPECT_DOUBLE_EQ(g_heroMsg->mathHeroSkillValue(kHero1, 1, 6), 170);
    // A hero without a skill list: level 1 and the cost of row 1.
    g_heroMsg->setheroInfoTbMsgOne(Value::object({{"id", kHero3}, {"status", 1}}));
    EXPECT_EQ(g_heroMsg->getHeroSkilllev(kHero3, 4), (std::pair<int64_t, int64_t>{1, 1}));
    EXPECT_EQ(g_heroMsg->getHeroSkilllevCost(kHero3, 4), Value(100));
    // A bonus past the cap gives the cap; a fractional bonus floors after the cap.
    g_heroMsg->setheroInfoTbMsgOne(
        Value::object({{"id", kHero3}, {"skillLev", Value::array({4, 24, 1, 1})}}));
    g_heroMsg->cleanAttValue(kHero3);
    g_heroMsg->addAtt(kHero3, 20, 2.5);
    g_heroMsg->mathHeroAtt(kHero3);
    g_heroMsg->cleanAttValue(kHero3);
    g_heroMsg->addAtt(kHero3, 20, 2.5);  // the sums as a cached hero holds them
    EXPECT_EQ(g_heroMsg->getHeroSkilllev(kHero3, 1).first, 6);
    EXPECT_EQ(g_heroMsg->getHeroSkilllev(kHero3, 2).first, 25);
    // Growth per level of strength: 3 + star level 2 x 0.5.
    EXPECT_DOUBLE_EQ(g_heroMsg->mathHeroMainAttZzAdd(kHero1, 1), 4);
}

TEST_F(HeroPipelineTest, RecordsActivationAndSlots) {
    loginSample();
    EXPECT_TRUE(g_heroMsg->isJIhuo(kHero1));
    EXPECT_FALSE(g_heroMsg->isJIhuo(90000004));  // status -1
    g_heroMsg->setheroInfoTbMsgOne(Value::object({{"id", kHero1}, {"status", -1}}));
    EXPECT_TRUE(g_heroMsg->isJIhuo(kHero1));  // 90000001 always counts
    EXPECT_FALSE(g_heroMsg->isJIhuo(90000099));
    EXPECT_EQ(g_heroMsg->getheroInfoTbMsg(90000099).tbl()->size(), 0u);
    EXPECT_TRUE(g_heroMsg->getheroInfoTbMsg().get(90000099).isNil());  // not stored

    // A positive id goes to its own slot whatever slot is passed; 0 empties the given slot;
    // a slot outside 1..6 is refused.
    g_heroMsg->setheroInfoEuq(kHero3, 201, 4);
    const Value slots = g_heroMsg->getheroInfoTbMsg(kHero3).get("tbEquInfo");
    EXPECT_EQ(slots.get(1), Value(201));
    EXPECT_EQ(slots.get(4), Value(0));
    g_heroMsg->setheroInfoEuq(kHero3, 0, 1);
    EXPECT_EQ(slots.get(1), Value(0));
    g_heroMsg->setheroInfoEuq(kHero3, 0, 9);
    EXPECT_EQ(slots.len(), 6);
    // A record without a slot list gets seven zeros first.
    g_heroMsg->setheroInfoTbMsgOne(Value::object({{"id", 90000004}}));
    g_heroMsg->setheroInfoEuq(90000004, 0, 2);
    EXPECT_EQ(g_heroMsg->getheroInfoTbMsg(90000004).get("tbEquInfo").len(), 7);

    g_heroMsg->reloadHeroInfoTy(Value::object({{"id", kHero2}, {"tiliValue", 10}}));
    EXPECT_EQ(g_heroMsg->getheroInfoTbMsg(kHero2).get("petID"), Value(2));
    g_heroMsg->reloadHeroInfoTl();
    EXPECT_EQ(g_heroMsg->getheroInfoTbMsg(kHero2).get("tiliValue"), Value(100));
}

TEST_F(HeroPipelineTest, CacheDropsFollowTheirEvents) {
    loginSample();
    auto cacheAll = [] {
        for (int64_t h : {kHero1, kHero2, kHero3}) g_heroMsg->getAttValue(h, 4);
    };
    auto cached = [] {
        return std::vector<bool>{g_heroMsg->isAttCached(kHero1), g_heroMsg->isAttCached(kHero2),
                                 g_heroMsg->isAttCached(kHero3)};
    };
    const std::vector<bool> all{true, true, true};
    cacheAll();
    ASSERT_EQ(cached(), all);

    // By item: the wearer only; an item in the bag or unknown drops nothing.
    g_heroMsg->reloadRoleByZb(103);
    EXPECT_EQ(cached(), (std::vector<bool>{false, true, true}));
    cacheAll();
    g_heroMsg->reloadRoleByZb(201);
    g_heroMsg->reloadRoleByZb(999);
    EXPECT_EQ(cached(), all);
    // With recomputation the wearer is current again at once.
    g_heroMsg->reloadRoleByZb(111, Value(), true);
    EXPECT_EQ(cached(), all);
    g_heroMsg->reloadRoleByZb(Value(), kHero3);
    EXPECT_EQ(cached(), (std::vector<bool>{true, true, false}));
    cacheAll();
    g_heroMsg->reloadRoleAll();
    EXPECT_EQ(cached(), (std::vector<bool>{false, false, false}));
    cacheAll();

    // A new sect level shows only at the next drop.
    const double before = g_heroMsg->getAttValue(kHero3, 6);
    g_baseMsg->setOtherValue(otherDBMsgID.shimenExp, 2100);
    EXPECT_DOUBLE_EQ(g_heroMsg->getAttValue(kHero3, 6), before);
    g_heroMsg->reloadRoleByNil(kHero3);
    EXPECT_GT(g_heroMsg->getAttValue(kHero3, 6), before);
    g_baseMsg->setOtherValue(otherDBMsgID.shimenExp, 400);
    cacheAll();

    // Bonds: a hero's own recount drops that hero; a team change that ends the last all-hero
    // bond drops every hero, so the ended bonus leaves every hero's numbers.
    g_petMsg->mathPetQBContorlOne(kHero3, true);
    EXPECT_EQ(cached(), (std::vector<bool>{true, true, false}));
    cacheAll();
    const double attack3 = g_heroMsg->getAttValue(kHero3, 4);
    g_baseMsg->setTbIntegerByID(tbIntegerKEy.tbBatHero,
                                Value::object({{"id", tbIntegerKEy.tbBatHero},
                                               {"value", Value::array({kHero1, kHero3, 0})}}));
    EXPECT_FALSE(g_petMsg->mathPetQBContorlAll());
    EXPECT_EQ(cached(), (std::vector<bool>{false, false, false}));
    EXPECT_LT(g_heroMsg->getAttValue(kHero3, 4), attack3);
    EXPECT_EQ(g_petMsg->getAddQbAllHeroAtt().tbl()->size(), 0u);
    // An empty table that stays empty drops nothing.
    cacheAll();
    EXPECT_FALSE(g_petMsg->mathPetQBContorlAll());
    EXPECT_EQ(cached(), all);
}

TEST_F(HeroPipelineTest, SourcesAddOnlyWhatTheyHold) {
    loginSample();
    // A hero without a pet still receives the all-hero bonds (hero 3: 8 % attack).
    g_heroMsg->getAttValue(kHero3, 4);
    EXPECT_DOUBLE_EQ(g_heroMsg->getAttValueAll(kHero3).get(10004).asNumber(), 8);
    // An avatar row needing pieces adds nothing below them; 3001 needs 5 and counts at 5.
    g_headMsg->setheadMsg(Value::object({{"id", 3001}, {"value", 4}}));
    g_heroMsg->reloadRoleAll();
    g_heroMsg->getAttValue(kHero3, 6);
    EXPECT_TRUE(g_heroMsg->getAttValueAll(kHero3).get(10006).isNil());
    // Lotus slots: ids up to 100 and their percentages are kept; a slot without an id adds
    // to key 0; keys outside the table's keys are ignored, not written.
    g_tianfuMsg->setQinglianTbMsg(Value::object({{"lev", 12},
                                                 {"attID", Value::array({7, 100})},
                                                 {"attAdd", Value::array({2, 9, 4})}}));
    g_heroMsg->reloadRoleAll();
    g_heroMsg->getAttValue(kHero3, 7);
    Value raw = g_heroMsg->getAttValueAll(kHero3);
    EXPECT_DOUBLE_EQ(raw.get(7).asNumber(), 2);
    EXPECT_DOUBLE_EQ(raw.get(100).asNumber(), 9);
    EXPECT_DOUBLE_EQ(raw.get(0).asNumber(), 4);
    EXPECT_DOUBLE_EQ(g_heroMsg->getAttValue(kHero3, 100), 9);
    g_tianfuMsg->setQinglianTbMsg(Value::object({{"lev", 12},
                                                 {"attID", Value::array({5000, 10101, 10041})},
                                                 {"attAdd", Value::array({9, 9, 3})}}));
    g_heroMsg->reloadRoleAll();
    g_heroMsg->getAttValue(kHero3, 7);
    raw = g_heroMsg->getAttValueAll(kHero3);
    EXPECT_TRUE(raw.get(5000).isNil());
    EXPECT_TRUE(raw.get(10101).isNil());
    EXPECT_DOUBLE_EQ(raw.get(10041).asNumber(), 3);
    // A slot list past 6 from the server: the item there is not worn. A sub-attribute count
    // far past the kinds list walks only the list.
    g_zbMsg->setEuqTbMsg(Value::object({{"id", 950}, {"cfgID", 61000001}, {"inRole", kHero3},
                                        {"mainAttValue", Value::array({100, 100})}}));
    g_zbMsg->setEuqTbMsg(Value::object({{"id", 951}, {"cfgID", 61000002}, {"inRole", kHero3},
                                        {"CAttType", Value::array({8})}, {"CAttValue", Value::array({40})},
                                        {"CAttNums", 1000000000}}));
    g_heroMsg->setheroInfoTbMsgOne(Value::object(
        {{"id", kHero3}, {"tbEquInfo", Value::array({0, 951, 0, 0, 0, 0, 950, 0})}}));
    g_heroMsg->reloadRoleAll();
    g_heroMsg->getAttValue(kHero3, 1);
    EXPECT_DOUBLE_EQ(g_heroMsg->getAttValueAll(kHero3).get(1).asNumber(), 23);
    EXPECT_EQ(g_mathConTrol->mathHeroEquTTNums(kHero3).pieces.size(), 0u);
    EXPECT_DOUBLE_EQ(g_mathConTrol->mathEquCdlev(951), 0);
    // Reading 200 or 201 of an uncached hero computes it first.
    g_heroMsg->reloadRoleByNil(kHero1);
    EXPECT_DOUBLE_EQ(g_heroMsg->getAttValue(kHero1, 201), 2);
}

TEST_F(HeroPipelineTest, TheRunsAttributeBonusesCrossTheWireAndReachTheHeroes) {
    loginSample();
    const double attack = g_heroMsg->getAttValue(kHero3, 4);
    const double flatAttack = g_heroMsg->getAttValueAll(kHero3).get(4).asNumber(0);
    const double hpPercent = g_heroMsg->getAttValueAll(kHero3).get(10006).asNumber(0);
    // A run entered with three bonuses: flat attack, a health percentage and attribute 60.
    const Value answer = wire(
        "response_geFubenMsg",
        Value::object({{"status", 1}, {"nType", 3000},
                       {"tbfubenInfo",
                        Value::object({{"id", 1},
                                       {"attValue", Value::array({Value::object({{"id", 4}, {"value", 12.5}}),
                                                                  Value::object({{"id", 10006}, {"value", 10}}),
                                                                  Value::object({{"id", 60}, {"value", 3}})})}})}}));
    const Value bonuses = answer.get("tbfubenInfo").get("attValue");
    ASSERT_TRUE(bonuses.isTable());
    EXPECT_DOUBLE_EQ(bonuses.get(4).get("value").asNumber(), 12.5);
    deliver("response_geFubenMsg", answer);
    // The run's state shows at the hero's next computation.
    g_heroMsg->reloadRoleAll();
    EXPECT_GT(g_heroMsg->getAttValue(kHero3, 4), attack);
    const Value after = g_heroMsg->getAttValueAll(kHero3);
    EXPECT_DOUBLE_EQ(after.get(4).asNumber(), flatAttack + 12.5);
    EXPECT_DOUBLE_EQ(after.get(10006).asNumber(), hpPercent + 10);
    EXPECT_DOUBLE_EQ(after.get(60).asNumber(), 3);
}

TEST_F(HeroPipelineTest, TheBattleReadsTheStores) {
    loginSample();
    batHeroPetValues& v = batHeroPets();
    EXPECT_EQ(v.getAttValue(kHero1, 1), 86);
    EXPECT_EQ(v.getAttValue(90000099, 1), std::nullopt);
    EXPECT_EQ(v.getHeroPetID(kHero1), 1);
    EXPECT_EQ(v.getHeroPetID(kHero3), 0);
    EXPECT_EQ(v.getPetAtt(1, 4), 333);
    EXPECT_EQ(v.getPetTbMsg(2).get("cfgID"), Value(86000002));
    EXPECT_EQ(v.mathTbTfValue(kHero1, 2, kHero1), 10);
}
