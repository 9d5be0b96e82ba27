// The herb farm screen over the shipped package and the sample server's farm answers.
#include "DailyEnv.h"
#include "app/views/panle/quedingItem.h"

namespace {

// Drives the herb farm window against the sample server, then replaces its plots by writing to the
// shared store g_farmMsg or by delivering a hand-made answer. A direct write to the store does not
// redraw the window, so setFarmList has to follow wherever the rows matter. Plot times come from
// the server clock, which the tests set before opening.
class FarmScreen : public DailyEnv {
  protected:
    // Waiting for the plots matters: a late answer would overwrite what a test puts in the store.
    // Opening also sends the first request, so a test's own requests start at index 1.
    std::shared_ptr<b_farmSence> openFarm() {
        auto wnd = open<b_farmSence>("b_farmSence");
        EXPECT_TRUE(wnd);
        // The sample server's plots have arrived.
        EXPECT_TRUE(pump([] { return g_farmMsg->getfarmMsg(Value(4)).isTable(); }));
        return wnd;
    }
    // Plots count from 1 and list items from 0, so plot 6 is item 5. The list builds only the rows
    // in view, and a plot without a row gives null.
    std::shared_ptr<pf::ui::Component> row(const std::shared_ptr<b_farmSence>& w, int64_t plot) {
        auto list = w->rootLayout->getChildAs<pf::ui::List>("farmList");
        const int child = list->itemIndexToChildIndex(static_cast<int>(plot - 1));
        return child >= 0 ? list->getChildAt(child)->asCom() : nullptr;
    }
};

}  // namespace

TEST_F(FarmScreen, OpeningDrawsTheCountAndAsksForThePlots) {
    g_setCursvTime(1767067200);  // a Tuesday
    // Opened without openFarm, since the count and the first selection must be right before the
    // server has answered.
    auto w = open<b_farmSence>("b_farmSence");
    ASSERT_TRUE(w);
    EXPECT_EQ(at(w->rootLayout, "textNums"), "5/6");
    EXPECT_EQ(at(w->rootLayout, "TextItemName"), "1号仙田");
    EXPECT_EQ(w->selected(), 1);
    ASSERT_TRUE(waitSent("request_farmInfo", 1));
    ASSERT_TRUE(pump([] { return g_farmMsg->getfarmMsg(Value(4)).isTable(); }));
    EXPECT_EQ(sent("request_farmInfo")[0].get("nType"), Value(0));
    EXPECT_EQ(w->rootLayout->getChildAs<pf::ui::List>("zzList")->numItems(), 38);

    // Planted 1000 s and 6800 s ago, and 800 s ago with no picture of its own; 4 free; 6 locked.
    g_farmMsg->setAllfarmMsg(Value());
    deliver("response_farmInfo",
            wire("response_farmInfo",
                 Value::object({{"status", 1}, {"nType", 0}, {"farmInfo", Value::array({
                     Value::object({{"id", 1}, {"cfgID", 22000001}, {"starTime", 1767067200 - 1000}}),
                     Value::object({{"id", 2}, {"cfgID", 22000002}, {"starTime", 1767067200 - 6800}}),
                     Value::object({{"id", 3}, {"cfgID", 22000003}, {"starTime", 1767067200 - 800}}),
                     Value::object({{"id", 4}})})}})));
    auto r1 = row(w, 1), r3 = row(w, 3), r4 = row(w, 4);
    ASSERT_TRUE(r1 && r3 && r4);
    EXPECT_EQ(pageOf(r1, "c1"), 1);
    EXPECT_EQ(at(r1, "textName"), "灵草");
    // A growing herb's name takes its quality's colour: quality 2 index 21, quality 3 index 6.
    EXPECT_EQ(r1->getChild("textName")->color(), colourOf(21));
    ASSERT_TRUE(row(w, 2));
    EXPECT_EQ(row(w, 2)->getChild("textName")->color(), colourOf(6));
    // The herb takes 3600 s on this day and 1000 s have passed, which leaves 2600 s, or 43 minutes
    // 20 seconds.
    EXPECT_EQ(at(r1, "timeText"), "43分20秒");
    EXPECT_EQ(pageOf(r1, "c4"), 1);   // selected
    EXPECT_EQ(pageOf(r3, "c6"), 1);   // the item's own icon
    EXPECT_EQ(pageOf(r4, "c1"), 0);
    EXPECT_EQ(at(r4, "textName"), "点击种植");

    // Every plot's timer ticks each second; a ripe one stops at 0.
    g_addCursvTime(1);
    run(1.05);
    EXPECT_EQ(at(r1, "timeText"), "43分19秒");
    const std::string before3 = at(r3, "timeText");
    g_addCursvTime(1);
    run(1.05);
    EXPECT_NE(at(r3, "timeText"), before3);
    auto r2 = row(w, 2);
    ASSERT_TRUE(r2);
    EXPECT_EQ(at(r2, "timeText"), "0秒");
    // A ripe plot must drop its timer, while the one still growing keeps its own.
    EXPECT_FALSE(g_scheduleTime->isScheduleForever(r2->getChild("timeText")->node()));
    EXPECT_TRUE(g_scheduleTime->isScheduleForever(r1->getChild("timeText")->node()));
}

