// A tower trial floor fight against the shipped sample server, from the hub's feature list
// by taps: the lobby fetches and shows floor 1, its start opens the fight (built and run
// headless by a recording screen bridge on the stepped clock), the result reaches the
// server once and its answer refreshes the lobby beneath.
#include "SampleEnv.h"

#include "../app/control/batLY/LYEnv.h"
#include "app/common/shellHooks.h"
#include "app/control/baseConTrol.h"
#include "app/views/b_wjztSence.h"
#include "public/define/define.h"

namespace {

class TrialFight : public SampleLogin {};

}  // namespace

TEST_F(TrialFight, AFloorFightFromTheLobbysStartToTheServersAnswer) {
    ASSERT_TRUE(loginToHub());
    ASSERT_TRUE(skipTutorial());
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(70));
    shellHooks().getRoleLev = [] { return std::pair<int64_t, bool>{70, false}; };
    auto bridge = std::make_shared<LYBridge>();
    bridge->attach();
    bridge->onOpen = [] {
        g_batTbMsgLY->cleanBatInfo();
        g_batContorlLY->initHeroMsg();
        g_batContorlLY->initEnemyMsg();
        g_batContorlLY->initGameMsg(1700000000);
    };
    setBatLYWndBridge(bridge);
    ASSERT_TRUE(tapIn("MainScene", "mainlist/item/btn15"));
    ASSERT_TRUE(pump([] {
        auto w = g_WndMgr->getWnd("b_wjztSence");
        return w && w->rootLayout && w->rootLayout->visible();
    }));
    EXPECT_EQ(sampleCount("request_shilianInfo", 0), 1u);
    auto lobby = std::dynamic_pointer_cast<b_wjztSence>(g_WndMgr->getWnd("b_wjztSence"));
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(tapIn("b_wjztSence", "btnTz"));
    ASSERT_EQ(bridge->calls.front(), "openScreen");
    // The sample line-up against floor 1's five enemies.
    EXPECT_EQ(g_batTbMsgLY->getFbRoleMsg().count(1003), 1u);
    // The fight waits on its animations alone: played out on game time, then the result
    // is given the real time it takes to reach the server.
    ASSERT_TRUE(testsupport::runGameFrames([] { return g_batContorlLY->sendMsg; }, 40000));
    ASSERT_TRUE(pump([this] { return sampleCount("request_shilianInfo", 1) + sampleCount("request_shilianInfo", 3) > 0; },
                     40000));
    settle(200);
    const size_t won = sampleCount("request_shilianInfo", 1), lost = sampleCount("request_shilianInfo", 3);
    EXPECT_EQ(won + lost, 1u);
    Value result;
    for (const auto& m : sample->received("request_shilianInfo"))
        if (m.record.get("nType").asInt(0) != 0) result = m.record;
    EXPECT_EQ(result.get("id"), Value(1));
    EXPECT_EQ(result.get("value").asInt(0), *g_batContorlLY->batTrun + batCheckOffset());
    // The answer: a win moves the lobby to floor 2, a loss keeps floor 1.
    const std::string floor = won ? "上古炼狱（2层）" : "上古炼狱（1层）";
    ASSERT_TRUE(pump([&] { return lobby->rootLayout->getChildByPath("textTitle") && lobby->rootLayout->getChildByPath("textTitle")->text() == floor; }));
    EXPECT_EQ(g_shilianMsg->getInfoCeng(), won ? 2 : 1);
}
