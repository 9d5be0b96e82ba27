// The native bridge, rewarded videos and the Android bridge, with requests leaving through
// the real connection to the development server's game endpoint.
#include "app/checkUpdate/updatewnd.h"
#include "app/common/g_verifyIDCard.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/common/vemo_GCCFunc_android.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/msg/LoopbackGame.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "config/Startup.h"
#include "platform/native/Native.h"
#include "public/define/define.h"

namespace {

// Each test drives the bridge from the native side through callGlobal or invokeHandle, then checks
// what arrived at the loopback endpoint, what the native layer was asked to do and which tips were
// shown.
class NativeBridge : public LoopbackGame {
  protected:
    void SetUp() override {
        // The base comes first because the endpoint and the scenario below belong to it.
        LoopbackGame::SetUp();
        for (const auto& key : pf::settings().keys()) pf::settings().remove(key);
        // The reset comes before the modules are loaded, since vemo_GCCFunc installs the callbacks
        // that the tests reach through callGlobal.
        pf::native().reset();
        // The server accepts each video report with status 1. Tests that wait for a purpose's
        // function depend on this answer.
        ASSERT_TRUE(scenario(R"({"rules": [
            {"message": "request_videoAD",
             "answers": [{"message": "response_videoAD", "record": {"status": 1}}]}]})"));
        g_LoadFile("app.serverContorl.init");
        g_LoadFile("app.common.g_scheduleTime");
        g_LoadFile("app.gData.tbMsg.bagMsg");
        g_LoadFile("app.common.vemo_GCCFunc");
        // These globals outlive a test, so a reward type, login link or identity left by an
        // earlier one is cleared here and below.
        g_adsRewardedType = Value();
        g_Cfg.Platform = kTargetIphone;
        uiLink().tip = [this](const std::string& t, int) { tips.push_back(t); };
        loginSceneLink() = LoginSceneLink{};
        G_taptapOpenid.clear();
        G_taptapOpenName.clear();
        G_taptapOpenuserID.clear();
    }
    void TearDown() override {
        // The lambda holds this fixture, so it is removed before the fixture goes away.
        uiLink().tip = {};
        pf::native().reset();
        LoopbackGame::TearDown();
    }

    // The reports that reached the server, as "nType/status/resultType/value".
    std::vector<std::string> videoReports() const {
        std::vector<std::string> out;
        for (const auto& m : endpoint->received("request_videoAD")) {
            const Value& r = m.record;
            // A missing field becomes an empty part. A playing report, with neither type nor
            // value, reads "1/4//", and a reward report for value 3 reads "1/6/<type>/3".
            auto f = [&](const char* k) { return r.get(k).isNil() ? "" : r.get(k).toString(); };
            out.push_back(f("nType") + "/" + f("status") + "/" + f("resultType") + "/" +
                          f("value"));
        }
        return out;
    }
    bool waitReports(size_t n) {
        // The condition is "at least n", so a surplus report does not make the wait fail here; the
        // later comparison of the whole list finds it.
        return pump([&] { return endpoint->received("request_videoAD").size() >= n; });
    }
    void settle() {
        // The condition never holds, so pump runs to its limit and gives an unwanted extra report
        // or callback time to show up.
        pump([] { return false; }, 60);
    }

    std::vector<std::string> tips;
};

