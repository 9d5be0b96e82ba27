// The one-second game clock on the stepped clock: keep-alive every 30 ticks, the new-player
// request and the mail poll at their ticks, one clock however often it is started.
#include "CoreEnv.h"

class GameClockTest : public CoreEnv {
  protected:
    void SetUp() override {
        CoreEnv::SetUp();
        if (HasFatalFailure()) return;
        // Connected before the clock runs, so that every request reaches the endpoint.
        g_svSendMsgControl->request_time({}, 100);
        ASSERT_TRUE(pump([&] { return receivedCount("request_time") == 1; }));
        endpoint->clear();
    }

    // Ticks of the game clock, on frames of half a second.
    void tick(int n) {
        for (int i = 0; i < 2 * n; ++i) pf::director().step(0.5);
    }
    // What reached the endpoint: messages of the name (and nType). Frames of one connection
    // arrive in order, so once a marker sent now has arrived, everything sent before it has.
    size_t sent(const std::string& name, std::optional<int> nType = std::nullopt) {
        const int marker = ++markers;
        g_svSendMsgControl->request_getResMsg(marker);
        pf::director().setTimeScale(0);  // the game clock stands still meanwhile
        EXPECT_TRUE(pump([&] {
            for (const auto& m : endpoint->received("request_getResMsg"))
                if (m.record.get("nType") == Value(marker)) return true;
            return false;
        }));
        pf::director().setTimeScale(1);
        size_t n = 0;
        for (const auto& m : endpoint->received(name))
            if (!nType || m.record.get("nType") == Value(*nType)) ++n;
        return n;
    }
    int markers = 0;
    void timeAnswer() {
        deliver("response_time", Value::object({{"status", 1}, {"nValue", 5000}, {"gVersion", 9}}));
    }
};

TEST_F(GameClockTest, NoClockBeforeTheHubExists) {
    timeAnswer();
    tick(40);
    EXPECT_EQ(sent("request_time"), 0u);
    EXPECT_EQ(g_getCursvTime(), 5000);
}

TEST_F(GameClockTest, KeepAliveAndTimedRequests) {
    openWindow("MainScene");
    g_baseConTrol->setBaseMsg(g_resCfgId.vaLev, 3);
    g_baseMsg->setOtherByID(otherDBMsgID.onlineTime, 50);
    timeAnswer();
    tick(29);
    EXPECT_EQ(sent("request_time"), 0u);
    EXPECT_EQ(sent("request_msgString", 2001), 1u);  // tick 1
    EXPECT_EQ(sent("request_mail", 10), 1u);         // tick 2
    tick(1);
    EXPECT_EQ(sent("request_time", -30), 1u);
    EXPECT_EQ(endpoint->received("request_time").back().record.get("nValue"), Value(9));
    EXPECT_EQ(g_getCursvTime(), 5030);
    EXPECT_EQ(g_baseConTrol->onlineTime, 80);
    tick(1);
    EXPECT_EQ(sent("request_msgString", 2001), 2u);  // tick 31

    // Once the new-player counter is non-zero no further such request goes.
    recordMethod(ports::g_taskConTrol.getAchivementFinishNum, "g_taskConTrol.getAchivementFinishNum", 1);
    tick(300);
    EXPECT_EQ(sent("request_msgString", 2001), 2u);
    EXPECT_EQ(sent("request_time", -30), 11u);
    EXPECT_EQ(sent("request_mail", 10), 1u);
}

TEST_F(GameClockTest, RestartsNeverDoubleTheClock) {
    openWindow("MainScene");
    g_baseMsg->setOtherByID(otherDBMsgID.onlineTime, 50);
    timeAnswer();
    tick(10);
    EXPECT_EQ(g_baseConTrol->onlineTime, 60);
    g_WndMgr->openWnd("MainScene");  // the hub opened again
    timeAnswer();
    EXPECT_EQ(g_baseConTrol->onlineTime, 50);  // taken again from the stored value
    tick(20);
    EXPECT_EQ(sent("request_time", -30), 1u);  // the count carries on across the restart
    EXPECT_EQ(g_getCursvTime(), 5020);
    EXPECT_EQ(g_baseConTrol->aseTimeAll, 30);
}

TEST_F(GameClockTest, MailPollWaitsForLevelThreeAndAPauseRestartsTheKeepAliveCount) {
    openWindow("MainScene");
    timeAnswer();
    tick(10);
    EXPECT_EQ(sent("request_mail"), 0u);  // level 1 at tick 2
    g_baseConTrol->aseTime = 0;           // the app was paused
    tick(29);
    EXPECT_EQ(sent("request_time", -30), 0u);
    tick(1);
    EXPECT_EQ(sent("request_time", -30), 1u);  // 30 ticks after the pause
    g_baseConTrol->setBaseMsg(g_resCfgId.vaLev, 3);
    tick(259);
    EXPECT_EQ(sent("request_mail", 10), 0u);
    tick(1);
    EXPECT_EQ(sent("request_mail", 10), 1u);  // tick 300
    tick(300);
    EXPECT_EQ(sent("request_mail", 10), 1u);
}
