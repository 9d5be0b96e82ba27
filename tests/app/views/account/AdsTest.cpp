// The rewarded-video panel: the bonus line, the daily limits, the cooldown countdown and
// the device marks of cooling slots.
#include "AccountEnv.h"

#include "app/views/b_adsPanle.h"
#include "platform/settings/Settings.h"
#include "public/define/define.h"

namespace {

class Ads : public AccountEnv {};

TEST_F(Ads, BonusLineAndDailyLimits) {
    const std::pair<int64_t, const char*> lines[] = {
        {0, "（还有4次后可得）"}, {3, "（还有1次后可得）"}, {4, "（本次可得）"}, {5, "（还有3次后可得）"}};
    for (const auto& [t, text] : lines) EXPECT_EQ(adsBonusText(t), text) << t;
    // adsMax1..4 are 5, 5, 3, 3.
    setCounter(g_TaskStatisticsType.Daily_adsZsNum1, 5);
    setCounter(g_TaskStatisticsType.Daily_adsZsNum3, 1);
    EXPECT_EQ(adsLeft(1), 0);
    EXPECT_EQ(adsLeft(2), 5);
    EXPECT_EQ(adsLeft(3), 2);

    auto panel = open<b_adsPanle>("b_adsPanle");
    ASSERT_TRUE(panel && panel->rootLayout);
    auto root = panel->rootLayout;
    EXPECT_EQ(text(root, "item1/textNums"), "今日还剩（0）次");
    EXPECT_EQ(text(root, "item3/textNums"), "今日还剩（2）次");
    tips.clear();
    ASSERT_TRUE(tap(root, "item1/btn"));
    EXPECT_TRUE(tipped("今日次数已用完"));
}

TEST_F(Ads, CountdownFollowsTheEarliestCoolingSlotAndMarksClear) {
    // A mark left from an earlier run, no slot cooling: opening clears it.
    pf::settings().setInt("adsZsNum2", 1);
    auto panel = open<b_adsPanle>("b_adsPanle");
    ASSERT_TRUE(panel && panel->rootLayout);
    EXPECT_EQ(pf::settings().getInt("adsZsNum2", -1), 0);
    EXPECT_EQ(pageOf(panel->rootLayout, "c1"), 0);
    g_WndMgr->closeWnd("b_adsPanle");

    // Slot 2 watched 120 s ago, slot 4 60 s ago, slot 3 exactly 300 s ago (not cooling).
    const int64_t time = g_TaskStatisticsType.Daily_adsZsTime * 100;
    setCounter(time + 2, static_cast<int64_t>(kNow) - 120);
    setCounter(time + 4, static_cast<int64_t>(kNow) - 60);
    setCounter(time + 3, static_cast<int64_t>(kNow) - 300);
    double elapsed = 0;
    EXPECT_EQ(adsCoolingSlot(&elapsed), 2);
    EXPECT_EQ(elapsed, 120);
    pf::settings().setInt("adsZsNum4", 1);
    panel = open<b_adsPanle>("b_adsPanle");
    ASSERT_TRUE(panel);
    auto root = panel->rootLayout;
    EXPECT_EQ(pageOf(root, "c1"), 1);
    EXPECT_EQ(text(root, "textTime"), "冷却时间：2分59秒");
    EXPECT_EQ(pageOf(com(root, "item4"), "c1"), 1);
    tips.clear();
    ASSERT_TRUE(tap(root, "item4/btn"));
    EXPECT_TRUE(tipped("冷却中"));
    // The countdown ends: every slot free, the marks cleared.
    panel->nTime1 = 1;
    run(1.2);
    EXPECT_EQ(pf::settings().getInt("adsZsNum4", -1), 0);
    EXPECT_EQ(pageOf(com(root, "item4"), "c1"), 0);
}

}  // namespace
