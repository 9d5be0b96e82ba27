// The islands against the shipped sample server on its own thread: the hub's feature button
// opens them, the player occupies a spot, collects it and raids a holder; the raid fight
// plays headless on the stepped clock (animations completed by a recording screen bridge)
// and its result reaches the server. The island screen with the own spot is drawn to a PNG
// (the picture in docs/ comes from this test: ISLANDS_PNG=docs/islands.png runs it into that
// file).
#include <cstdlib>

#include "../app/control/batPk/PkEnv.h"
#include "SampleEnv.h"
#include "app/gData/tbMsg/daoyuMsg.h"
#include "app/views/b_fudiSence.h"
#include "app/views/panle/newGuideWnd.h"
#include "app/views/panle/newPayerRw.h"
#ifdef GAME_HAVE_DESKTOP
#include "platform/desktop/Desktop.h"
#endif

namespace {

class IslandRoad : public SampleLogin {};

}  // namespace

TEST_F(IslandRoad, OccupyCollectAndARaidFoughtToItsResult) {
    ASSERT_TRUE(loginToHub());
    pf::director().runFor(1, 0.1);
    if (g_newGuideWnd && g_newGuideWnd->rootLayout) g_newGuideWnd->closeWnd();
    auto bridge = std::make_shared<PkBridge>();
    bridge->attach();
    bridge->onOpen = [](const Value& dao, const Value& user) {
        g_batContorlPK->initGameMsg(dao, user, 1700000000);
    };
    setBatPkWndBridge(bridge);

    ASSERT_TRUE(root->click("MainScene/mainlist/item/btn13"));
    ASSERT_EQ(g_WndMgr->getTopWndID(), std::optional<std::string>("b_fudiSence"));
    // The new-player reward of the islands, when it shows, is closed first.
    if (g_newPayerRw && g_newPayerRw->panel()) g_newPayerRw->closeWnd();
    ASSERT_TRUE(pump([] { return g_daoyuMsg->getlingyuCfgID() == 13; }));
    auto w = std::dynamic_pointer_cast<b_fudiSence>(g_WndMgr->getWnd("b_fudiSence"));
    ASSERT_TRUE(w);

    // Occupy: slot 1 of the first tab.
    ASSERT_TRUE(root->click("b_fudiSence/btnQD"));
    ASSERT_TRUE(pump([] { return daoyuOwnSpot() == 19; }));
    ASSERT_TRUE(pump([&] { return w->rootLayout->getController("c2")->selectedIndex() == 2; }));
    EXPECT_EQ(w->rootLayout->getChild("myDaoTime")->text().rfind("占领中：1小时", 0), 0u);

#ifdef GAME_HAVE_DESKTOP
    const char* wanted = std::getenv("ISLANDS_PNG");
    ASSERT_TRUE(pf::desktop::capturePng(wanted ? wanted : (dir_ / "islands.png").string()));
#endif

    // Collect: the coins arrive and the spot starts again.
    ASSERT_TRUE(root->click("b_fudiSence/btnQD"));
    ASSERT_TRUE(pump([this] { return sampleCount("request_daoyuMsg", 4) == 1; }));
    ASSERT_TRUE(pump([] { return g_daoyuMsg->mathZLTime(Value(19)) < 60; }));

    // Raid the holder of slot 2 (spot 11).
    ASSERT_TRUE(root->click("b_fudiSence/item2"));
    ASSERT_EQ(w->rootLayout->getController("c2")->selectedIndex(), 0);
    ASSERT_TRUE(root->click("b_fudiSence/btnQD"));
    ASSERT_TRUE(pump([this] { return sampleCount("request_daoyuMsg", 5) > 0; }, 40000));
    settle(200);
    EXPECT_EQ(sampleCount("request_daoyuMsg", 9), 1u);
    EXPECT_EQ(sampleCount("request_daoyuMsg", 5), 1u);
    EXPECT_EQ(bridge->calls.front(), "openScreen 11 2002");
    EXPECT_EQ(g_batTbMsgPK->getFbRoleMsg().size(), 9u);
    Value result;
    for (const auto& m : sample->received("request_daoyuMsg"))
        if (m.record.get("nType").asInt(0) == 5) result = m.record;
    EXPECT_EQ(result.get("id"), Value(2002));
    // The stronger sample opponent wins: a loss, which carries no kind.
    EXPECT_EQ(g_batContorlPK->endStatus, 2);
    EXPECT_EQ(result.get("value").asInt(-1), 0);
    // The server's answer: today's loss against the holder shows on its slot.
    ASSERT_TRUE(pump([&] { return w->childCom("item2")->getController("c4")->selectedIndex() == 2; }));
}

TEST_F(IslandRoad, ARaidPlaysOnTheBattleScreenOverTheIslands) {
    ASSERT_TRUE(loginToHub());
    pf::director().runFor(1, 0.1);
    if (g_newGuideWnd && g_newGuideWnd->rootLayout) g_newGuideWnd->closeWnd();
    ASSERT_TRUE(root->click("MainScene/mainlist/item/btn13"));
    if (g_newPayerRw && g_newPayerRw->panel()) g_newPayerRw->closeWnd();
    ASSERT_TRUE(pump([] { return g_daoyuMsg->getlingyuCfgID() == 13; }));
    ASSERT_TRUE(root->click("b_fudiSence/item2"));
    ASSERT_TRUE(root->click("b_fudiSence/btnQD"));
    // The battle screen opens over the islands, which stay open beneath it.
    ASSERT_TRUE(pump([] { return g_WndMgr->getTopWndID() == std::optional<std::string>("B_batPKSence"); }));
    EXPECT_TRUE(g_WndMgr->getWnd("b_fudiSence"));
    for (int i = 0; i < 40000 && sampleCount("request_daoyuMsg", 5) == 0; ++i) pf::director().step(0.05);
    EXPECT_EQ(sampleCount("request_daoyuMsg", 5), 1u);
    EXPECT_TRUE(g_batContorlPK->sendMsg);
}
