// The tutorial step engine: chains, saving and rewards, start conditions, window triggers
// and the window-jump steps.
#include "app/control/tutorial/TutorialEnv.h"
#include "app/common/vemo_GButton.h"

namespace {

using Guide = TutorialEnv;

TEST_F(Guide, ChainGoesOnAtKeyPlusOneAndEndsAtZeroOrBelow) {
    ASSERT_TRUE(g_newGuide->getGuideContorl(5));  // no key: 501
    EXPECT_EQ(pendingKey(), 501);
    g_newGuideWnd->tbMsg->func();  // nextKey absent: 502
    EXPECT_EQ(pendingKey(), 502);
    g_newGuideWnd->tbMsg->func();  // 503, then 0 ends the chain
    EXPECT_EQ(pendingKey(), 503);
    g_newGuideWnd->tbMsg->func();
    EXPECT_FALSE(overlayOpen());

    // A negative nextKey ends the chain without finishing the group.
    ASSERT_TRUE(g_newGuide->getGuideContorl(6));
    g_newGuideWnd->tbMsg->func();
    EXPECT_FALSE(overlayOpen());
    EXPECT_TRUE(status(6).isNil());
    EXPECT_TRUE(g_newGuide->getGuideContorl(6));  // unfinished: starts again
}

TEST_F(Guide, SaveAndRewardAreSentInOrderAndTheStoreEndsAtOne) {
    ASSERT_TRUE(g_newGuide->getGuideContorl(5, 502));
    g_newGuideWnd->tbMsg->func();
    EXPECT_EQ(status(5), Value(1));
    // Saving does not end the chain.
    EXPECT_EQ(pendingKey(), 503);
    EXPECT_EQ(sent(2), (std::vector<std::string>{"request_newGuide 5 1", "request_newGuide 502 100"}));
    // A finished group never starts again, also directly.
    g_newGuideWnd->closeWnd();
    EXPECT_FALSE(g_newGuide->getGuideContorl(5, 502));
}

TEST_F(Guide, StartConditionsOfPrerequisiteMapProgressAndGroupThirteen) {
    setOther(otherDBMsgID.maxMap, 2);
    EXPECT_FALSE(g_newGuide->isOpen(701));  // group of step 501 never finished
    g_newGuideMsg->setTbGuideOfstatus(5, 0);
    EXPECT_FALSE(g_newGuide->isOpen(701));  // 0 counts as not done
    g_newGuideMsg->setTbGuideOfstatus(5, 2);
    EXPECT_TRUE(g_newGuide->isOpen(701));   // any other status is done
    EXPECT_FALSE(g_newGuide->isOpen(702));  // needs map 3
    EXPECT_FALSE(g_newGuide->isOpen(1301));  // group 13 with a condition at map 2
    EXPECT_TRUE(g_newGuide->isOpen(1311));   // group 13 without one
    setOther(otherDBMsgID.maxMap, 3);
    EXPECT_TRUE(g_newGuide->isOpen(702));
    EXPECT_TRUE(g_newGuide->isOpen(1301));
    g_newGuideMsg->setTbGuideOfstatus(7, 1);
    EXPECT_FALSE(g_newGuide->isOpen(701));  // its own group finished
    // Absent map progress counts as 1.
    g_baseMsg->setOther(Value::table());
    EXPECT_FALSE(g_newGuide->isOpen(702));
}

TEST_F(Guide, WindowTriggerRunsOnlyForTheTopWindowAndNotWithTheSwitchOn) {
    quietHub();
    openWindow("MainScene");
    EXPECT_FALSE(g_newGuide->isGuideContorlWnd("B_WorldMap"));  // not on top
    EXPECT_FALSE(overlayOpen());
    setOther(otherDBMsgID.GuideID, 1);
    openWindow("B_WorldMap");
    EXPECT_FALSE(overlayOpen());
    // The switch leaves direct starts alone.
    EXPECT_TRUE(g_newGuide->getGuideContorl(8, 801));
    EXPECT_EQ(pendingKey(), 801);
    g_newGuideWnd->closeWnd();
    setOther(otherDBMsgID.GuideID, 0);
    g_WndMgr->openWnd("MainScene");
    g_WndMgr->openWnd("B_WorldMap");  // the window manager's hook
    EXPECT_EQ(pendingKey(), 801);
}

TEST_F(Guide, IndexesAreBuiltFromTheTable) {
    const auto& wnd = g_newGuide->isGuideWnd();
    ASSERT_TRUE(wnd.count("MainScene"));
    EXPECT_EQ(wnd.at("MainScene"), (std::vector<std::pair<int64_t, int64_t>>{{1, 101}, {2, 201}}));
    EXPECT_EQ(g_newGuide->OpenTb().at(702), (std::vector<double>{501, 3}));
    EXPECT_FALSE(g_newGuide->OpenTb().count(501));
}

// The tutorial data relies on this: a jump that ends the chain closes the overlay that the
// opened window's own trigger started.
TEST_F(Guide, JumpAtTheEndOfAChainClosesTheOverlayItsWindowOpened) {
    quietHub();
    openWindow("MainScene");
    makeUiRoot();
    registerWndClass("app.views.B_WorldMap", [] { return std::make_shared<WndObj>(); });
    ASSERT_TRUE(g_newGuide->getGuideContorl(9, 901));
    EXPECT_EQ(g_WndMgr->getTopWndID(), std::optional<std::string>("B_WorldMap"));
    EXPECT_FALSE(overlayOpen());       // 801 was opened by the trigger, then closed
    EXPECT_TRUE(status(8).isNil());    // and never advanced

    // A jump that goes on into an overlay step has that overlay closed by the advance that
    // reached the jump.
    g_WndMgr->openWnd("MainScene");
    ASSERT_TRUE(g_newGuide->getGuideContorl(9, 911));
    g_newGuideWnd->tbMsg->func();  // 912 jumps, 913 opens, 911's advance closes it
    EXPECT_FALSE(overlayOpen());

    // A jump to no window opens nothing and the chain goes on.
    g_WndMgr->openWnd("MainScene");
    ASSERT_TRUE(g_newGuide->getGuideContorl(9, 921));
    EXPECT_EQ(pendingKey(), 922);
    EXPECT_EQ(g_WndMgr->getTopWndID(), std::optional<std::string>("MainScene"));
}

TEST_F(Guide, MissingStepClosesTheOverlayAndSendsNothing) {
    ASSERT_TRUE(g_newGuide->getGuideContorl(3, 301));
    EXPECT_FALSE(g_newGuide->getGuideConTorlByKey(3999));
    EXPECT_FALSE(overlayOpen());
    EXPECT_TRUE(sent(0).empty());
}

// A bound button passes the pending step only after its own handler has returned: a
// handler that opened a flagged window has the new window's step passed.
TEST_F(Guide, BoundButtonPassesTheStepThatStandsAfterItsHandler) {
    quietHub();
    openWindow("MainScene");
    registerWndClass("app.views.B_WorldMap", [] { return std::make_shared<WndObj>(); });
    ASSERT_TRUE(g_newGuide->getGuideContorl(5, 502));
    auto btn = hub("btnA");
    ASSERT_TRUE(btn);
    g_SetBtnOne(nullptr, "", Value(1),
                [](const auto&, const Value&) { g_WndMgr->openWnd("B_WorldMap"); }, btn);
    EXPECT_TRUE(pf::ui::click(btn));
    EXPECT_EQ(status(8), Value(1));  // 801 passed by the same press
    EXPECT_TRUE(status(5).isNil());  // 502 replaced, never advanced
    EXPECT_FALSE(overlayOpen());

    // A tutorial button leaves the pending step alone (on the hub again).
    openWindow("MainScene");
    ASSERT_TRUE(g_newGuide->getGuideContorl(3, 301));
    g_SetBtnOne(nullptr, "", Value(1), [](const auto&, const Value&) {}, btn, true);
    EXPECT_TRUE(pf::ui::click(btn));
    EXPECT_EQ(pendingKey(), 301);
}

}  // namespace
