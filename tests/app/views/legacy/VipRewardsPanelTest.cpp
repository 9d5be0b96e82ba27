// The VIP rewards side panel in the hub: rows by VIP level, their pages, the claim sent to
// the sample server.
#include <array>

#include "app/common/panleMgr.h"
#include "app/views/shop/ShopEnv.h"
#include "app/views/wndPanle/ComponentCZhi_VIP.h"
#include "public/define/define.h"
#include "support/Tap.h"

namespace {

// The level is rounded up to the next ten and then cut at the cap: 11 gives 20, but 15 where the
// cap is 15. Level 0 has no rows.
TEST(VipRewardRows, MultiplesOfTenCappedAtMaxVip) {
    // (level, cap, rows)
    const std::vector<std::array<int64_t, 3>> cases = {
        {0, 20, 0}, {1, 20, 10}, {10, 20, 10}, {11, 20, 20}, {20, 20, 20}, {11, 15, 15}, {15, 15, 15}};
    for (const auto& [v, cap, n] : cases) EXPECT_EQ(ComponentCZhi_VIP::rewardRows(v, cap), n) << v << " " << cap;
    EXPECT_EQ(ComponentCZhi_VIP::rewardRows(11), ComponentCZhi_VIP::rewardRows(11, tbGameConst.maxVip));
}

class VipRewardsPanelTest : public ShopEnv {
  protected:
    void SetUp() override {
        ShopEnv::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(hubPanels());
        g_WndMgr->openWnd("MainScene");
        // Counting starts after the main window is open, so the claim is the first request on
        // record.
        countSentFromHere({"request_msgString"});
    }
};

TEST_F(VipRewardsPanelTest, LockedClaimedOpenAndAClaim) {
    // Points are set before the panel is shown, since its rows are built from the level they give.
    setVipPoints(60);  // VIP 2
    // The counter under level 2's key marks that reward as claimed; level 1 has none and stays
    // open.
    setCounter(achKey(g_TaskStatisticsType.Achivement_VipGet, 2), 1);
    auto view = g_panleMgr->showWndPanle("ComponentCZhi_VIP");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getChild("textLev")->text(), "V2");
    auto list = std::dynamic_pointer_cast<pf::ui::List>(view->getChild("ryList"));
    ASSERT_NE(list, nullptr);
    // VIP 2 rounds up to ten rows, so rewards above the player's level are listed as locked.
    EXPECT_EQ(list->numItems(), 10);
    auto pageOf = [&](int64_t i) {
        auto r = rowOf(view, "ryList", i);
        // A missing row answers -1, which matches no page, so the check fails with a value instead
        // of crashing.
        return r ? r->getController("c1")->selectedIndex() : -1;
    };
    EXPECT_EQ(pageOf(1), ComponentCZhi_VIP::kOpen);
    EXPECT_EQ(pageOf(2), ComponentCZhi_VIP::kClaimed);
    EXPECT_EQ(pageOf(3), ComponentCZhi_VIP::kLocked);
    EXPECT_EQ(rowOf(view, "ryList", 1)->getChild("textReWard")->text(), "钻石x50");
    ASSERT_TRUE(testsupport::tapIn(rowOf(view, "ryList", 1), "btnGet"));
    ASSERT_TRUE(waitSent("request_msgString", 1));
    EXPECT_EQ(sent("request_msgString")[0].get("nType").asInt(), 203);
    // value1 names the level whose reward is claimed, here the tapped row and not the player's VIP
    // 2.
    EXPECT_EQ(sent("request_msgString")[0].get("value1").asInt(), 1);
}

}  // namespace
