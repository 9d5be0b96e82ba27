// The island store: the yield estimates, the occupation cap, the display pages, the raid
// checks, the defence log's view, and what each island answer does to the store.
#include "IslandEnv.h"

namespace {

class IslandStore : public IslandEnv {};

}  // namespace

TEST_F(IslandStore, EstimatesFollowTheHeldTimeTheCapAndTheDailyPremiumLeft) {
    // Map 1 pays 1543 coins a boss; the sample role is level 6.
    struct Case {
        int64_t kind;
        double held;
        int64_t premiumUsed, level;
        std::string shows;
    } cases[] = {
        {2, 35, 0, 6, "材料0"},
        {2, 36, 0, 6, "材料20"},
        {1, 71, 0, 6, "金币0|元宝0/200"},
        {1, 72, 0, 6, "金币1543|元宝0/200"},
        {2, 72, 0, 6, "材料40"},
        {1, 3600, 200, 6, "金币77150|元宝上限"},
        {1, 3600, 190, 6, "金币77150|元宝10/0"},
        {1, 3600, 0, 6, "金币77150|元宝20/180"},
        {3, 100, 0, 9, "太初补天石10|装备0"},
        {3, 360, 0, 10, "太初补天石72|装备1"},
        {4, 1440, 0, 6, "宝石|生命原石2"},
        // Beyond the 3-hour cap counts as the cap; a negative span (clock skew) as none.
        {2, 20000, 0, 6, "材料6000"},
        {2, -50, 0, 6, "材料0"},
        {5, 3600, 0, 6, ""},
    };
    for (const auto& c : cases) {
        setCounter(g_TaskStatisticsType.Daily_DaoyuReward, c.premiumUsed);
        g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(c.level));
        EXPECT_EQ(g_daoyuMsg->daoyuDrop(Value(), c.held, c.kind), c.shows) << c.kind << " " << c.held;
    }
    // A spot id names its kind by its tens digit.
    EXPECT_EQ(g_daoyuMsg->daoyuDrop(Value(23), 36), "材料20");
}

TEST_F(IslandStore, TheCapIsThreeHoursPlusTheVipPrivilegeAndTheHeldTimeUsesTheServerClock) {
    EXPECT_DOUBLE_EQ(g_daoyuMsg->getMAxTime(), 3 * 3600);
    // VIP 8 grants its value1 (8) hours.
    g_baseMsg->setResOfID(Value(g_resCfgId.jifen), Value(16000));
    EXPECT_DOUBLE_EQ(g_daoyuMsg->getMAxTime(), 11 * 3600);
    g_baseMsg->setResOfID(Value(g_resCfgId.jifen), Value(0));
    g_daoyuMsg->setTbDaoyuMsg(spot(19, 1001, kNow - 5400));
    EXPECT_DOUBLE_EQ(g_daoyuMsg->mathZLTime(Value(19)), 5400);
    g_daoyuMsg->setTbDaoyuMsg(spot(19, 1001, kNow - 50000));
    EXPECT_DOUBLE_EQ(g_daoyuMsg->mathZLTime(Value(19)), 3 * 3600);
    g_daoyuMsg->setTbDaoyuMsg(spot(19, 1001, kNow + 100));
    EXPECT_DOUBLE_EQ(g_daoyuMsg->mathZLTime(Value(19)), 0);
}

