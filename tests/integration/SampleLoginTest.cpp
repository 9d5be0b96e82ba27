// The shipped sample scenario, served by a development server on its own thread: the
// client's automatic visitor login reaches the hub and keeps the clock with the time
// answers.
#include <fstream>
#include <sstream>

#include "SampleEnv.h"
#include "app/control/baseConTrol.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/mailMsg.h"
#include "app/gData/tbMsg/newGuideMsg.h"
#include "app/gData/tbMsg/roleTuJianMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/views/panle/A_story.h"
#include "app/views/panle/b_talk.h"
#include "app/views/panle/newGuideWnd.h"
#ifdef GAME_HAVE_DESKTOP
#include "PngSize.h"
#include "platform/desktop/Desktop.h"
#endif

TEST_F(SampleLogin, AutomaticVisitorLoginEntersTheHubAndKeepsTheClock) {
    setLoginAutoLogin(true);
    screen = std::make_shared<loadScene>();
    screen->openWnd(root, false);
    ASSERT_TRUE(pump(
        [] {
            return g_WndMgr && g_WndMgr->getTopWndID() == std::optional<std::string>("MainScene");
        },
        6000));
    EXPECT_TRUE(g_GameDataMgr.loginSucc);
    EXPECT_EQ(g_GameDataMgr.userid.asInt(), 1001);
    // Every initial request was answered without an error of the decoder.
    for (const auto& m : sample->received()) EXPECT_FALSE(m.record.isNil()) << m.name;
    EXPECT_EQ(sample->connections().size(), 1u);
    EXPECT_EQ(sample->connections()[0].uid, "0");
    // The sample mail carries every field of the mail record, so none is dropped on encoding.
    ASSERT_TRUE(g_mailMsg);
    const Value mail = g_mailMsg->getTbMailMsg(1);
    EXPECT_EQ(mail.get("cfgID").asInt(), 1);
    EXPECT_EQ(mail.get("nTime").asInt(), 1766750400);
    EXPECT_EQ(mail.get("goodsID").asInt(), 11000001);
    EXPECT_EQ(mail.get({"goodsMsg", 2}).asInt(), 50);
    EXPECT_EQ(mail.get("status").asInt(-1), 0);
    // The sample heroes, their equipment and the collection, from the initial answers; the
    // numbers the pipeline tests pin that depend on these alone.
    ASSERT_TRUE(g_heroMsg && g_zbMsg && g_TujianMsg);
    EXPECT_EQ(g_heroMsg->getheroInfoTbMsg(90000001).get("tbEquInfo").len(), 6);
    EXPECT_TRUE(g_heroMsg->isJIhuo(90000003));
    EXPECT_EQ(g_zbMsg->getEuqTbMsg(101).get("jdValue").asInt(), 14);
    EXPECT_FALSE(g_bagMsg->getBagEuqTbMsg().get(203).isNil());
    EXPECT_TRUE(g_bagMsg->getBagEuqTbMsg().get(101).isNil());
    EXPECT_DOUBLE_EQ(g_heroMsg->getAttValue(90000001, 201), 2);
    EXPECT_DOUBLE_EQ(g_heroMsg->getAttValue(90000001, 1), 86);
    // Five set pieces of the six open rows: floor(5 x 1000 / (6 x 6)) / 100.
    EXPECT_DOUBLE_EQ(g_TujianMsg->mathEquTaoPro(), 1.38);

    // The clock runs on the hub; the keep-alive asks for the time within 30 seconds.
    ASSERT_TRUE(pump([this] { return sampleCount("request_time", 100) == 1; }));
    // The answer to the hub's time request starts the one-second clock: wait for a tick
    // before running the game clock ahead.
    ASSERT_TRUE(g_baseConTrol);
    const double online = g_baseConTrol->onlineTime;
    ASSERT_TRUE(pump([&] { return g_baseConTrol->onlineTime > online; }, 4000));
    const double before = g_getCursvTime();
    const size_t timeRequests = sample->received("request_time").size();
    // Checked before the keep-alive's answer sets the clock to the sample server's time.
    pf::director().runFor(25, 0.1);
    EXPECT_GE(g_getCursvTime() - before, 25);
    pf::director().runFor(6, 0.1);
    EXPECT_TRUE(pump([&] { return sample->received("request_time").size() > timeRequests; }));
    EXPECT_TRUE(WebSocket->bConnectSucc);
    setLoginAutoLogin(false);
}

