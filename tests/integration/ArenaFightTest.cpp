// An arena fight against the shipped sample server: the challenge's answer builds both
// teams, the fight runs headless on the stepped clock (animations completed by a recording
// screen bridge) and its result reaches the server once.
#include "SampleEnv.h"

#include "../app/control/batPk/PkEnv.h"
#include "app/gData/tbMsg/jjcMsg.h"
#include "app/serverContorl/svSendMsgControl.h"

namespace {

class ArenaFight : public SampleLogin {};
// The hub shows its arena button from level 20: the second sample account (level 35).
class ArenaRoad : public SampleLogin {
  protected:
    std::string scenarioFile() const override { return "rich.json"; }
};

}  // namespace

TEST_F(ArenaFight, AChallengeOnTheSampleServerIsFoughtAndReportedOnce) {
    ASSERT_TRUE(loginToHub());
    auto bridge = std::make_shared<PkBridge>();
    bridge->attach();
    bridge->onOpen = [](const Value& dao, const Value& user) {
        g_batContorlPK->initGameMsg(dao, user, 1700000000);
    };
    setBatPkWndBridge(bridge);
    g_svSendMsgControl->request_jjcInfo(Value(4), Value(2002));
    ASSERT_TRUE(pump([&] { return sampleCount("request_jjcInfo", 8) > 0; }, 40000));
    settle(200);
    EXPECT_EQ(sampleCount("request_jjcInfo", 8), 1u);
    EXPECT_EQ(sampleCount("request_jjcInfo", 15), 0u);
    // Both teams came from the answer; the sample opponent is the stronger.
    EXPECT_EQ(g_batTbMsgPK->getFbRoleMsg().size(), 9u);
    EXPECT_EQ(g_batContorlPK->endStatus, 2);
    Value result;
    for (const auto& m : sample->received("request_jjcInfo"))
        if (m.record.get("nType").asInt(0) == 8) result = m.record;
    EXPECT_EQ(result.get("id"), Value(2002));
    EXPECT_EQ(result.get("value").asInt(0), 0);
    const int64_t round = result.get({Value("tbClientMsg"), Value(1)}).asInt(0) - kBatCheckOffset;
    EXPECT_GE(round, 1);
    EXPECT_LE(round, 3);
    EXPECT_EQ(bridge->calls.front(), "openScreen nil 2002");
}

// The arena by taps on the sample server: the hub's arena button (tag 20) opens it, an
// opponent's tile opens the detail, its challenge button starts the fight on the PvP battle
// screen, which plays headless to its end panel, and the result reaches the server once.
TEST_F(ArenaRoad, TheHubsArenaButtonLeadsToAChallengeFoughtToItsEndPanel) {
    setBatPkSeedClock([] { return int64_t{1700000000}; });
    ASSERT_TRUE(loginToHub());
    ASSERT_TRUE(closeOfflinePanel());
    auto top = [](const char* id) { return g_WndMgr->getTopWndID() == std::optional<std::string>(id); };
    ASSERT_TRUE(tapIn("MainScene", "btnJJC"));
    ASSERT_TRUE(pump([&] { return top("b_jjc") && g_jjcMsg && g_jjcMsg->getjjcMsg().get("startTime").isNumber(); }));
    settle(60);
    ASSERT_TRUE(tapIn("b_jjc", "zyPanle1/headItemPlayer1"));
    auto arena = g_WndMgr->getWnd("b_jjc");
    ASSERT_TRUE(pump([&] { return arena->rootLayout->getController("c5")->selectedIndex() == 1; }));
    ASSERT_TRUE(tapIn("b_jjc", "playerDec/btnTz"));
    ASSERT_TRUE(pump([&] { return top("B_batPKSence"); }));
    EXPECT_EQ(sampleCount("request_jjcInfo", 4), 1u);
    auto pk = g_WndMgr->getWnd("B_batPKSence");
    ASSERT_TRUE(pump([] { return g_batContorlPK->sendMsg; }, 200000));
    ASSERT_TRUE(pump([&] { return pk->rootLayout->getController("c1")->selectedIndex() == 1; }, 4000));
    ASSERT_TRUE(pump([&] { return sampleCount("request_jjcInfo", 8) > 0; }));
    settle(60);
    EXPECT_EQ(sampleCount("request_jjcInfo", 8), 1u);
    // Leaving shows the arena again, redrawn by the result's answer.
    ASSERT_TRUE(tapIn("B_batPKSence", "closeBtnD"));
    EXPECT_TRUE(top("b_jjc"));
}
