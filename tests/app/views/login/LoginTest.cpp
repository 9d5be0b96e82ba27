// The login screen and the handshake against the development server's game endpoint.
#include "LoginEnv.h"
#include "app/common/g_verifyIDCard.h"
#include "app/common/gameMusic.h"
#include "app/serverContorl/svSendMsgControl.h"

namespace {

struct Expected {
    const char* name;
    Value nType;  // nil: the record carries no nType
};

// These 21 entries are compared by position, so the order is part of the expectation. The last
// one, request_time with nType 101, is the handshake's own request, and its answer opens the hub.
const std::vector<Expected> kInitialRequests = {
    {"request_getInitMsg", Value()},      {"request_getBagMsg", Value(1)},
    {"request_getBagMsg", Value(2)},      {"request_getBagMsg", Value(3)},
    {"request_getBagMsg", Value(0)},      {"request_getEquMsg", Value()},
    {"request_getChengjiuMsg", Value(0)}, {"request_taskInfo", Value()},
    {"request_getHeroMsg", Value(0)},     {"request_mail", Value(0)},
    {"request_newGuide", Value()},        {"request_geTujianMsg", Value(0)},
    {"request_geFubenMsg", Value(0)},     {"request_petMsg", Value(0)},
    {"request_petMsg", Value(14)},        {"request_headShop", Value(1)},
    {"request_shenqiInfo", Value(0)},     {"request_getTianfuMsg", Value(0)},
    {"request_fangzhiInfo", Value(0)},    {"request_petMsg", Value(15)},
    {"request_time", Value(101)}};

// Looks at the topmost window, so a hub covered by another window counts as not open. The null
// check lets it serve as a pump condition before the window manager exists.
bool hubOpen() {
    return g_WndMgr && g_WndMgr->getTopWndID() == std::optional<std::string>("MainScene");
}

}  // namespace

TEST_F(LoginEnv, InitialRequestsGoOutInOrderAndTheTimeAnswerEntersTheHub) {
    openLogin(kAcceptScenario);
    ASSERT_TRUE(root->click("loadingSence/buttonyk"));
    ASSERT_TRUE(pump([] { return hubOpen(); }));
    settle();

    const auto got = endpoint->received();
    // One login, 21 initial requests and two after the entry make 24, which guards the indexes up
    // to 23 used below. Further messages are allowed.
    ASSERT_GE(got.size(), 1 + kInitialRequests.size() + 2);
    EXPECT_EQ(got[0].name, "req_login");
    for (size_t i = 0; i < kInitialRequests.size(); ++i) {
        const auto& m = got[i + 1];
        EXPECT_EQ(m.name, kInitialRequests[i].name) << "request " << i + 1;
        const Value nType = m.record.get("nType");
        // A missing nType and an nType of 0 are different expectations: request_getEquMsg must
        // carry none, while the fourth request_getBagMsg must carry 0. Comparing integers alone
        // could blur the two.
        if (kInitialRequests[i].nType.isNil())
            EXPECT_TRUE(nType.isNil()) << m.name;
        else
            EXPECT_EQ(nType.asInt(), kInitialRequests[i].nType.asInt()) << m.name;
    }
    // After the entry: the clock's time request, then the alchemy state.
    EXPECT_EQ(got[22].name, "request_time");
    // The value 100 tells this request from the handshake's, which has the same name and carries
    // 101.
    EXPECT_EQ(got[22].record.get("nType").asInt(), 100);
    EXPECT_EQ(got[23].name, "request_geLiandanMsg");

    EXPECT_TRUE(g_GameDataMgr.loginSucc);
    EXPECT_EQ(g_GameDataMgr.userid.asInt(), 1001);
    EXPECT_EQ(pf::settings().getInt("userid5"), 1001);
    EXPECT_EQ(pf::settings().getInt("userid"), 1001);
    // The suffix is the account group, the user id divided by 200000 without remainder, so 1001
    // falls into group 0.
    EXPECT_EQ(pf::settings().getInt("useridCatr0"), 1001);
    EXPECT_TRUE(hasTip("登录游戏中,请稍后"));
    // The login screen is gone, its package removed; the hub's music plays.
    EXPECT_EQ(root->find("loadingSence"), nullptr);
    EXPECT_FALSE(pf::ui::PackageRegistry::instance().hasPackage("a_loading"));
    for (const char* pkg :
         {"d_node",     "p_bar",        "p_number",  "p_plist",     "w_res",         "y_9penle",
          "y_bgPanle",  "y_bigBg",      "y_btn",     "y_goods",     "y_headKuang",   "y_role",
          "y_skill",    "z_Fonts",      "y_rune",    "y_zhuangbei", "b_batSenceOld", "y_newPng",
          "y_newPng1",  "p_effct",      "y_newPng2", "y_newPng3",   "y_newPng4",     "z_pet",
          "z_petSkill", "z_skillEffct", "z_MainBtn", "z_shenqi",    "a_mainSence"})
        EXPECT_TRUE(pf::ui::PackageRegistry::instance().hasPackage(pkg)) << pkg;
    ASSERT_TRUE(g_gameMusic);
    EXPECT_TRUE(g_gameMusic->getCurMusicName().has_value());
    EXPECT_NE(g_WndMgr->mainBtn, nullptr);
}

