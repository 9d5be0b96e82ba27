// The tower trial's road on the shipped sample server: from the hub's feature list to the
// trial lobby (its first fetch answered by the sample), the start of the floor fight, and
// the fight watched headless on the trial battle window to its end panel; the result goes
// to the server once, and closing the window sends the time request with -1.
#include "SampleEnv.h"

#include "app/control/baseConTrol.h"
#include "public/define/define.h"
#include "app/control/batLY/batContorlLY.h"
#include "app/control/batLY/batTbMsgLY.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/shilianMsg.h"
#include "app/views/B_wujinBatSence.h"
#include "app/views/panle/newGuideWnd.h"

namespace {

class TrialRoad : public SampleLogin {};

TEST_F(TrialRoad, FromTheHubToAFloorFightsEndPanel) {
    ASSERT_TRUE(loginToHub());
    pf::director().runFor(1, 0.1);
    if (g_newGuideWnd && g_newGuideWnd->rootLayout) g_newGuideWnd->closeWnd();
    // The sample account is level 6 on map 1 (its level cap 50); the trial opens from
    // level 70, which map 20 allows.
    g_baseMsg->setOtherByID(Value(otherDBMsgID.maxMap), Value(20));
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(70));
    ASSERT_TRUE(root->click("MainScene/mainlist/item/btn15"));
    ASSERT_TRUE(pump([] { return g_WndMgr->getTopWndID() == std::optional<std::string>("b_wjztSence"); }));
    ASSERT_TRUE(pump([this] { return sampleCount("request_shilianInfo", 0) == 1; }));
    // The answer shows the lobby on its floor.
    ASSERT_TRUE(pump([] {
        auto w = g_WndMgr->getWnd("b_wjztSence");
        return w && w->rootLayout && w->rootLayout->visible();
    }));
    EXPECT_EQ(g_shilianMsg->getInfoCeng(), 1);

    // The fight is seeded from the device clock: one course on every run.
    pf::director().setDeviceTime(1700000123);
    ASSERT_TRUE(root->click("b_wjztSence/btnTz"));
    ASSERT_TRUE(pump([] { return g_WndMgr->getTopWndID() == std::optional<std::string>("B_wujinBatSence"); }));
    auto fight = std::dynamic_pointer_cast<B_wujinBatSence>(g_WndMgr->getWnd("B_wujinBatSence"));
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->rootLayout->getChild("fubenName")->text(), "遗忘者试炼（1层）");
    EXPECT_NE(g_batTbMsgLY->getBatInfo(1), nullptr);
    EXPECT_TRUE(fight->rootLayout->getChild("heroPanle1")->visible());

    // Watched to its end panel, on game time (the fight waits on its animations alone),
    // then the result given the real time it takes to reach the server.
    ASSERT_TRUE(testsupport::runGameFrames(
        [&] {
            auto c = fight->rootLayout->getController("c1");
            return c && c->selectedIndex() == 1;
        },
        40000));
    ASSERT_TRUE(pump([this] { return sampleCount("request_shilianInfo", 1) + sampleCount("request_shilianInfo", 3) > 0; }));
    const size_t won = sampleCount("request_shilianInfo", 1), lost = sampleCount("request_shilianInfo", 3);
    EXPECT_EQ(won + lost, 1u);
    settle(100);
    EXPECT_EQ(sampleCount("request_shilianInfo", 1) + sampleCount("request_shilianInfo", 3), 1u);

    const size_t timeBefore = sampleCount("request_time", -1);
    ASSERT_TRUE(root->click("B_wujinBatSence/endPanle/btnCz1"));
    EXPECT_EQ(g_WndMgr->getTopWndID(), std::optional<std::string>("b_wjztSence"));
    ASSERT_TRUE(pump([&] { return sampleCount("request_time", -1) == timeBefore + 1; }));
}

}  // namespace