TEST_F(IslandStore, PagesTakeEightSpotsBesidesTheOwnAndShowAStrayMarkAsFree) {
    setOwn(25);
    Value table = Value::table();
    table.set(Value(25), spot(25, 1001));
    // 33 spots besides the own one, walked in this order: 40 down to 8.
    for (int64_t id = 40; id >= 8; --id)
        if (id != 25) table.set(Value(id), spot(id, id == 37 ? 3000 : 0, kNow, id == 37 ? 1 : 0));
    table.set(Value(7), spot(7));
    g_daoyuMsg->setTbDaoyuMsgAll(table);
    g_daoyuMsg->sortDuInfo();
    using V = std::vector<int64_t>;
    EXPECT_EQ(g_daoyuMsg->getDyInfoByIndex(1), (V{33, 34, 35, 36, 37, 38, 39, 40}));
    EXPECT_EQ(g_daoyuMsg->getDyInfoByIndex(4), (V{8, 9, 10, 11, 12, 13, 14, 15}));
    // The thirty-third lands on page 5, which no tab shows.
    EXPECT_EQ(g_daoyuMsg->getDyInfoByIndex(5), (V{7}));
    // The stray mark: no longer the player's, and nobody holds it.
    EXPECT_EQ(g_daoyuMsg->getTbDaoyuMsg(Value(37)).get("isMy").asInt(-1), 0);
    EXPECT_TRUE(g_daoyuMsg->getTbDaoyuMsg(Value(37)).get("tbUserMsg").get("id").isNil());
    // Slot 1 is the own spot on its kind's tab only; slots 2-9 are the page.
    EXPECT_TRUE(g_daoyuMsg->getDyInfoByIndex(1, 1).isNil());
    EXPECT_EQ(g_daoyuMsg->getDyInfoByIndex(2, 1).get("id"), Value(25));
    EXPECT_EQ(g_daoyuMsg->getDyInfoByIndex(1, 2).get("id"), Value(33));
    EXPECT_EQ(g_daoyuMsg->getDyInfoByIndex(1, 9).get("id"), Value(40));
    EXPECT_TRUE(g_daoyuMsg->getDyInfoByIndex(1, 10).isNil());
    // A marked spot of a page comes first.
    g_daoyuMsg->setTbDaoyuMsgAll(Value::object({{12, spot(12)}, {11, spot(11)}, {13, spot(13, 1001, kNow, 1)}}));
    setOwn(13);
    g_daoyuMsg->setTbDaoyuMsg(spot(14, 1001, kNow, 1));
    g_daoyuMsg->sortDuInfo();
    EXPECT_EQ(g_daoyuMsg->getDyInfoByIndex(1), (V{11, 12, 14}));
}

TEST_F(IslandStore, RaidChecksReadTodaysRaidsAndTheAttemptsLeft) {
    EXPECT_FALSE(g_daoyuMsg->isBat(2002));
    setRaids({20021, 30030, 40047});
    EXPECT_EQ(g_daoyuMsg->isBat(2002), 1);
    EXPECT_EQ(g_daoyuMsg->isBat(3003), 0);
    EXPECT_EQ(g_daoyuMsg->isBat(4004), 7);
    EXPECT_FALSE(g_daoyuMsg->isBat(5005));
    EXPECT_EQ(g_daoyuMsg->MathqiangduoNUm(), (std::pair<int64_t, int64_t>{5, 5}));
    setCounter(g_TaskStatisticsType.Daily_FudiNums, 7);
    EXPECT_EQ(g_daoyuMsg->MathqiangduoNUm(), (std::pair<int64_t, int64_t>{-2, 5}));
}

TEST_F(IslandStore, TheLogViewIsNewestFirstCountsTheNewOnceAndNeverListsTwice) {
    auto entry = [](int64_t id, int64_t t, int isNew) {
        return Value::object({{"id", id}, {"nTime", t}, {"isNew", isNew}, {"result", 0}});
    };
    island(Value::object({{"nType", 8}, {"daoyuOldInfo", Value::array({entry(1, 100, 1), entry(2, 300, 1),
                                                                      entry(3, 300, 1), entry(4, 200, 0)})}}));
    // The screen is closed: the view waits for the next build.
    EXPECT_TRUE(g_daoyuMsg->getSortDaoyuBatMsg().empty());
    auto [view, fresh] = g_daoyuMsg->mathSortTbOldDaoyuMsg();
    EXPECT_EQ(fresh, 3);
    std::vector<int64_t> ids;
    for (const auto& e : *view) ids.push_back(e.get("id").asInt());
    EXPECT_EQ(ids, (std::vector<int64_t>{3, 2, 4, 1}));
    EXPECT_EQ(g_daoyuMsg->mathSortTbOldDaoyuMsg().second, 0);
    EXPECT_EQ(g_daoyuMsg->getSortDaoyuBatMsg().size(), 4u);
    EXPECT_EQ(g_daoyuMsg->getSortDaoyuBatMsg(1).get("id"), Value(3));
    EXPECT_TRUE(g_daoyuMsg->getSortDaoyuBatMsg(5).isNil());
    // A push adds entries to the log and tells the player; the view waits again.
    island(Value::object({{"nType", 100}, {"value", 1}, {"daoyuOldInfo", Value::array({entry(9, 900, 1)})}}));
    EXPECT_TRUE(tipped("你被正在玩家挑战"));
    EXPECT_EQ(g_daoyuMsg->getTbDaoyuBatMsg().get(Value(9)).get("nTime"), Value(900));
    EXPECT_EQ(g_daoyuMsg->getSortDaoyuBatMsg().size(), 4u);
    island(Value::object({{"nType", 100}, {"value", 0}}));
    EXPECT_TRUE(tipped("你的福地正在被攻击，你把那家伙打跑了"));
    island(Value::object({{"nType", 10}}));
    EXPECT_EQ(g_daoyuMsg->getTbDaoyuBatMsg().tbl()->size(), 0u);
    EXPECT_TRUE(g_daoyuMsg->getSortDaoyuBatMsg().empty());
}