TEST_F(LoginEnv, UnreadMailReportedDuringTheLoginShowsOnTheHubsBadge) {
    // The mail answer arrives before the hub exists; the hub shows it when it opens.
    openLogin(R"({"rules": [
      {"message": "req_login", "answers": [{"message": "res_login", "record":
         {"ok": true, "type": 5, "userid": 1001, "create_time": "1766750400"}}]},
      {"message": "request_mail", "answers": [{"message": "response_mial", "record":
         {"status": 1, "count": 2}}]},
      {"message": "request_time", "answers": [{"message": "response_time", "record": {"status": 1, "nValue": 1766836800}}]}
    ]})");
    // Calls the handler directly instead of clicking. The mail request is among the initial
    // requests and the time request is the last of them, so the mail count is reported while the
    // login screen is still up.
    screen->touchLoginBtn(1);
    ASSERT_TRUE(pump([] { return hubOpen(); }));
    EXPECT_TRUE(hasTip("有未读邮件"));
    auto badge = root->find("MainScene/tipMail");
    ASSERT_TRUE(badge && badge->asCom());
    EXPECT_TRUE(root->shownAt("MainScene/tipMail"));
    EXPECT_EQ(badge->asCom()->getChild("title")->text(), "2");
    ASSERT_TRUE(badge->asCom()->getTransition("numAct"));
    EXPECT_TRUE(badge->asCom()->getTransition("numAct")->playing());
}

TEST_F(LoginEnv, OnlyATimeAnswerOfStatusOneEntersTheGame) {
    openLogin(R"({"rules": [
      {"message": "req_login", "answers": [{"message": "res_login", "record": {"ok": true, "type": 5, "userid": 1001}}]},
      {"message": "request_time", "answers": [{"message": "response_time", "record": {"status": 2, "nValue": 1766836800}}]}
    ]})");
    screen->touchLoginBtn(1);
    ASSERT_TRUE(pump([this] { return count("request_time") == 1; }));
    // Twice the usual number of steps, so that the answer with status 2 has time to come back. Its
    // nValue is the same as in the accepted case, which leaves the status as the reason for
    // staying out.
    settle(120);
    EXPECT_TRUE(screen->waitingForTime());
    EXPECT_FALSE(hubOpen());
    EXPECT_FALSE(screen->entered());
}

TEST_F(LoginEnv, ATimeRequestSentWhileTheHandshakeWaitsDoesNotStallIt) {
    // The handshake's own request stays unanswered; a pause-handler request (nType -1)
    // replaces its callback and is answered with status 1.
    openLogin(R"({"rules": [
      {"message": "req_login", "answers": [{"message": "res_login", "record": {"ok": true, "type": 5, "userid": 1001}}]},
      {"message": "request_time", "nType": 101, "answers": []},
      {"message": "request_time", "answers": [{"message": "response_time", "record": {"status": 1, "nValue": 1766836800}}]}
    ]})");
    screen->touchLoginBtn(1);
    // The narrower rule for nType 101 stands before the general one, so the handshake's request
    // gets no answer while the later request with -1 does. Settling then shows that the handshake
    // is really still waiting.
    ASSERT_TRUE(pump([this] { return count("request_time") == 1; }));
    settle();
    ASSERT_TRUE(screen->waitingForTime());
    g_svSendMsgControl->request_time({}, Value(-1));
    EXPECT_TRUE(pump([] { return hubOpen(); }));
    EXPECT_TRUE(screen->entered());
}

