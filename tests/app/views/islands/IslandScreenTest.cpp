// The island screen over the shipped package and the sample server's island answers,
// pressed by taps.
#include "IslandEnv.h"

namespace {

class IslandScreen : public IslandEnv {
  protected:
    std::shared_ptr<b_fudiSence> openDrawn() {
        auto w = openIslands();
        EXPECT_TRUE(waitSent("request_daoyuMsg", 1));
        EXPECT_TRUE(pump([] { return g_daoyuMsg->getlingyuCfgID() != 0; }));
        return w;
    }
    static std::shared_ptr<pf::ui::Component> item(const std::shared_ptr<b_fudiSence>& w, int slot) {
        return w->childCom("item" + std::to_string(slot));
    }
};

}  // namespace

TEST_F(IslandScreen, OpeningDrawsTheFirstTabWithTheDomainAndTheAttempts) {
    auto w = openDrawn();
    ASSERT_TRUE(w);
    EXPECT_EQ(sentOf(3), 1u);
    EXPECT_EQ(text(w->rootLayout, "textLY"), "今日领域：三人人皇之域");
    EXPECT_EQ(text(w->rootLayout, "txextQDNum"), "挑战次数：5/5");
    EXPECT_EQ(pageOf(w->rootLayout, "c3"), 4);
    // Slot 1 offers occupation; slot 2 is spot 11, held by the sample opponent.
    EXPECT_EQ(pageOf(w->rootLayout, "c2"), 1);
    EXPECT_EQ(pageOf(item(w, 1), "c3"), 1);
    EXPECT_EQ(pageOf(item(w, 1), "c1"), 1);
    EXPECT_EQ(text(item(w, 2), "title"), "财源福地");
    EXPECT_EQ(pageOf(item(w, 2), "c1"), 0);
    EXPECT_EQ(text(item(w, 3), "textName"), "路人");
    // Tab 2 by a tap.
    ASSERT_TRUE(tap(w->rootLayout, "btn2"));
    EXPECT_EQ(pageOf(w->rootLayout, "c1"), 1);
    EXPECT_EQ(text(item(w, 4), "title"), "材料福地");
    EXPECT_EQ(pageOf(item(w, 4), "c1"), 0);
}

TEST_F(IslandScreen, AFreeSlotHidesTheActionAndRaidsAreGuardedByTodaysResultAndAttempts) {
    auto w = openDrawn();
    ASSERT_TRUE(w);
    auto btn = w->child("btnQD");
    // Slot 2 holds the opponent: the raid button; slot 4 is free.
    ASSERT_TRUE(testsupport::tap(item(w, 2)));
    EXPECT_EQ(pageOf(w->rootLayout, "c2"), 0);
    EXPECT_EQ(text(w->rootLayout, "textResdy"), "占领时长：1小时0分");
    ASSERT_TRUE(testsupport::tap(item(w, 4)));
    EXPECT_EQ(pageOf(w->rootLayout, "c2"), 3);
    EXPECT_FALSE(btn->visible());
    // The old raid handler is gone: a press does nothing.
    btn->setVisible(true);
    ASSERT_TRUE(testsupport::tap(btn));
    EXPECT_EQ(sentOf(9), 0u);
    // Raided today: lost and won give their tips without a request.
    setRaids({20020, 20031});
    w->reloadItemAll();
    EXPECT_EQ(pageOf(item(w, 2), "c4"), 2);
    EXPECT_EQ(pageOf(item(w, 3), "c4"), 1);
    ASSERT_TRUE(testsupport::tap(item(w, 2)));
    ASSERT_TRUE(tap(w->rootLayout, "btnQD"));
    EXPECT_TRUE(tipped("今天你已被他赶跑,请明天再来"));
    ASSERT_TRUE(testsupport::tap(item(w, 3)));
    ASSERT_TRUE(tap(w->rootLayout, "btnQD"));
    EXPECT_TRUE(tipped("今天你已战胜过,请明天再来"));
    EXPECT_EQ(sentOf(9), 0u);
    // No attempts left.
    setRaids({});
    setCounter(g_TaskStatisticsType.Daily_FudiNums, 5);
    ASSERT_TRUE(tap(w->rootLayout, "btnQD"));
    EXPECT_TRUE(tipped("无挑战次数"));
    EXPECT_EQ(sentOf(9), 0u);
    // With an attempt the raid is asked for with the tab's kind.
    setCounter(g_TaskStatisticsType.Daily_FudiNums, 4);
    ASSERT_TRUE(tap(w->rootLayout, "btn2"));
    ASSERT_TRUE(testsupport::tap(item(w, 4)));
    ASSERT_TRUE(tap(w->rootLayout, "btnQD"));
    ASSERT_TRUE(pump([this] { return sentOf(9) == 1; }));
    Value raid;
    for (const auto& r : sent("request_daoyuMsg"))
        if (r.get("nType").asInt(0) == 9) raid = r;
    EXPECT_EQ(raid.get("id"), Value(2002));
    EXPECT_EQ(raid.get("value"), Value(2));
    EXPECT_EQ(w->showType, Value(2));
    // What the fight reads: the kind of the raid's tab and the domain of the day.
    EXPECT_EQ(g_batContorlPK->links.islandKind(), Value(2));
    EXPECT_EQ(g_batContorlPK->links.lingyuCfgID(), 13);
    w->close();
    EXPECT_TRUE(g_batContorlPK->links.islandKind().isNil());
}