TEST_F(NativeBridge, ASkipSendsThePlayingAndTheRewardReportAndRunsThePurposeAfterTheAnswer) {
    // One of these goods in the bag lets the call skip the video, so it must be there before
    // g_API_playAds runs.
    g_bagMsg->setGoodsTbMsg(Value::object({{"id", 12000012}, {"number", 1}}));
    int ran = 0;
    setADSFunc(Value(g_tbAdsReward.zsAds), [&] { ++ran; });
    // The second argument travels with the purpose and comes back as the value of the reward
    // report, the 3 at the end of "1/6/<type>/3".
    g_API_playAds(Value(g_tbAdsReward.zsAds), Value(3));
    ASSERT_TRUE(waitReports(2));
    // The function waits for the server's answer to the reward report. The settle below then shows
    // that it does not run a second time.
    ASSERT_TRUE(pump([&] { return ran == 1; }));
    settle();
    const std::string zs = std::to_string(g_tbAdsReward.zsAds);
    EXPECT_EQ(videoReports(), (std::vector<std::string>{"1/4//", "1/6/" + zs + "/3"}));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(pf::native().callsOf("API_playAds").empty());
    // The skipped video still counts as one in the stored counter.
    EXPECT_EQ(pf::settings().getString("tbCountMsg" + std::to_string(TBCountKEY.ads)), "1");
}

TEST_F(NativeBridge, WithoutASkipTheNativeVideoReportsBySourceCode) {
    // The goods are the same as in the skip test, so only the noGoods argument accounts for the
    // different path.
    g_bagMsg->setGoodsTbMsg(Value::object({{"id", 12000012}, {"number", 1}}));
    // The goods do not skip when noGoods is set: the native player is asked.
    g_API_playAds(Value(g_tbAdsReward.djz), Value(), true);
    ASSERT_EQ(pf::native().callsOf("API_playAds").size(), 1u);
    EXPECT_EQ(pf::native().callsOf("API_playAds")[0].args[0], Value(1));
    ASSERT_TRUE(waitReports(1));
    // Sources 1, 2 and 4 report as 1, 2 and 3; source 3 sends nothing.
    for (int source : {1, 2, 3, 4})
        pf::native().callGlobal("g_AdsCallBack", {Value(source), Value(4)});
    // State 6 is the finished video. Source 4 reports as 3, and as no value was given to
    // g_API_playAds the last part stays empty: "3/6/<type>/".
    pf::native().callGlobal("g_AdsCallBack", {Value(4), Value(6)});
    // States 0 and 1 send no report and show a tip instead; the two texts differ by the "1" at the
    // end for state 0.
    pf::native().callGlobal("g_AdsCallBack", {Value(1), Value(0)});
    pf::native().callGlobal("g_AdsCallBack", {Value(1), Value(1)});
    // Five reports are due: one from g_API_playAds, three from state 4 of sources 1, 2 and 4, and
    // one from state 6.
    ASSERT_TRUE(waitReports(5));
    settle();
    const std::string djz = std::to_string(g_tbAdsReward.djz);
    EXPECT_EQ(videoReports(),
              (std::vector<std::string>{"1/4//", "1/4//", "2/4//", "3/4//", "3/6/" + djz + "/"}));
    EXPECT_EQ(tips, (std::vector<std::string>{"暂时没有视频源，请稍后再来1",
                                              "暂时没有视频源，请稍后再来"}));
}

TEST_F(NativeBridge, NoAdsGrantsWithoutAVideoAndTheLatestPurposeWins) {
    int first = 0, second = 0;
    setADSFunc(Value(g_tbAdsReward.SmReload), [&] { ++first; });
    // One function is kept for all purposes, so this registration replaces the first although the
    // purposes differ.
    setADSFunc(Value(g_tbAdsReward.liandan), [&] { ++second; });
    g_API_playAds(Value(g_tbAdsReward.SmReload), Value(), true, true);
    g_API_playAds(Value(g_tbAdsReward.liandan), Value(), true, true);
    // Each of the two calls sends a playing and a reward report, which makes four.
    ASSERT_TRUE(waitReports(4));
    ASSERT_TRUE(pump([&] { return second >= 1; }));
    settle();
    EXPECT_TRUE(pf::native().callsOf("API_playAds").empty());
    EXPECT_EQ(first, 0);
    // The remaining function may run for one answer or for both, so a lower bound is checked and
    // not an exact count.
    EXPECT_GE(second, 1);
}

