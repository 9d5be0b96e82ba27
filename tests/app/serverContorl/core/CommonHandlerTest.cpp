// Server errors, server time (keep-alive answers, new version, frozen account) and kick-off.
#include "CoreEnv.h"
#include "app/common/g_gChinaStr.h"

// Feeds hand-built records to the handlers the connection holds for response_error, response_time
// and nty_kickoff, and checks the effects the fixture records: tips, notices, dialogs, loading
// screens and port calls. The error and kick-off tests run tables of cases and clear the recorders
// they compare before each delivery. The time test is one sequence instead: each step builds on
// the clock, version and stored callback left by the step before it, so its steps cannot be
// reordered.
class CommonHandlerTest : public CoreEnv {};

TEST_F(CommonHandlerTest, ErrorNoticeBranches) {
    // The defaults describe an answer the player does not notice, so a row names only what
    // differs. A row without tips or notices still asserts that none appear, as for -101 on
    // Windows.
    struct Case {
        const char* what = "";
        Value record = {};
        int platform = kTargetWindows;
        bool loadingShown = false;
        bool hubOpen = false;
        std::vector<RecordedTip> tips = {};
        std::vector<std::string> notices = {};
        int loadingScreens = 0;
        int unlocks = 0;
    };
    // Read from the same table as the handler's text, so the row for 101 proves that the table's
    // text replaces the record's szerror "e".
    const std::string text101 = *g_serverText.get(101);
    auto err = [](std::initializer_list<std::pair<Value, Value>> f) { return Value::object(f); };
    const Case cases[] = {
        {.what = "no player on this server",
         .record = err({{"errorTiShi", 10000}, {"status", -1}, {"szerror", "x"}}),
         .loadingScreens = 1},
        {.what = "no player, loading screen up",
         .record = err({{"errorTiShi", 10000}}),
         .loadingShown = true},
        {.what = "level up, hub closed",
         .record = err({{"errorTiShi", -1}, {"szerror", "升级了"}, {"errorTiShiNumber", "100"}}),
         .tips = {{"升级了", 2}}},
        {.what = "level up, hub open",
         .record = err({{"errorTiShi", -1}, {"szerror", "升级了"}, {"errorTiShiNumber", "100"}}),
         .hubOpen = true,
         .tips = {{"升级了", 2}},
         .unlocks = 1},
        {.what = "other -1 sub-code",
         .record = err({{"errorTiShi", -1}, {"szerror", "a"}, {"errorTiShiNumber", "7"}}),
         .hubOpen = true,
         .tips = {{"a", 2}}},
        {.what = "self-closing notice",
         .record = err({{"errorTiShi", -2}, {"szerror", "稍后再试"}, {"status", -1}}),
         .notices = {"稍后再试"}},
        {.what = "-101 on Windows",
         .record = err({{"errorTiShi", -101}, {"status", -1}, {"szerror", "e"}})},
        {.what = "-101 on a phone",
         .record = err({{"errorTiShi", -101}, {"status", -1}, {"szerror", "e"}}),
         .platform = kTargetAndroid,
         .tips = {{"e", 1}}},
        {.what = "server text",
         .record = err({{"errorTiShi", 101}, {"status", -1}, {"szerror", "e"}}),
         .tips = {{text101, 1}}},
        {.what = "unknown kind, status 0",
         .record = err({{"errorTiShi", 99999}, {"status", 0}, {"szerror", "e"}})},
        {.what = "unknown kind, status -1",
         .record = err({{"errorTiShi", 99999}, {"status", -1}, {"szerror", "e"}}),
         .tips = {{"e", 1}}},
        {.what = "plain error",
         .record = err({{"status", -1}, {"szerror", "背包已满"}}),
         .tips = {{"背包已满", 1}}},
        {.what = "plain answer", .record = err({{"status", 1}, {"szerror", "ok"}})},
    };
    recordMethod(ports::MainScene.showClockBtnAll, "MainScene.showClockBtnAll");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_Cfg.Platform = c.platform;
        // The same 10000 record gives one loading screen when this is false and none when it is
        // true.
        loadingShown = c.loadingShown;
        if (c.hubOpen && !g_WndMgr->getWnd("MainScene")) openWindow("MainScene");
        // A fresh manager drops the windows of earlier rows, so a row with the hub closed does not
        // depend on its place in the table.
        if (!c.hubOpen) g_WndMgr = std::make_unique<WndMgr>();
        tips.clear();
        notices.clear();
        calls.clear();
        loadingScreens = 0;
        deliver("response_error", c.record);
        EXPECT_EQ(tips, c.tips);
        EXPECT_EQ(notices, c.notices);
        EXPECT_EQ(loadingScreens, c.loadingScreens);
        EXPECT_EQ(callCount("MainScene.showClockBtnAll"), c.unlocks);
        // The loop does not clear callArgs, so its last entry is read only for a row that expects
        // a call.
        if (c.unlocks) {
            EXPECT_EQ(callArgs.back(), std::vector<Value>{Value(true)});
        }
    }
}