TEST_F(IslandScreen, TheOwnSpotShowsItsShareAndItsTimerRunsOnTheServerClock) {
    auto w = openDrawn();
    ASSERT_TRUE(w);
    // Without a spot occupation needs no confirmation.
    ASSERT_TRUE(tap(w->rootLayout, "btnQD"));
    ASSERT_TRUE(pump([&] { return daoyuOwnSpot() == 19 && pageOf(w->rootLayout, "c3") == 0; }));
    EXPECT_EQ(sentOf(11), 1u);
    // Held 90 minutes of a 3-hour cap.
    g_daoyuMsg->setTbDaoyuMsg(spot(19, 1001, kNow - 5400));
    w->reloadItemAll(Value(1));
    EXPECT_EQ(pageOf(w->rootLayout, "c2"), 2);
    EXPECT_EQ(pageOf(item(w, 1), "c3"), 1);
    EXPECT_EQ(text(w->rootLayout, "myDaoTime"), "占领中：1小时30分（50%）");
    EXPECT_EQ(text(w->rootLayout, "textGetRev"), "已获得金币115725|元宝30/170");
    // The timer starts from the server clock's span, whatever the device clock says.
    device = 1;
    run(1.05);
    EXPECT_EQ(text(w->rootLayout, "myDaoTime"), "占领中：1小时30分");
    EXPECT_DOUBLE_EQ(*w->zlTime, 5401);
    // It goes on past the cap while the screen stays open.
    w->zlTime = 3 * 3600 - 1;
    run(2.05);
    EXPECT_EQ(text(w->rootLayout, "myDaoTime"), "占领中：3小时0分");
    // A collection forgets the count; the next tick takes the store's span again.
    ASSERT_TRUE(tap(w->rootLayout, "btnQD"));
    ASSERT_TRUE(pump([&] { return !w->zlTime; }));
    EXPECT_EQ(sentOf(4), 1u);
    // Another tab's slot 1 asks before leaving the own spot.
    ASSERT_TRUE(tap(w->rootLayout, "btn3"));
    ASSERT_TRUE(tap(w->rootLayout, "btnQD"));
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back(), "你已是其他福地岛主,占领此地会自动退出另外福地");
    EXPECT_EQ(sentOf(11), 1u);
}

TEST_F(IslandScreen, TheLogIsAskedForAtMostEveryFiveMinutesAndBuiltWhenItCameWhileClosed) {
    auto w = openDrawn();
    ASSERT_TRUE(w);
    ASSERT_TRUE(pump([] { return g_daoyuMsg->getSortDaoyuBatMsg().size() == 2; }));
    EXPECT_EQ(sentOf(8), 1u);
    auto list = w->rootLayout->getChildAs<pf::ui::List>("mylist");
    EXPECT_EQ(list->numItems(), 2);
    // The log button within five minutes only clears the red dot.
    ASSERT_TRUE(tap(w->rootLayout, "btnBatNsg"));
    EXPECT_EQ(pageOf(w->rootLayout, "c5"), 1);
    EXPECT_EQ(sentOf(8), 1u);
    EXPECT_FALSE(shown(w->rootLayout, "tipBat"));
    // The newest entry first: a win of the raider, with all three heroes.
    auto first = list->getChildAt(list->itemIndexToChildIndex(0))->asCom();
    EXPECT_EQ(text(first, "title"), "【对手】前来把你击败,很嚣张的摇了摇手指");
    EXPECT_EQ(pageOf(first, "c1"), 1);
    EXPECT_EQ(text(first, "titleTime"), "10分钟前");
    auto second = list->getChildAt(list->itemIndexToChildIndex(1))->asCom();
    EXPECT_EQ(text(second, "title"), "【路人】前来挑战，被你战败,灰溜溜的跑了");
    EXPECT_EQ(pageOf(second->getChild("batHeroItem2")->asCom(), "c1"), 1);
    EXPECT_EQ(pageOf(second->getChild("batHeroItem3")->asCom(), "c1"), 3);
    ASSERT_TRUE(tap(first, "btnDZ"));
    EXPECT_TRUE(tipped("你给他点了个赞"));
    ASSERT_TRUE(waitSent("request_rankInfo", 1));
    EXPECT_EQ(sent("request_rankInfo").back().get("id"), Value(2002));
    // Closed, then a log arrives: the next open within five minutes draws it.
    w->close();
    island(Value::object({{"nType", 8}, {"daoyuOldInfo", Value::array({Value::object(
                             {{"id", 5}, {"nTime", 1}, {"isNew", 1}, {"result", 0}})})}}));
    device += 100;
    w = openIslands();
    ASSERT_TRUE(w);
    EXPECT_EQ(sentOf(8), 1u);
    list = w->rootLayout->getChildAs<pf::ui::List>("mylist");
    EXPECT_EQ(list->numItems(), 1);
    EXPECT_EQ(text(list->getChildAt(list->itemIndexToChildIndex(0))->asCom(), "title"), "未知");
    EXPECT_TRUE(shown(w->rootLayout, "tipBat"));
    // Five minutes after the first request the button asks again.
    device += 200;
    ASSERT_TRUE(tap(w->rootLayout, "btnBatNsg"));
    ASSERT_TRUE(pump([this] { return sentOf(8) == 2; }));
    // Clearing empties the list.
    ASSERT_TRUE(tap(w->rootLayout, "btnClean"));
    ASSERT_TRUE(pump([&] { return list->numItems() == 0 && sentOf(10) == 1; }));
}