TEST_F(NativeBridge, ADevelopmentRunCountsDownInPlaceOfAVideo) {
    g_Cfg.Platform = kTargetWindows;
    // The flag is read when the video is requested. Switching it off right after the call does not
    // stop the count-down and keeps it from reaching other tests.
    setDevelopmentRun(true);
    g_API_playAds(Value(g_tbAdsReward.JJCReload), Value(2));
    setDevelopmentRun(false);
    EXPECT_TRUE(pf::native().callsOf("API_playAds").empty());
    // The tips come at about 0, 1 .. 9 seconds, so 9.5 seconds hold ten of them and end between
    // two ticks.
    pf::director().runFor(9.5, 0.1);
    EXPECT_EQ(tips.size(), 10u);  // 10 .. 1, once a second
    // The number is appended to a text that itself ends in 123, so 10 reads as "12310" and 1 as
    // "1231".
    EXPECT_EQ(tips.front(), "看广告12310");
    EXPECT_EQ(tips.back(), "看广告1231");
    // The reward must not be reported before the count-down ends. The playing report may or may
    // not have arrived yet, because running the director does not wait for the network.
    EXPECT_TRUE(endpoint->received("request_videoAD").size() <= 1);
    pf::director().runFor(3, 0.1);
    ASSERT_EQ(tips.size(), 12u);
    EXPECT_EQ(tips[10], "看广告1230");
    EXPECT_EQ(tips.back(), "完毕");
    ASSERT_TRUE(waitReports(2));
    const std::string jjc = std::to_string(g_tbAdsReward.JJCReload);
    EXPECT_EQ(videoReports(), (std::vector<std::string>{"1/4//", "1/6/" + jjc + "/2"}));
}

TEST_F(NativeBridge, OutsideADevelopmentRunTheWindowsProfileAsksTheNativeLayerForAVideo) {
    g_Cfg.Platform = kTargetWindows;
    g_API_playAds(Value(g_tbAdsReward.JJCReload), Value(2));
    // Twelve seconds are long enough for a count-down to have shown its tips, so an empty list
    // means that none was started.
    pf::director().runFor(12, 0.1);
    EXPECT_TRUE(tips.empty());  // no count-down
    EXPECT_EQ(pf::native().callsOf("API_playAds").size(), 1u);
    ASSERT_TRUE(waitReports(1));
    settle();
    EXPECT_EQ(videoReports(), (std::vector<std::string>{"1/4//"}));  // no reward granted
}

// Offer deliveries: one callback per offer kind, the latest registration replacing the
// earlier, reached through the delivery port with the offer id as a number; a kind without
// a callback does nothing.
TEST_F(NativeBridge, OfferDeliveriesReachTheLatestCallbackOfTheirKind) {
    std::vector<std::string> calls;
    auto record = [&calls](const std::string& who) {
        // The name is captured by value because the parameter is gone when the callback runs; the
        // list is shared by reference.
        return [&calls, who](double id) { calls.push_back(who + " " + std::to_string(static_cast<int64_t>(id))); };
    };
    g_IapCallBack(Value(3), record("first"));
    g_IapCallBack(Value(3), record("vip"));
    g_IapCallBack(Value(5), record("card"));
    struct Case {
        Value kind, id;
        // The whole list of calls so far, not just this row's. The rows therefore depend on their
        // order, and a kind without a callback repeats the list before it.
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {Value(3), Value("301"), {"vip 301"}},
        {Value(5), Value(502), {"vip 301", "card 502"}},
        {Value(4), Value("401"), {"vip 301", "card 502"}},
    };
    for (const auto& c : cases) {
        // The id may come as text or as a number: "301" and 502 both reach the callback as a
        // double.
        ports::g_IapCallBack.getIapFunc(c.kind, c.id);
        EXPECT_EQ(calls, c.after) << c.kind.toString();
    }
}