// A new account is led through the first tutorial group on the hub by touches alone, and
// every step that saves reaches the server.
TEST_F(SampleLogin, NewAccountIsLedThroughTheFirstTutorialGroup) {
    setLoginAutoLogin(true);
    screen = std::make_shared<loadScene>();
    screen->openWnd(root, false);
    ASSERT_TRUE(pump(
        [] {
            return g_WndMgr && g_WndMgr->getTopWndID() == std::optional<std::string>("MainScene");
        },
        6000));
    setLoginAutoLogin(false);
    ASSERT_TRUE(g_newGuideWnd && g_newGuideWnd->tbMsg);
    EXPECT_EQ(g_newGuideWnd->tbMsg->GuideID, 101);
    pf::director().runFor(0.6, 0.05);
    ASSERT_TRUE(g_newGuideWnd->touch.lock() && g_newGuideWnd->touch.lock()->visible());

    ASSERT_TRUE(root->click("MainScene/btnHD"));  // the activity panel opens
    ASSERT_TRUE(g_newGuideWnd->tbMsg);
    EXPECT_EQ(g_newGuideWnd->tbMsg->GuideID, 102);
    ASSERT_TRUE(root->click("ComponentHuoDongDec/btnClosd"));
    ASSERT_TRUE(g_b_talk->rootLayout);  // the bubble of 103
    EXPECT_FALSE(g_newGuideWnd->rootLayout);
    ASSERT_TRUE(root->click("b_talk/touchBg"));
    ASSERT_TRUE(g_newGuideWnd->tbMsg);
    EXPECT_EQ(g_newGuideWnd->tbMsg->GuideID, 104);
    // The panel goes with the step it passes, so the click cannot report who took it.
    root->click("new_guide/guide_talkPanle");
    ASSERT_TRUE(g_A_story->rootLayout);  // the closing card
    EXPECT_FALSE(g_newGuideWnd->rootLayout);
    EXPECT_EQ(g_newGuideMsg->getTbGuide(1), Value(1));
    ASSERT_TRUE(root->click("b_story/touchBg"));
    EXPECT_FALSE(g_A_story->rootLayout);
    EXPECT_TRUE(g_WndMgr->mainBtn->visible());
    EXPECT_TRUE(pump([this] { return sampleCount("request_newGuide", 100) == 1; }));
    EXPECT_GE(sampleCount("request_newGuide", 1), 1u);
    // The save of group 1 is sent last; it may reach the server after the reward request.
    EXPECT_TRUE(pump([this] {
        const auto got = sample->received("request_newGuide");
        return !got.empty() && got.back().record.get("id").asInt() == 1;
    }));
}

#ifdef GAME_HAVE_DESKTOP
// Scripts and CI capture the login screen offscreen, with no display.
TEST_F(SampleLogin, TheLoginScreenCapturesOffscreenAtTheDesignSize) {
    auto capture = [](const std::string& path) {
        EXPECT_TRUE(pf::desktop::capturePng(path));
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    const std::string empty = capture(dir_.string() + "/empty.png");
    openLogin();
    const std::string bytes = capture(dir_.string() + "/login.png");
    EXPECT_EQ(pngSize(bytes), std::make_pair(710u, 1440u));
    EXPECT_NE(bytes, empty);  // the screen drew something
}

TEST_F(SampleLogin, TheLoginScreensLabelsSitOnTheirPlacesAtTheDesignSize) {
    pf::native().registerFunction("API_CheckWechatInstall",
                                  [](const pf::NativeArgs&) { return Value(true); });
    openLogin();
    ASSERT_TRUE(root->shownAt("loadingSence/buttonQQ"));
    pf::desktop::Offscreen off;
    if (!off.ok()) GTEST_SKIP() << off.error();
    off.render();
    auto bright = [&](int x, int y) {
        const auto c = off.pixelAtDesign(x, y);
        return c.r > 180 && c.g > 180 && c.b > 180;
    };
    // The health notice keeps to its two lines, clear of the progress bar below it.
    int inkAbove = 0, inkBand = 0;
    for (int y = 1165; y < 1240; ++y)
        for (int x = 15; x < 695; ++x) inkAbove += bright(x, y);
    for (int y = 1240; y < 1275; ++y)
        for (int x = 0; x < 710; ++x) inkBand += bright(x, y);
    EXPECT_GT(inkAbove, 500);
    EXPECT_EQ(inkBand, 0);
    // "QQ登录" is drawn on its button (365, 1090, 240 x 70), about its centre.
    int x0 = 9999, x1 = -1, y0 = 9999, y1 = -1;
    for (int y = 1075; y < 1165; ++y)
        for (int x = 350; x < 620; ++x)
            if (bright(x, y))
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
    ASSERT_LE(x0, x1);
    EXPECT_GE(x0, 365);
    EXPECT_LT(x1, 605);
    EXPECT_GE(y0, 1090);
    EXPECT_LT(y1, 1160);
    EXPECT_NEAR((x0 + x1) / 2.0, 485, 15);
    EXPECT_NEAR((y0 + y1) / 2.0, 1125, 10);
}
#endif