TEST_F(IslandStore, AnswersReplaceOrPatchTheSpotsAndKeepTheDomain) {
    serve(3);
    EXPECT_EQ(g_daoyuMsg->getlingyuCfgID(), 13);
    EXPECT_EQ(g_daoyuMsg->getTbDaoyuMsg().tbl()->size(), 32u);
    EXPECT_EQ(g_daoyuMsg->getDyInfoByIndex(2).size(), 8u);
    // Answer 6 replaces the spots and keeps the domain; so does an answer 3 without one.
    island(Value::object({{"nType", 6}, {"daoyuInfo", Value::array({spot(11), spot(12)})}}));
    EXPECT_EQ(g_daoyuMsg->getlingyuCfgID(), 13);
    EXPECT_EQ(g_daoyuMsg->getTbDaoyuMsg().tbl()->size(), 2u);
    EXPECT_EQ(g_daoyuMsg->getDyInfoByIndex(1).size(), 2u);
    island(Value::object({{"nType", 3}}));
    EXPECT_EQ(g_daoyuMsg->getlingyuCfgID(), 13);
    EXPECT_EQ(g_daoyuMsg->getTbDaoyuMsg().tbl()->size(), 0u);
    // Every other code patches, and only 11 regroups.
    island(Value::object({{"nType", 7}, {"daoyuInfo", Value::array({spot(31, 2002)})}}));
    EXPECT_EQ(g_daoyuMsg->getTbDaoyuMsg(Value(31)).get("tbUserMsg").get("id"), Value(2002));
    EXPECT_TRUE(g_daoyuMsg->getDyInfoByIndex(3).empty());
    island(Value::object({{"nType", 11}, {"daoyuInfo", Value::array({spot(32)})}}));
    EXPECT_EQ(g_daoyuMsg->getDyInfoByIndex(1), (std::vector<int64_t>{31, 32}));
    island(Value::object({{"daoyuInfo", Value::array({spot(33)})}}));
    EXPECT_TRUE(g_daoyuMsg->getTbDaoyuMsg(Value(33)).isTable());
    // The fight result's loss is told.
    island(Value::object({{"nType", 5}, {"status", 0}}));
    EXPECT_TRUE(tipped("挑战失败"));
}

TEST_F(IslandStore, AnswerTwoStartsTheFightOnTheDomainOfTheDay) {
    // Before any answer 3 the domain is unknown: the granted raid opens with nobody taking
    // part (its first frame loses it and reports the loss).
    auto opened = [this] {
        std::vector<std::string> o;
        for (const auto& c : bridge->calls)
            if (c.rfind("openScreen", 0) == 0) o.push_back(c);
        return o;
    };
    serve(9, Value(2002), Value(1));
    EXPECT_EQ(opened(), (std::vector<std::string>{"openScreen 11 2002"}));
    EXPECT_TRUE(g_batTbMsgPK->getFbRoleMsg().empty());
    serve(3);
    serve(9, Value(2002), Value(1));
    EXPECT_EQ(opened(), (std::vector<std::string>{"openScreen 11 2002", "openScreen 11 2002"}));
    // Domain 13: three heroes a side, with the pets of the sample teams.
    EXPECT_EQ(g_batTbMsgPK->getFbRoleMsg().size(), 9u);
    EXPECT_TRUE(g_rankMsg->getTbUserMsg(Value(2002)).isTable());
    // With the domain known, an answer that names nobody to fight opens nothing and says so.
    island(Value::object({{"nType", 2}, {"daoyuID", 11}}));
    EXPECT_EQ(opened().size(), 2u);
    EXPECT_TRUE(tipped("未找到对手信息"));
}