TEST_F(FarmScreen, LockedFreeAndGrowingDetail) {
    g_setCursvTime(1767153600);  // a Wednesday: halved
    auto w = openFarm();
    ASSERT_TRUE(w);
    g_farmMsg->setAllfarmMsg(Value());
    g_farmMsg->setfarmMsg(Value::object({{"id", 2}, {"cfgID", 22000001}, {"starTime", 1767153600 - 1000}}));
    w->setFarmList();
    w->touchItem(2);
    EXPECT_EQ(pageOf(w->rootLayout, "c4"), 0);
    // Half of the 3600 s of an ordinary day is 1800 s.
    EXPECT_EQ(at(w->rootLayout, "text3"), "需要时间：30分0秒");
    EXPECT_EQ(at(w->rootLayout, "text2"), "当前：16分40秒");  // drawn with the time passed
    g_addCursvTime(1);
    run(1.05);
    // 1001 of the 1800 s have passed, so 799 s are left, or 13 minutes 19 seconds. The text before
    // the tick showed the 1000 s passed.
    EXPECT_EQ(at(w->rootLayout, "text2"), "当前：13分19秒");  // each tick: the time left
    // Five of the six plots are open, so the sixth shows as locked.
    w->touchItem(6);
    EXPECT_EQ(pageOf(w->rootLayout, "c4"), 2);
    EXPECT_EQ(at(w->rootLayout, "TextItemName"), "6号仙田");
    EXPECT_EQ(at(w->rootLayout, "text1"), "株苗：无");
    EXPECT_EQ(at(w->rootLayout, "itemPanle/textName"), "未解锁");
    // The store was emptied and has no record of plot 1, yet an open plot without a record counts
    // as free.
    w->touchItem(1);
    EXPECT_EQ(pageOf(w->rootLayout, "c4"), 1);
    EXPECT_EQ(at(w->rootLayout, "itemPanle/textName"), "空闲");
}

