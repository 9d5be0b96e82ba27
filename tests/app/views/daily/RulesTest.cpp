// The expedition fit test and picks, the farm's plots and growth times, and the three
// answers of the daily activities.
#include "DailyEnv.h"

namespace {

Value notice(int64_t id, int64_t kind, Value wanted, int64_t needs = 1) {
    return Value::object({{"id", id}, {"heroDecType", kind}, {"heroCfgID", wanted}, {"needNums", needs}});
}

}  // namespace

using DailyRules = DailyEnv;

TEST_F(DailyRules, FitKindsOfANotice) {
    // Sample heroes: 90000001 jobs 1|2 main 1, 90000002 jobs 3|4 main 3, 90000003 jobs 2|5 main 4.
    g_tanxianMsg->setTanxianInfo(notice(1, 1, Value::array({2})));
    g_tanxianMsg->setTanxianInfo(notice(2, 2, Value::array({3})));
    g_tanxianMsg->setTanxianInfo(notice(3, 3, Value::array({90000002, 90000003})));
    g_heroMsg->reloadHeroInfoTl();  // all at 100
    g_heroMsg->setheroInfoTbMsgOne(Value::object({{"id", kHero2}, {"status", 0}, {"tiliValue", 99}}));
    struct Case {
        int64_t notice, hero;
        bool fits;
    } cases[] = {
        {1, kHero1, true},  {1, kHero2, false}, {1, kHero3, true},   // either job
        {2, kHero1, false}, {2, kHero2, true},  {2, kHero3, true},   // main 4 fits every attribute
        {3, kHero1, false}, {3, kHero2, true},  {3, kHero3, true},   // named heroes
        {9, kHero1, false},                                          // no such notice
    };
    for (const auto& c : cases)
        EXPECT_EQ(g_tanxianMsg->isRightHero(Value(c.notice), c.hero), c.fits) << c.notice << " " << c.hero;
    g_tanxianMsg->setTanxianInfo(notice(1, 4, Value()));
    EXPECT_TRUE(g_tanxianMsg->isRightHero(Value(1), kHero1));
    EXPECT_FALSE(g_tanxianMsg->isRightHero(Value(1), kHero2));  // 99 stamina
    g_tanxianMsg->setTanxianInfo(notice(1, 7, Value()));
    EXPECT_TRUE(g_tanxianMsg->isRightHero(Value(1), kHero2));  // any other kind fits

    // Picks keep their order and are not limited; removal takes the first occurrence.
    for (int64_t h : {kHero3, kHero1, kHero2}) g_tanxianMsg->setTbSelectHeroMsg(h, true);
    EXPECT_EQ(g_tanxianMsg->getTbSelectHeroMsgByIndex(1), Value(kHero3));
    EXPECT_EQ(g_tanxianMsg->getTbSelectHeroMsgByIndex(3), Value(kHero2));
    EXPECT_TRUE(g_tanxianMsg->getTbSelectHeroMsgByIndex(4).isNil());
    g_tanxianMsg->setTbSelectHeroMsg(kHero1, false);
    EXPECT_EQ(g_tanxianMsg->getTbSelectHeroMsg(), (std::vector<int64_t>{kHero3, kHero2}));
    EXPECT_TRUE(g_tanxianMsg->getTbSelectHeroMsg(kHero1).isNil());
}

TEST_F(DailyRules, FreePlotSkipsGrowingAndLockedPlots) {
    EXPECT_EQ(g_farmMsg->getfarmNumsMsg(), 5);  // farmNums absent
    EXPECT_EQ(g_farmMsg->getFreeIndex(), 1);
    for (int64_t p : {1, 2, 4})
        g_farmMsg->setfarmMsg(Value::object({{"id", p}, {"cfgID", 22000001}, {"starTime", 1}}));
    EXPECT_EQ(g_farmMsg->getFreeIndex(), 3);
    for (int64_t p : {3, 5})
        g_farmMsg->setfarmMsg(Value::object({{"id", p}, {"cfgID", 22000002}}));
    // Plot 6 is free but locked.
    EXPECT_EQ(g_farmMsg->getFreeIndex(), std::nullopt);
    g_baseMsg->setOtherByID(Value(otherDBMsgID.farmNums), Value(1));
    EXPECT_EQ(g_farmMsg->getfarmNumsMsg(), 6);
    EXPECT_EQ(g_farmMsg->getFreeIndex(), 6);
    // The list answer replaces the plots; no list empties them.
    g_farmMsg->setAllfarmMsg(Value());
    EXPECT_EQ(g_farmMsg->getFreeIndex(), 1);
}

TEST_F(DailyRules, WednesdayHalvesGrowthInThePlayersTimeZone) {
    // Herb 22000001 grows for 3600 s; planted 1000 s before each moment (UTC+8).
    const double tuesdayNoon = 1767067200, wednesdayNoon = 1767153600;
    const double wednesdayJustAfterMidnight = 1767111000;  // still Tuesday in UTC
    struct Case {
        double now;
        std::string left;
    } cases[] = {{tuesdayNoon, "43分20秒"}, {wednesdayNoon, "13分20秒"},
                 {wednesdayJustAfterMidnight, "13分20秒"}};
    for (const auto& c : cases) {
        const Value plot = Value::object({{"id", 1}, {"cfgID", 22000001}, {"starTime", c.now - 1000}});
        EXPECT_EQ(getStrTimeByS(farmTimeLeft(plot, c.now), 2), c.left) << c.now;
    }
    // Planted on Tuesday, looked at on Wednesday: the rule of the day shown.
    const Value old = Value::object({{"id", 1}, {"cfgID", 22000001}, {"starTime", wednesdayNoon - 2000}});
    EXPECT_LT(farmTimeLeft(old, wednesdayNoon), 0);
    EXPECT_EQ(getStrTimeByS(std::max(0.0, farmTimeLeft(old, wednesdayNoon)), 2), "0秒");
    // A plot without its planting time has just been planted.
    EXPECT_EQ(farmTimeLeft(Value::object({{"id", 1}, {"cfgID", 22000001}}), tuesdayNoon), 3600);
}

