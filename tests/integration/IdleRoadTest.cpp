// The idle road on the sample server, by taps: the second account logs in with two hours of
// idle time and the hub offers the offline reward; collecting it brings the equipment that
// idle play dropped; the fourth bottom tab opens the idle battle with the placed pets, whose
// waves march and die headless on the stepped engine clock.
#include <algorithm>

#include "SampleEnv.h"
#include "app/control/batGJ/batContorlGJ.h"
#include "app/control/batGJ/batTbMsgGJ.h"
#include "app/gData/tbMsg/fubenFZMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/views/B_mapFuben3.h"
#include "platform/engine/Director.h"

namespace {

class IdleRoad : public SampleLogin {
  protected:
    std::string scenarioFile() const override { return "rich.json"; }
};

TEST_F(IdleRoad, OfflineRewardThenTheIdleBattleFromTheFourthTab) {
    ASSERT_TRUE(loginToHub());
    settle(60);
    auto off = g_GameDataMgr.rootObj->find("ComponentGjOff");
    ASSERT_TRUE(off && off->isShown()) << "two hours away: the offline panel on the hub";
    auto com = off->asCom();
    EXPECT_EQ(com->getChild("textTime")->text(), "已挂机：2小时0分0秒");
    EXPECT_EQ(com->getChild("textType")->text(), "当前模式：简单");
    EXPECT_EQ(com->getChild("textKillNum")->text(), "已击杀怪物：9600");
    ASSERT_TRUE(testsupport::tapIn(com, "btnGet"));
    EXPECT_FALSE(off->isShown());
    ASSERT_TRUE(pump([] { return g_zbMsg && g_zbMsg->getEuqTbMsg(Value(9101)).isTable(); }))
        << "the equipment dropped in idle play arrives";
    EXPECT_NE(std::find(tips.begin(), tips.end(), "掉落装备x1件"), tips.end());
    EXPECT_LT(g_fubenFZMsg->getOffTime(), 3600);

    ASSERT_TRUE(tapTab(4));
    ASSERT_TRUE(pump([] { return g_WndMgr->getTopWndID() == std::optional<std::string>("B_mapFuben3"); }));
    auto wnd = std::dynamic_pointer_cast<B_mapFuben3>(g_WndMgr->getWnd("B_mapFuben3"));
    ASSERT_TRUE(wnd);
    auto page = [&](const std::string& card) {
        return wnd->rootLayout->getChildByPath(card)->asCom()->getController("c1")->selectedIndex();
    };
    EXPECT_EQ(page("petItem1"), 0);
    EXPECT_EQ(page("petItem2"), 0);
    EXPECT_EQ(page("petItem3"), 1);
    ASSERT_TRUE(g_batTbMsgGJ->getBatInfo(11) && g_batTbMsgGJ->getBatInfo(12));
    EXPECT_EQ(wnd->itemPool().size(), 20u);

    // Headless on the stepped clock: the waves march down and the pets kill them.
    const double y0 = wnd->itemPool().front().item->y();
    for (int i = 0; i < 20 * 40; ++i) pf::director().step(batContorlGJ::kTick);
    EXPECT_GT(g_batTbMsgGJ->getCountTime(), 39.9);
    const auto kills = g_batTbMsgGJ->getFbBatDPSMsg(11).value_or(0) + g_batTbMsgGJ->getFbBatDPSMsg(12).value_or(0);
    EXPECT_GT(kills, 0) << "the placed pets kill";
    EXPECT_NE(wnd->itemPool().front().item->y(), y0) << "the field marches";
    EXPECT_EQ(g_batContorlGJ->curEnemyTeam, 3) << "the first wave at once, then one every 15 s";
}

}  // namespace
