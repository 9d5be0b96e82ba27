// A scripted login against the development server: the initial data reaches the stores,
// the hub's time answer starts the game clock, an error answer and a kick-off are survived,
// the keep-alive runs, and a final kick-off returns to the loading screen.
#include <fstream>
#include <sstream>

#include "CoreEnv.h"
#include "app/gData/tbMsg/mailMsg.h"

class LoginFlowTest : public CoreEnv {
  protected:
    void tick(int n) {
        for (int i = 0; i < 2 * n; ++i) pf::director().step(0.5);
    }
    // Network frames with the game clock standing still.
    bool settle(const std::function<bool()>& done) {
        pf::director().setTimeScale(0);
        const bool ok = pump(done);
        pf::director().setTimeScale(1);
        return ok;
    }
    bool tipShown(const std::string& text) const {
        for (const auto& t : tips)
            if (t.text == text) return true;
        return false;
    }
};

TEST_F(LoginFlowTest, AScenarioWithAnUnknownCodeNameIsRefused) {
    std::string err;
    EXPECT_FALSE(endpoint->loadScenario(
        R"({"rules": [{"message": "request_mail", "error": {"errorTiShi": "notise"}}]})", &err));
    EXPECT_NE(err.find("notise"), std::string::npos) << err;
}

TEST_F(LoginFlowTest, ScriptedLoginKeepsTheStoresAndTheClockRunning) {
    std::ifstream in(std::string(GAME_SOURCE_DIR) +
                     "/tests/app/serverContorl/core/login_scenario.json");
    std::stringstream json;
    json << in.rdbuf();
    std::string err;
    ASSERT_TRUE(endpoint->loadScenario(json.str(), &err)) << err;
    g_GameDataMgr.loginSucc = true;  // the login answer has come

    // Initial data, then the login's time request, whose answer enters the hub.
    bool inHub = false;
    g_svSendMsgControl->request_getInitMsg(0, 1001, [&](const std::vector<Value>&) {
        g_svSendMsgControl->request_time(
            [&](const std::vector<Value>&) {
                openWindow("MainScene");
                g_svSendMsgControl->request_time({}, 100);
                inHub = true;
            },
            101);
    });
    ASSERT_TRUE(settle([&] { return inHub && g_getCursvTime() == 1766836820; }));
    EXPECT_EQ(g_baseMsg->getResOfID(g_resCfgId.coin), Value(1000));
    EXPECT_EQ(g_baseMsg->getResOfID(g_resCfgId.vaLev), Value(3));
    EXPECT_EQ(g_baseMsg->getOther(otherDBMsgID.maxMap), Value(1));
    EXPECT_EQ(g_baseMsg->getTbInteger(tbIntegerKEy.tbBatHero).get(1), Value(90000002));
    EXPECT_EQ(curGVersion, Value(12));
    EXPECT_TRUE(tips.empty());  // initial resources come silently
    EXPECT_EQ(g_baseConTrol->onlineTime, 600);

    // An error answer and a kick-off of another login: play goes on.
    g_svSendMsgControl->request_getBagMsg(0);
    g_svSendMsgControl->request_cmdMsg("ping");
    ASSERT_TRUE(settle([&] { return tipShown("背包已满") && tipShown("账号在其他地方登录"); }));
    EXPECT_EQ(loadingScreens, 0);

    // The clock: the mail poll at tick 2, the keep-alive at tick 30 and its answer.
    tick(2);
    ASSERT_TRUE(settle([&] { return tipShown("有未读邮件"); }));
    EXPECT_EQ(g_mailMsg->getTbMailMsg(7).get("status"), Value(0));
    tick(28);
    ASSERT_TRUE(settle([&] { return g_getCursvTime() == 1766836900; }));
    const auto keepAlive = endpoint->received("request_time").back().record;
    EXPECT_EQ(keepAlive.get("nType"), Value(-30));
    EXPECT_EQ(keepAlive.get("nValue"), Value(12));
    tick(5);
    EXPECT_EQ(g_getCursvTime(), 1766836905);  // one clock, restarted by the answer

    // A pushed resource list, then a kick-off that ends play.
    g_svSendMsgControl->request_getResMsg(1);
    ASSERT_TRUE(settle([&] { return tipShown("获得200金币"); }));
    EXPECT_EQ(g_baseMsg->getResOfID(g_resCfgId.coin), Value(1200));
    // Codes the scenario gives by the client's names.
    g_svSendMsgControl->request_msgString(98);
    g_svSendMsgControl->request_msgString(97);
    ASSERT_TRUE(settle([&] { return tipShown("领取成功") && !notices.empty(); }));
    EXPECT_EQ(notices.back(), "稍后再来");
    g_svSendMsgControl->request_msgString(99);
    ASSERT_TRUE(settle([&] { return loadingScreens == 1; }));
    EXPECT_FALSE(g_GameDataMgr.loginSucc);
    EXPECT_FALSE(WebSocket->bConnectSucc);
}