TEST_F(DailyRules, RefusedAnswersShowTheirTextAndChangeNothing) {
    g_heroMsg->setheroInfoTbMsgOne(Value::object({{"id", kHero1}, {"status", 0}, {"tiliValue", 30}}));
    int tagRuns = 0;
    setResponseTagFunc(svTag::tanxianMsg, [&](const std::vector<Value>&) { ++tagRuns; });
    deliver("response_tanxianMsg",
            wire("response_tanxianMsg", Value::object({{"status", -1}, {"szerror", "元宝不足"}, {"nType", 5}})));
    EXPECT_EQ(heroStamina(kHero1), 30);
    EXPECT_TRUE(tipped("元宝不足"));
    // The refusal runs the request's callback once, so none is left for a later answer.
    EXPECT_EQ(tagRuns, 1);
    EXPECT_FALSE(getResponseTagFunc(svTag::tanxianMsg));
    // Accepted: every hero back to 100, and the tag runs.
    setResponseTagFunc(svTag::tanxianMsg, [&](const std::vector<Value>&) { ++tagRuns; });
    serve("request_tanxianMsg", 5);
    EXPECT_EQ(heroStamina(kHero1), 100);
    EXPECT_TRUE(tipped("英雄体力恢复"));
    EXPECT_EQ(tagRuns, 2);

    serve("request_smInfo", 0);
    ASSERT_EQ(g_shimenMsg->getTbshimenMsg().tbl()->size(), 3u);
    EXPECT_TRUE(g_shimenMsg->init);
    // The sect answers run no tag: a refusal leaves the request's callback stored, unrun.
    bool sectTagRan = false;
    setResponseTagFunc(svTag::smInfo, [&](const std::vector<Value>&) { sectTagRan = true; });
    deliver("response_smInfo", wire("response_smInfo",
                                    Value::object({{"status", -3}, {"szerror", "任务已刷新"}, {"nType", 0}})));
    EXPECT_EQ(g_shimenMsg->getTbshimenMsg().tbl()->size(), 3u);
    EXPECT_TRUE(tipped("任务已刷新"));
    EXPECT_FALSE(sectTagRan);
    EXPECT_TRUE(getResponseTagFunc(svTag::smInfo));
    serve("request_smInfo", 0);
    EXPECT_FALSE(sectTagRan) << "a good answer runs it neither";
    EXPECT_TRUE(getResponseTagFunc(svTag::smInfo));
    setResponseTagFunc(svTag::smInfo, {});
}

TEST_F(DailyRules, ExpeditionAnswersStoreNoticesAndHeroes) {
    serve("request_tanxianMsg", 0);
    EXPECT_EQ(g_tanxianMsg->getTanxianInfo(Value(3)).get("heroCfgID").get(2), Value(kHero3));
    serve("request_tanxianMsg", 1);
    EXPECT_EQ(g_tanxianMsg->getTanxianInfo(Value(1)).get("status"), Value(1));
    EXPECT_EQ(g_heroMsg->getheroInfoTbMsg(Value(kHero1)).get("status"), Value(10));
    EXPECT_EQ(heroStamina(kHero1), 75);
    EXPECT_TRUE(tipped("派出英雄"));
    // The bean answer names its hero in the status.
    g_heroMsg->setheroInfoTbMsgOne(Value::object({{"id", kHero3}, {"status", 0}, {"tiliValue", 10}}));
    serve("request_tanxianMsg", 6);
    EXPECT_EQ(heroStamina(kHero1), 100);
    EXPECT_EQ(heroStamina(kHero3), 10);
    serve("request_tanxianMsg", 3);
    EXPECT_EQ(sounds.back(), 57);
    EXPECT_EQ(g_tanxianMsg->getTanxianInfo(Value(1)).get("heroDecType"), Value(4));
    EXPECT_EQ(g_tanxianMsg->getTanxianInfo(Value(2)).get("heroDecType"), Value(2));  // only patched
}

TEST_F(DailyRules, FarmAnswersWithTheWindowClosed) {
    serve("request_farmInfo", 0);
    EXPECT_EQ(g_farmMsg->getfarmMsg(Value(2)).get("cfgID"), Value(22000002));
    serve("request_farmInfo", 2);  // harvested: the plot is free again
    EXPECT_TRUE(g_farmMsg->getfarmMsg(Value(2)).get("cfgID").isNil());
    EXPECT_EQ(g_farmMsg->getfarmMsg(Value(2)).get("oldCfgID"), Value(22000002));
    tips.clear();
    serve("request_farmInfo", 5);  // a plot opened: stored, no tip without the window
    EXPECT_EQ(g_farmMsg->getfarmMsg(Value(6)).get("id"), Value(6));
    EXPECT_FALSE(tipped("开启田园"));
    serve("request_farmInfo", 4);  // cancelled: tipped all the same
    EXPECT_TRUE(tipped("取消培养"));
}