TEST_F(LoginEnv, AnUnansweredHandshakeGivesUpWithANoticeAndTheNextLoginConnectsAnew) {
    openLogin(R"({"rules": [
      {"message": "req_login", "answers": [{"message": "res_login", "record": {"ok": true, "type": 5, "userid": 1001}}]},
      {"message": "request_time", "answers": []}
    ]})");
    screen->touchLoginBtn(1);
    ASSERT_TRUE(pump([this] { return count("request_time") == 1; }));
    // Runs the game's clock half a second past the limit, so the timeout falls inside the run
    // whatever the rounding of the 0.1-second steps.
    pf::director().runFor(kHandshakeTimeout + 0.5, 0.1);
    EXPECT_FALSE(screen->waitingForTime());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "进入游戏超时，请重新登录");
    EXPECT_FALSE(hubOpen());
    screen->touchLoginBtn(1);
    // The list of connections also holds closed ones. Two entries together with a second req_login
    // show that the retry opened a new connection instead of using the one that had stalled.
    EXPECT_TRUE(
        pump([this] { return endpoint->connections().size() == 2 && count("req_login") == 2; }));
}

TEST_F(LoginEnv, ARefusedLoginClosesTheConnectionAndErasesTheTokensEachTime) {
    openLogin(R"({"rules": [
      {"message": "req_login", "answers": [{"message": "res_login", "record": {"ok": false, "desc": "账号已冻结"}}]}
    ]})");
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // Both tokens are written again in each round because the refusal before it erased them;
        // otherwise the later rounds would prove nothing about erasing.
        pf::protectedSettings().setString("refresh_token", "wx-refresh");
        pf::protectedSettings().setString("QQrefresh_token", "qq-refresh");
        tips.clear();
        screen->touchLoginBtn(1);
        ASSERT_TRUE(pump([this] { return hasTip("账号已冻结"); })) << "attempt " << attempt;
        EXPECT_FALSE(g_GameDataMgr.loginSucc);
        EXPECT_FALSE(pf::protectedSettings().has("refresh_token"));
        EXPECT_FALSE(pf::protectedSettings().has("QQrefresh_token"));
        EXPECT_TRUE(pump([] { return !WebSocket->bConnectSucc && !WebSocket->bConnecting; }));
        // Closed connections stay in the list, so its size equals the number of attempts when each
        // one connected afresh.
        EXPECT_EQ(endpoint->connections().size(), static_cast<size_t>(attempt));
        EXPECT_EQ(count("request_getInitMsg"), 0u);
        // Lets the login guard run out, since an attempt made sooner would be turned away before
        // reaching the server.
        pf::director().runFor(kLoginGuardSeconds, 0.25);
    }
}

TEST_F(LoginEnv, TheLoginGuardLetsOneAttemptInFiveSecondsPass) {
    openLogin(R"({"rules": []})");
    struct Case {
        double at;        // device seconds after the start
        const char* tip;  // nullptr: the attempt passes
    };
    // The five seconds count from the last attempt that passed, and refused ones do not extend
    // them: after 0 the try at 4 is refused, yet 5 passes. The remaining time is rounded up, so at
    // 9.5 the half second left until 10 reads as 1.
    const Case cases[] = {{0, nullptr}, {1, "点击太快了 4秒后再试"},   {4, "点击太快了 1秒后再试"},
                          {5, nullptr}, {9.5, "点击太快了 1秒后再试"}, {10, nullptr}};
    // Lies 63200 seconds after the time set in prepare, so nothing from the set-up can hold back
    // the first attempt.
    const double start = 1766900000;
    int passed = 0;
    for (const auto& c : cases) {
        pf::director().setDeviceTime(start + c.at);
        tips.clear();
        screen->VisitorLogin();
        if (c.tip) {
            ASSERT_EQ(tips.size(), 1u) << c.at;
            EXPECT_EQ(tips[0], c.tip);
        } else {
            EXPECT_TRUE(tips.empty()) << c.at;
            ++passed;
        }
        // The endpoint keeps what it received, so the count is compared with the running total of
        // passed attempts and not with one.
        EXPECT_TRUE(pump([&] { return count("req_login") == static_cast<size_t>(passed); }))
            << c.at;
    }
}