TEST_F(NativeBridge, PauseAndResumeSendTheirTimeRequests) {
    pf::native().callGlobal("g_AppPauseCallBack", {});
    // The pause request must arrive before the resume is raised, so that the order of the time
    // requests checked below is settled.
    ASSERT_TRUE(pump([&] { return endpoint->received("request_msgString").size() == 1; }));
    pf::native().callGlobal("g_AppResumeCallBack", {});
    ASSERT_TRUE(pump([&] { return endpoint->received("request_time").size() == 3; }));
    const auto times = endpoint->received("request_time");
    EXPECT_EQ(times[0].record.get("nType"), Value(-1));
    EXPECT_EQ(times[1].record.get("nType"), Value(100));
    EXPECT_EQ(times[2].record.get("nType"), Value(-30));
    // No game clock and no time answer yet: no online seconds, no version.
    EXPECT_TRUE(times[1].record.get("nValue").isNil());
    const auto msg = endpoint->received("request_msgString")[0].record;
    EXPECT_EQ(msg.get("nType"), Value(200));
    EXPECT_TRUE(msg.get("value1").isNil());
}

TEST_F(NativeBridge, NoticesIdentifiersAndDeepLinksAreTakenAsData) {
    auto& n = pf::native();
    n.callGlobal("g_AppstoreOffMsgCallBack", {Value("回来"), Value(19)});
    // The two calls differ by one in the second argument, and just one push is added: 19 is too
    // small and 20 is enough.
    n.callGlobal("g_AppstoreOffMsgCallBack", {Value("回来"), Value(20)});
    // The text is read as a Lua table of data. productID is taken and the additional field does no
    // harm.
    n.callGlobal("g_getIDFACallBack", {Value("return {productID = 'idfa-1', extra = 2}")});
    n.callGlobal("moblinkHandler", {Value(R"({"svID": 3, "playerID": "p9"})")});
    n.callGlobal("moblinkHandler", {Value("not json")});
    // The callbacks take effect on the next director step, so nothing can be checked before it.
    pf::director().step(0.016);
    ASSERT_EQ(n.callsOf("API_AddLocalPush").size(), 1u);
    EXPECT_EQ(n.callsOf("API_AddLocalPush")[0].args[2], Value(20));
    EXPECT_EQ(n.callsOf("API_AddLocalPush")[0].args[1], Value(0));
    EXPECT_EQ(g_IDFA, "idfa-1");
    EXPECT_EQ(n.callsOf("API_getIDFV").size(), 1u);
    // The number 3 is stored as text, and the later "not json" leaves both stored values as they
    // were.
    EXPECT_EQ(pf::settings().getString("playerFXSvrID"), "3");
    EXPECT_EQ(pf::settings().getString("playerID"), "p9");
    // A function call is not data, so the whole text is refused and the earlier identifier stays.
    n.callGlobal("g_getIDFACallBack", {Value("return {productID = os.time()}")});
    pf::director().step(0.016);
    EXPECT_EQ(g_IDFA, "idfa-1");
    // A second load keeps one set of callbacks and empties the identifier.
    g_LoadFile("app.common.vemo_GCCFunc");
    EXPECT_EQ(g_IDFA, "");
}

TEST_F(NativeBridge, ATapTapLoginBeforeTheLoginScreenIsOnlyStored) {
    std::vector<std::string> logins;
    loginSceneLink().VisitorLogin = [&](const std::string& id, const std::string& name) {
        logins.push_back(id + "|" + name);
    };
    g_LoginTapTapCallback("return {userID = 'u1', nickName = '甲', unionid = 'n1', openid = 'o'}");
    EXPECT_EQ(g_userLoginData.get("userID"), Value("u1"));
    EXPECT_EQ(G_taptapOpenid, "");
    // With the login screen not opened, this starts no login even though user data is already
    // stored.
    g_androidAntiAddFunc("");
    EXPECT_TRUE(logins.empty());

    loginSceneLink().opened = true;
    g_LoginTapTapCallback("return {userID = 'u1', nickName = '甲', unionid = 'n1'}");
    g_LoginTapTapCallback("return {userID = 'u2', nickName = '乙', unionid = 'n2', more = 1}");
    g_LoginTapTapCallback("return {nickName = '丙'}");  // no ids: identity unchanged
    g_LoginTapTapCallback("return {userID = u3}");      // not data: ignored
    // Each call logs in with the last complete identity. The text without ids replaced the stored
    // nickName by 丙, yet the login still uses u2 and 乙.
    g_androidAntiAddFunc("");
    g_androidAntiAddFunc("");
    EXPECT_EQ(logins, (std::vector<std::string>{"u2|乙", "u2|乙"}));
    EXPECT_EQ(G_taptapOpenuserID, "n2");
    EXPECT_EQ(g_userLoginData.get("nickName"), Value("丙"));
}