TEST_F(FarmScreen, PlantingHarvestAndConfirmations) {
    g_setCursvTime(1767067200);
    auto w = openFarm();
    ASSERT_TRUE(w);
    // All five open plots are filled so that the first seed finds no place.
    for (int64_t p = 1; p <= 5; ++p)
        g_farmMsg->setfarmMsg(Value::object({{"id", p}, {"cfgID", 22000001}, {"starTime", 1767067200}}));
    w->setFarmList();
    auto seeds = w->rootLayout->getChildAs<pf::ui::List>("zzList");
    auto seed = seeds->getChildAt(0)->asCom();
    ASSERT_TRUE(tap(seed, "btn"));
    EXPECT_EQ(tips.back(), (RecordedTip{"没有空闲位置", 2}));
    // A record with only an id frees plot 3. No redraw follows, so the seed button must look for a
    // free plot in the store at the moment it is tapped.
    g_farmMsg->setfarmMsg(Value::object({{"id", 3}}));
    ASSERT_TRUE(tap(seeds->getChildAt(1)->asCom(), "btn"));
    ASSERT_TRUE(waitSent("request_farmInfo", 2));
    const Value plant = sent("request_farmInfo")[1];
    EXPECT_EQ(plant.get("nType"), Value(1));
    // The plot and the seed travel in two parallel lists, both read at index 1. The second seed
    // row stands for 22000002.
    EXPECT_EQ(plant.get("tbClientMsg").get(1), Value(3));
    EXPECT_EQ(plant.get("tbClientMsg2").get(1), Value(22000002));

    // Cancelling and opening ask first, with "确定" and "再想想"; only "确定" sends.
    ASSERT_EQ(pf::loadModule("app.views.panle.quedingItem"), pf::LoadResult::Loaded);
    w->touchItem(2);
    ASSERT_TRUE(tap(w->rootLayout, "btnDel"));
    auto dialog = g_quedingItem->panel();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(text(dialog, "text"), "退出是否取消该材料养成");
    EXPECT_EQ(text(dialog, "Button2"), "再想想");
    // The refusal must close the dialog and send nothing. A request sent here would take index 2
    // and push the opening of plot 6 out of index 3, where it is checked below.
    tap(dialog, "Button2");
    EXPECT_FALSE(g_quedingItem->panel());
    ASSERT_TRUE(tap(w->rootLayout, "btnDel"));
    tap(g_quedingItem->panel(), "Button");
    w->touchItem(6);
    ASSERT_TRUE(tap(w->rootLayout, "btnOpen"));
    EXPECT_EQ(text(g_quedingItem->panel(), "text"), "是否花费500元宝开启一块田园");
    tap(g_quedingItem->panel(), "Button");
    ASSERT_TRUE(waitSent("request_farmInfo", 4));
    EXPECT_EQ(sent("request_farmInfo")[2].get("id"), Value(2));
    EXPECT_EQ(sent("request_farmInfo")[3].get("nType"), Value(5));
    EXPECT_EQ(sent("request_farmInfo")[3].get("id"), Value(6));
    // The answers arrive with the window open: the plot opened is tipped once.
    ASSERT_TRUE(pump([&] { return tipped("开启田园") && tipped("取消培养"); }));

    // A harvest of a plot out of view changes the store only; one in view pops its herb.
    auto list = w->rootLayout->getChildAs<pf::ui::List>("farmList");
    // Item 5 has no built row, so plot 6 is the case out of view.
    EXPECT_LT(list->itemIndexToChildIndex(5), 0);
    // Plot 6 gets a herb first, so that its removal by the harvest can be seen.
    g_farmMsg->setfarmMsg(Value::object({{"id", 6}, {"cfgID", 22000001}}));
    deliver("response_farmInfo",
            wire("response_farmInfo", Value::object({{"status", 1}, {"nType", 2}, {"farmInfo", Value::array({
                Value::object({{"id", 6}, {"oldCfgID", 22000001}}),
                Value::object({{"id", 1}, {"oldCfgID", 22000001}})})}})));
    EXPECT_TRUE(g_farmMsg->getfarmMsg(Value(6)).get("cfgID").isNil());
    auto r1 = row(w, 1);
    EXPECT_EQ(pageOf(r1, "c3"), 1);
    EXPECT_EQ(at(r1, "endNums"), "x2");
    EXPECT_EQ(at(r1, "textName"), "点击种植");
    // The answer also covers plot 1, but the selection stays on plot 6, the last one touched.
    EXPECT_EQ(w->selected(), 6);  // reselected
    // The popped herb goes away by itself within this second, and the row returns to its normal
    // page.
    run(1.0);
    EXPECT_EQ(pageOf(r1, "c3"), 0);
}