TEST_F(LoginEnv, NoChosenServerSendsNothingAndShowsOnlyTheChoiceTip) {
    openLogin(kAcceptScenario);
    // Empties the choice that prepare made. Two different login buttons are then tried, since both
    // have to stop at the missing server before anything is sent.
    fwqNode->tbFWQMsgMy = {std::nullopt, std::nullopt};
    tips.clear();
    screen->touchLoginBtn(1);
    screen->touchLoginBtn(3);
    settle();
    EXPECT_EQ(count("req_login"), 0u);
    EXPECT_FALSE(hasTip("登录游戏中,请稍后"));
    EXPECT_TRUE(hasTip("请选择服务器"));
}

// Each account type's login record, as the server received it.
struct AccountCase {
    const char* label;
    int platform;
    // Takes the screen for the cases that start from a button. The cases that stand for a
    // platform's authorisation callback ignore it and call the global function instead.
    std::function<void(loadScene&)> login;
    int64_t type;
    std::string devicetoken, openid, accesstoken;
    // A nil sex means that the record must lack the field, not that it holds 0.
    Value nickname, sex;
};

TEST_F(LoginEnv, EachAccountTypeSendsItsRecord) {
    // Android ids are put together from the platform's id and a suffix: tt9 becomes tt9TapTap and
    // q5 becomes q5AndroidQQ10. The iOS visitor sends the device id as its openid, and the Windows
    // logins take theirs from the development settings.
    const std::vector<AccountCase> cases = {
        {"iOS visitor", kTargetIphone, [](loadScene& s) { s.touchBtn(1); }, 5, "dev-1", "dev-1",
         "youke", Value(), Value(1)},
        {"Windows development login", kTargetWindows, [](loadScene& s) { s.touchBtn(1); }, 5,
         "dev-token", "4242", "youke", Value(), Value()},
        {"Windows QQ button", kTargetWindows, [](loadScene& s) { s.BtnQQLogin(); }, 5, "dev-token",
         "4242", "youke", Value(), Value()},
        {"Android TapTap", kTargetAndroid,
         [](loadScene&) {
             // The callback gets its answer as the text of a Lua table. The anti-addiction
             // callback follows in the same order here and in the preload test, and the login is
             // expected after both.
             g_LoginTapTapCallback(
                 R"(return {userID = "tt9", nickName = "小明", unionid = "u9", accessToken = "tap-at"})");
             g_androidAntiAddFunc("");
         },
         5, "tt9TapTap", "tt9TapTap", "tap-at", Value("小明"), Value(100)},
        {"iOS QQ authorisation", kTargetIphone,
         [](loadScene&) { WechatLogin(1, "qq-at", "qq-open"); }, 1, "dev-1", "qq-open", "qq-at",
         Value(), Value()},
        {"Android QQ", kTargetAndroid,
         [](loadScene&) {
             g_androidLoginFunc(R"(return {UserId = "q5", getToken = "aq-at", nickName = "阿Q"})");
         },
         10, "dev-1", "q5AndroidQQ10", "aq-at", Value("阿Q"), Value(100)},
        {"iOS QQ token", kTargetIphone,
         [](loadScene& s) {
             // With a stored token the QQ button logs in without a new authorisation: the type is
             // 2 instead of 1, the token itself goes out as accesstoken and the device id stands
             // in for the openid.
             pf::protectedSettings().setString("QQrefresh_token", "qq-refresh");
             s.BtnQQLogin();
         },
         2, "dev-1", "dev-1", "qq-refresh", Value(), Value()},
        {"WeChat authorisation", kTargetIphone,
         [](loadScene&) { WechatLogin(0, "wx-at", "wx-open"); }, 3, "dev-1", "wx-open", "wx-at",
         Value(), Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TearDown();
        prepare(c.platform);
        // The development values are set for every platform, so the iOS and Android rows also show
        // that they are ignored there. They have to follow prepare, which empties the settings.
        pf::settings().setString("devDeviceToken", "dev-token");
        pf::settings().setInt("devUserId", 4242);
        // On Windows the login screen picks the game server's address itself, so the public one is
        // pointed at the test's server; otherwise the login would go elsewhere.
        publicSvrIp = g_GameDataMgr.SvrIp;
        openLogin(R"({"rules": []})");
        c.login(*screen);
        ASSERT_TRUE(pump([this] { return count("req_login") == 1; }));
        const Value r = endpoint->received("req_login")[0].record;
        EXPECT_EQ(r.get("type").asInt(), c.type);
        EXPECT_EQ(r.get("devicetoken").toString(), c.devicetoken);
        EXPECT_EQ(r.get("openid").toString(), c.openid);
        EXPECT_EQ(r.get("accesstoken").toString(), c.accesstoken);
        EXPECT_EQ(r.get("nickname").toString(), c.nickname.toString());
        EXPECT_EQ(r.get("sex").isNil(), c.sex.isNil());
        if (!c.sex.isNil()) {
            EXPECT_EQ(r.get("sex").asInt(), c.sex.asInt());
        }
        EXPECT_EQ(r.get("svID").asInt(), 7);
        EXPECT_TRUE(r.get("userid").isNil());
    }
}

TEST_F(LoginEnv, AuthorisationOutcomesShowTheirTipsAndEraseTokens) {
    openLogin(R"({"rules": []})");
    struct Case {
        int type;
        const char* tip;
        bool wechatKept, qqKept;
    };
    // Cancelling keeps both tokens, an error erases the token of the service concerned, and an
    // unknown code erases both and puts its number into the tip. In spite of its name the function
    // handles QQ outcomes too.
    const Case cases[] = {{2, "微信登录取消", true, true},
                          {3, "QQ登录取消", true, true},
                          {4, "微信登录发生错误", false, true},
                          {5, "QQ登录发生错误", true, false},
                          {7, "登录其他错误7", false, false}};
    for (const auto& c : cases) {
        pf::protectedSettings().setString("refresh_token", "wx");
        pf::protectedSettings().setString("QQrefresh_token", "qq");
        tips.clear();
        EXPECT_TRUE(WechatLogin(c.type, "t", "o"));
        ASSERT_EQ(tips.size(), 1u) << c.type;
        EXPECT_EQ(tips[0], c.tip);
        EXPECT_EQ(pf::protectedSettings().has("refresh_token"), c.wechatKept) << c.type;
        EXPECT_EQ(pf::protectedSettings().has("QQrefresh_token"), c.qqKept) << c.type;
    }
    // Gives a login sent by mistake time to arrive before the count is checked.
    settle();
    EXPECT_EQ(count("req_login"), 0u);
}

TEST_F(LoginEnv, ButtonSetUpFollowsPlatformSwitchesAndAgreement) {
    struct Case {
        int platform;
        Value review;
        int64_t xieyi;
        int c1, c8;
    };
    // In these rows c1 and c8 follow the stored agreement: accepted gives 3 and 0, not accepted
    // gives 0 and 1, whatever the platform or switch.
    const Case cases[] = {{kTargetIphone, Value(), 0, 0, 1},
                          {kTargetIphone, Value(2), 1, 3, 0},
                          {kTargetAndroid, Value(), 1, 3, 0},
                          {kTargetWindows, Value(1), 0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        TearDown();
        prepare(c.platform);
        pf::settings().setInt("xieyi", c.xieyi);
        // The steps of openLogin are written out because it installs an empty switch table and
        // runs the set-up at once, while the switch for this case has to be there before the
        // second passes.
        screen = std::make_shared<loadScene>();
        screen->openWnd(root, false);
        G_tableMsgList = Value::table();
        if (!c.review.isNil()) G_tableMsgList.set("gameTyep1.0.3", c.review);
        pf::director().runFor(1.1, 0.05);
        EXPECT_EQ(root->pageAt("loadingSence", "c1"), c.c1);
        EXPECT_EQ(root->pageAt("loadingSence", "c8"), c.c8);
        EXPECT_EQ(root->pageAt("loadingSence", "c7"), 0);
        EXPECT_EQ(GshenheTyep.isNil(), c.review.isNil());
        EXPECT_EQ(root->shownAt("loadingSence/xyPanle"), c.c8 == 1);
        // The agreement never gates the login; accepting it is remembered.
        if (c.c8 == 1) {
            ASSERT_TRUE(root->click("loadingSence/xyPanle/btnTY"));
            EXPECT_EQ(root->pageAt("loadingSence", "c8"), 0);
            EXPECT_EQ(pf::settings().getInt("xieyi"), 1);
            EXPECT_EQ(root->textAt("loadingSence/checkBtnXY"), "1");
        }
        EXPECT_EQ(root->textAt("loadingSence/buttonyk"),
                  c.platform == kTargetAndroid ? "taptap登录" : "游客登录");
    }
}

TEST_F(LoginEnv, WindowsServerToggleChoosesTheGameServer) {
    TearDown();
    prepare(kTargetWindows);
    const std::string testServer = g_GameDataMgr.SvrIp;
    // The public address uses a port on which this test starts no server, so the login at the end
    // can arrive only if the toggle led back to the test server.
    publicSvrIp = "127.0.0.1:1";
    GtestServer = testServer;
    pf::settings().setInt("svCheckSta", 1);
    pf::settings().setInt("devUserId", 1);
    openLogin(kAcceptScenario);
    EXPECT_EQ(g_GameDataMgr.SvrIp, testServer);
    EXPECT_EQ(root->textAt("loadingSence/textSv"), "97Test");
    ASSERT_TRUE(root->click("loadingSence/svCheckBtn"));
    EXPECT_EQ(pf::settings().getInt("svCheckSta"), 0);
    EXPECT_EQ(g_GameDataMgr.SvrIp, "127.0.0.1:1");
    EXPECT_EQ(root->textAt("loadingSence/textSv"), "96");
    ASSERT_TRUE(root->click("loadingSence/svCheckBtn"));
    EXPECT_EQ(g_GameDataMgr.SvrIp, testServer);
    screen->touchLoginBtn(1);
    EXPECT_TRUE(pump([this] { return count("req_login") == 1; }));
}

// The real-name step: when the panel shows, and when stored data is sent again.
TEST_F(LoginEnv, RealNameStepConditions) {
    struct Case {
        const char* label;
        int platform;
        int notIdCard;
        const char* storedName;
        Value review, verifySwitch;
        bool panel;
        bool resend;
    };
    // The first row meets the conditions for the panel and the others break one each, except the
    // row that has both a review build and a stored name. That one shows that stored data is sent
    // again even in a review build.
    const Case cases[] = {
        {"all six hold", kTargetIphone, 1, "", Value(), Value(1), true, false},
        {"no status 11", kTargetIphone, 0, "", Value(), Value(1), false, false},
        {"Android", kTargetAndroid, 1, "", Value(), Value(1), false, false},
        {"name stored", kTargetIphone, 1, "张三", Value(), Value(1), false, true},
        {"review build", kTargetIphone, 1, "", Value(2), Value(1), false, false},
        {"review build, name stored", kTargetIphone, 1, "张三", Value(2), Value(1), false, true},
        {"switch off", kTargetIphone, 1, "", Value(), Value(0), false, false},
        {"Windows", kTargetWindows, 1, "", Value(), Value(1), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TearDown();
        prepare(c.platform);
        if (*c.storedName) {
            pf::protectedSettings().setString("verifyIDCardName", c.storedName);
            pf::protectedSettings().setString("verifyIDCardKey", "11010519491231002X");
        }
        openLogin(R"({"rules": []})");
        // Set after openLogin, which replaces the switch table and whose set-up derives the review
        // state. EnterMainSence1 is then called directly, so the user id a login would have
        // brought is filled in by hand.
        G_tableMsgList.set("verifyIDCard", c.verifySwitch);
        GshenheTyep = c.review;
        NOTGIDCard = c.notIdCard;
        g_GameDataMgr.userid = Value(1001);
        screen->EnterMainSence1();
        // The panel and the entry exclude each other: the game is entered at once unless the
        // real-name panel has to be answered first.
        EXPECT_EQ(root->pageAt("loadingSence", "c4") == 1, c.panel);
        EXPECT_EQ(screen->entered(), !c.panel);
        settle();
        const auto sent = endpoint->received("request_setName");
        if (c.resend) {
            ASSERT_GE(sent.size(), 1u);
            EXPECT_EQ(sent[0].record.get("nType").asInt(), 1);
            EXPECT_EQ(sent[0].record.get("name").toString(), c.storedName);
            EXPECT_EQ(sent[0].record.get("value").toString(), "11010519491231002X");
        } else if (c.platform != kTargetAndroid) {
            // Android is left out of this check because there the same message also carries the
            // TapTap identity.
            EXPECT_TRUE(sent.empty());
        }
    }
}

TEST_F(LoginEnv, AndroidSendsTheTapTapIdentityOncePerAccountGroup) {
    TearDown();
    prepare(kTargetAndroid);
    openLogin(R"({"rules": []})");
    struct Case {
        int64_t userid;
        bool reset;  // the settings page logged out (group flag back to 0)
        size_t sentTotal;
    };
    // Groups are blocks of 200000 ids. 1001 sends for group 0, 1002 is in the same group and adds
    // nothing, the reset flag makes 1001 send again, and 200001 opens group 1, which gives totals
    // of 1, 1, 2 and 3.
    const Case cases[] = {{1001, false, 1}, {1002, false, 1}, {1001, true, 2}, {200001, false, 3}};
    for (const auto& c : cases) {
        g_GameDataMgr.userid = Value(c.userid);
        if (c.reset) pf::settings().setInt("useridSev" + std::to_string(c.userid / 200000), 0);
        screen->doDev("小明", "union-9");
        EXPECT_TRUE(pump([&] { return count("request_setName") == c.sentTotal; })) << c.userid;
        // The recorded id changes even when nothing is sent: after the second case group 0 holds
        // 1002.
        EXPECT_EQ(pf::settings().getInt("useridCatr" + std::to_string(c.userid / 200000)),
                  c.userid);
    }
    const auto sent = endpoint->received("request_setName");
    EXPECT_EQ(sent[0].record.get("name").toString(), "小明");
    EXPECT_EQ(sent[0].record.get("value").toString(), "union-9");
}

TEST_F(LoginEnv, WindowsDoDevOnlyRecordsTheGroup) {
    TearDown();
    prepare(kTargetWindows);
    openLogin(R"({"rules": []})");
    g_GameDataMgr.userid = Value(400123);
    screen->doDev("n", "i");
    settle();
    // 400123 divided by 200000 gives group 2.
    EXPECT_EQ(pf::settings().getInt("useridCatr2"), 400123);
    EXPECT_EQ(count("request_setName"), 0u);
}

TEST_F(LoginEnv, RemoteLogSwitchAtEntry) {
    struct Case {
        Value sw;
        Value before;
        bool on;
    };
    // A switch of 0 turns the log on for everyone and a user id for that user, here 1001. With -1
    // it goes off even if it was on before, and without a switch the earlier value stays.
    const Case cases[] = {{Value(0), Value(false), true},
                          {Value(1001), Value(false), true},
                          {Value(1002), Value(false), false},
                          {Value(-1), Value(true), false},
                          {Value(), Value(true), true}};
    for (const auto& c : cases) {
        TearDown();
        prepare(kTargetIphone);
        openLogin(R"({"rules": []})");
        if (!c.sw.isNil()) G_tableMsgList.set("cclog", c.sw);
        g_GameDataMgr.userid = Value(1001);
        g_Cfg.Debug = c.before;
        screen->EnterMainSence();
        EXPECT_EQ(g_Cfg.Debug.isTrue(), c.on) << c.sw.toString();
    }
}

TEST_F(LoginEnv, AndroidPreloadsInAHundredStepsThenEntersAndSendsTheTapTapIdentity) {
    TearDown();
    prepare(kTargetAndroid);
    openLogin(kAcceptScenario);
    g_LoginTapTapCallback(
        R"(return {userID = "tt9", nickName = "小明", unionid = "u9", accessToken = "tap-at"})");
    g_androidAntiAddFunc("");
    // Waits for the answer as well as the request, so the time run below starts when the preload
    // has begun.
    ASSERT_TRUE(pump([this] { return count("request_time") == 1 && !screen->waitingForTime(); }));
    // The preload runs one step at once and 99 more at 0.02-second intervals.
    EXPECT_FALSE(hubOpen());
    EXPECT_EQ(screen->Tips->text(), "进入游戏，加载界面中，请稍后");
    // The 99 intervals take 1.98 seconds. This stops at 1.88, with the hub still closed, and the
    // next run goes on to 2.08, past the last step.
    pf::director().runFor(99 * 0.02 - 0.1, 0.01);
    EXPECT_FALSE(hubOpen());
    pf::director().runFor(0.2, 0.01);
    EXPECT_TRUE(hubOpen());
    ASSERT_TRUE(pump([this] { return count("request_setName") == 1; }));
    const Value r = endpoint->received("request_setName")[0].record;
    EXPECT_EQ(r.get("nType").asInt(), 1);
    EXPECT_EQ(r.get("name").toString(), "小明");
    EXPECT_EQ(r.get("value").toString(), "u9");
    // The flag marks group 0 as sent, which is what keeps doDev from sending the identity again
    // for that group.
    EXPECT_EQ(pf::settings().getInt("useridSev0"), 1);
}