TEST_F(NativeBridge, AndroidHostCallsFailWithoutTheHostAndCarryTheirArguments) {
    // This must come before any host method is registered: a call that nobody answers gives false
    // and does not throw.
    EXPECT_EQ(API_taptapLogOut(), Value(false));
    auto& n = pf::native();
    for (const char* m : {"setPackageCallBack", "getPackageIds", "setMediaVolume", "joinQQGroup",
                          kAdsCallbackMethod, "showAd"})
        n.registerHostMethod(
            m, [](const std::vector<pf::HostArg>&) { return std::optional<Value>(Value()); });
    g_Cfg.Platform = kTargetAndroid;
    G_PackageName = "D";
    API_Package_android_callback([](const std::string& ret) { g_androidPackageFunc(ret); });
    API_getPackage_android();
    // The handle stands for the callback passed to the host; invoking it plays the host's answer,
    // which the next step delivers.
    n.invokeHandle(n.lastHandle("setPackageCallBack"), "return {Package = 'com.game.tap'}");
    pf::director().step(0.016);
    EXPECT_EQ(G_PackageName, "com.game.tap");
    // This text returns no table, so it is ignored and the package name from the first answer
    // stays.
    n.invokeHandle(n.lastHandle("setPackageCallBack"), "Package = 1");
    pf::director().step(0.016);
    EXPECT_EQ(G_PackageName, "com.game.tap");

    for (double v : {0.0, 100.0, 55.7}) API_setMediaVolume_android(v);
    const auto vol = n.callsOf("setMediaVolume");
    ASSERT_EQ(vol.size(), 3u);
    EXPECT_EQ(vol[0].hostArgs[0].text, "setReloginCallBack");
    EXPECT_EQ(vol[0].hostArgs[1].number, 0);
    EXPECT_EQ(vol[1].hostArgs[1].number, 100);
    // The fraction is cut off, not rounded: 55.7 becomes 55.
    EXPECT_EQ(vol[2].hostArgs[1].number, 55);

    // An Android video: the host answers the state as text; the purpose's function runs
    // one second later, whether or not the server has answered.
    int ran = 0;
    setADSFunc(Value(g_tbAdsReward.fubenLu), [&] { ++ran; });
    g_API_playAds(Value(g_tbAdsReward.fubenLu), Value(5));
    ASSERT_EQ(n.callsOf("showAd").size(), 1u);
    EXPECT_EQ(n.callsOf(kAdsCallbackMethod)[0].hostArgs[0].text, "setadsresultcallback");
    // The state arrives as the text "6" and must be treated like the number 6 of a finished video.
    n.invokeHandle(n.lastHandle(kAdsCallbackMethod), "6");
    pf::director().step(0.016);  // delivered
    // The second starts at delivery, which is why that has a step of its own: 0.9 is too early,
    // and another 0.2 makes 1.1.
    pf::director().step(0.9);
    EXPECT_EQ(ran, 0);
    pf::director().step(0.2);
    EXPECT_EQ(ran, 1);
    ASSERT_TRUE(waitReports(2));
    const std::string fb = std::to_string(g_tbAdsReward.fubenLu);
    EXPECT_EQ(videoReports(), (std::vector<std::string>{"1/4//", "1/6/" + fb + "/5"}));
}

}  // namespace