TEST_F(CommonHandlerTest, AServerFaultUploadsTheLogOncePerText) {
    g_Cfg.Platform = kTargetAndroid;
    // The setting names the log and the next line creates it under LogFiles, so there is something
    // to upload when the fault arrives.
    pf::settings().setString("curLogFile", "game.log");
    ASSERT_TRUE(pf::writeFile(pf::fileUtils().writablePath() + "LogFiles/game.log", "log text"));
    const auto uploads = root / "uploads";
    auto uploaded = [&] {
        return std::distance(std::filesystem::directory_iterator(uploads),
                             std::filesystem::directory_iterator{});
    };
    // Kept to show at the end that handling the faults leaves the debug setting as it was.
    const Value debugBefore = g_Cfg.Debug;
    auto fault = [](const char* text) {
        return Value::object({{"errorTiShi", -100}, {"status", -1}, {"szerror", text}});
    };

    deliver("response_error", fault("数据库错误"));
    // The upload travels to the development server over later frames. It has to arrive before the
    // folder is emptied, or a late first upload would be counted as a repeat.
    ASSERT_TRUE(pump([&] { return uploaded() == 1; }));
    std::filesystem::remove_all(uploads);
    // The iterator in uploaded() throws on a missing folder, so the folder is made again at once.
    std::filesystem::create_directories(uploads);
    deliver("response_error", fault("数据库错误"));
    // The condition is never true, so this runs its 100 steps and gives an unwanted upload time to
    // show up.
    pump([] { return false; }, 100);
    EXPECT_EQ(uploaded(), 0);  // the same text is not uploaded again
    deliver("response_error", fault("超时"));
    EXPECT_TRUE(pump([&] { return uploaded() == 1; }));
    EXPECT_EQ(gCurszerror, "超时");
    EXPECT_TRUE(tips.empty() && notices.empty());  // the player sees nothing
    EXPECT_EQ(g_Cfg.Debug, debugBefore);
}

TEST_F(CommonHandlerTest, TimeAnswers) {
    std::vector<Value> loginGoesOn;
    auto waitForTime = [&] {
        g_svSendMsgControl->request_time(
            [&](const std::vector<Value>& v) { loginGoesOn.push_back(v.at(0)); }, 101);
    };
    waitForTime();
    // Status -1 still sets the clock to 1000 but leaves the login's callback waiting.
    deliver("response_time", Value::object({{"status", -1}, {"nValue", 1000}}));
    EXPECT_EQ(g_getCursvTime(), 1000);
    EXPECT_TRUE(loginGoesOn.empty());

    // The login's answer: clock and version kept, the login goes on, no game clock yet.
    deliver("response_time",
            Value::object({{"status", 1}, {"nValue", 2000}, {"gVersion", 7}, {"playerStatus", 0}}));
    EXPECT_EQ(g_getCursvTime(), 2000);
    EXPECT_EQ(curGVersion, Value(7));
    // The callback stored before the status -1 answer runs only now, and its first argument is the
    // answer's playerStatus, 0.
    EXPECT_EQ(loginGoesOn, std::vector<Value>{Value(0)});
    // This also moves the clock to 2100, the value the later refused answers must leave in place.
    deliver("response_time", Value::object({{"status", 1}, {"nValue", 2100}}));
    EXPECT_EQ(curGVersion, Value(7));  // an answer without a version keeps the last one

    // A frozen account: the dialog, no clock change, the login's callback stays.
    waitForTime();
    // The status 1 answer used up the first callback, so a second was stored; without it the check
    // that the callback stays would find nothing.
    deliver(
        "response_time",
        Value::object(
            {{"status", 1}, {"nValue", 9999}, {"playerStatus", -1}, {"szerror", "账号已冻结"}}));
    EXPECT_EQ(dialogs, std::vector<std::string>{"账号已冻结"});
    EXPECT_EQ(g_getCursvTime(), 2100);
    EXPECT_TRUE(getResponseTagFunc(svTag::time));
    // The dialog alone does not leave the game; the loading screen comes with the confirmation,
    // taking the count from 0 to 1.
    EXPECT_EQ(loadingScreens, 0);
    confirm();
    EXPECT_EQ(loadingScreens, 1);

    // A newer version: every such answer asks again; confirming returns to loading.
    dialogs.clear();
    deliver("response_time", Value::object({{"status", -30}}));
    deliver("response_time", Value::object({{"status", -30}}));
    EXPECT_EQ(dialogs, (std::vector<std::string>{"有新版本，请重启游戏", "有新版本，请重启游戏"}));
    confirm();
    // The count is not reset after the frozen account, so 2 is that return plus one for this
    // confirmation, although two dialogs were asked for.
    EXPECT_EQ(loadingScreens, 2);
    // A status outside the handled ones is ignored: nValue 1 does not replace 2100.
    deliver("response_time", Value::object({{"status", 5}, {"nValue", 1}}));
    EXPECT_EQ(g_getCursvTime(), 2100);
}

TEST_F(CommonHandlerTest, KickOffBeforeAndAfterTheLogin) {
    // Before the login the server's desc is shown whatever the errortype, so 5 gives a tip there
    // and a return to loading after it. Once logged in, 1 has its own text and the unknown 999
    // falls back to desc.
    struct Case {
        bool loggedIn;
        int errortype;
        std::vector<RecordedTip> tips;
        int loadingScreens;
    } cases[] = {
        {false, 5, {{"服务器维护", 2}}, 0},
        {false, 1, {{"服务器维护", 2}}, 0},
        {true, 999, {{"服务器维护", 2}}, 0},
        {true, 1, {{"账号在其他地方登录", 2}}, 0},
        {true, 5, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errortype);
        // Set for each row, because a kick-off that returns to loading clears it.
        g_GameDataMgr.loginSucc = c.loggedIn;
        tips.clear();
        loadingScreens = 0;
        deliver("nty_kickoff", Value::object({{"errortype", c.errortype}, {"desc", "服务器维护"}}));
        EXPECT_EQ(tips, c.tips);
        EXPECT_EQ(loadingScreens, c.loadingScreens);
        EXPECT_TRUE(dialogs.empty());
        // After the return the session counts as not logged in until the next login.
        if (c.loadingScreens) {
            EXPECT_FALSE(g_GameDataMgr.loginSucc);
        }
    }
}
