// The simulated native layer: calls by name, host calls with handles, callbacks delivered
// on the frame loop, and the desktop program's default answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"
#include "platform/native/Native.h"
#include "support/TestDir.h"

namespace {

// The director and the native layer are shared objects. Both are reset before and after each test,
// since a callback left registered or queued would refer to locals of a test that has ended.
class NativeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::director().reset();
        pf::native().reset();
    }
    void TearDown() override {
        pf::native().reset();
        pf::director().reset();
    }
};

TEST_F(NativeTest, NativeFunctionsAnswerByNameAndUnknownNamesFail) {
    auto& n = pf::native();
    n.registerFunction("API_GetDeviceID", [](const pf::NativeArgs&) { return Value("dev-1"); });
    auto r = n.call("API_GetDeviceID");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->asString(), "dev-1");
    // A failed call returns an empty optional but is still recorded with its arguments, so the log
    // below holds two calls.
    EXPECT_FALSE(n.call("API_missing", {Value(1)}));
    ASSERT_EQ(n.calls().size(), 2u);
    EXPECT_EQ(n.calls()[1].name, "API_missing");
    EXPECT_EQ(n.calls()[1].args[0], Value(1));
}

TEST_F(NativeTest, GlobalCallbacksArriveOnTheFrameLoopInOrderAndAfterTheirDelay) {
    auto& n = pf::native();
    std::vector<std::string> got;
    n.registerGlobal("g_cb", [&](const pf::NativeArgs& a) { got.push_back(a[0].toString()); });
    // Queued first but due last. The steps add up to 0.1, then 0.4, then 0.6, so the delay of 0.5
    // runs out only in the third.
    n.callGlobal("g_cb", {Value("late")}, 0.5);
    n.callGlobal("g_cb", {Value("first")});
    n.callGlobal("g_cb", {Value("second")});
    // Nothing is registered under this name. The entry is accepted, then discarded when due, so
    // the pending count still reaches zero.
    n.callGlobal("g_nobody", {Value("dropped")});
    EXPECT_TRUE(got.empty());  // never inside the call
    pf::director().step(0.1);
    EXPECT_EQ(got, (std::vector<std::string>{"first", "second"}));
    pf::director().step(0.3);
    EXPECT_EQ(got.size(), 2u);
    pf::director().step(0.2);
    EXPECT_EQ(got, (std::vector<std::string>{"first", "second", "late"}));
    EXPECT_EQ(n.pendingDeliveries(), 0u);
}

TEST_F(NativeTest, HostCallsFailWithoutTheMethodAndKeepTheLatestHandle) {
    auto& n = pf::native();
    EXPECT_FALSE(n.callHost("taptapLogin", {}));
    // The returned optional holds an empty Value: the call succeeded without a result. An empty
    // optional would count as failure, as in the call above.
    n.registerHostMethod("setPackageCallBack", [](const std::vector<pf::HostArg>&) {
        return std::optional<Value>(Value());
    });
    std::string got;
    const auto h1 = n.makeCallbackHandle([&](const std::string& t) { got = "old:" + t; });
    const auto h2 = n.makeCallbackHandle([&](const std::string& t) { got = "new:" + t; });
    EXPECT_TRUE(n.callHost("setPackageCallBack",
                           {pf::HostArg::str("setPackageCallBack"), pf::HostArg::callback(h1)}));
    EXPECT_TRUE(n.callHost("setPackageCallBack",
                           {pf::HostArg::str("setPackageCallBack"), pf::HostArg::callback(h2)}));
    // The latest handle is kept under the host method's name, so the second call replaced h1 with
    // h2.
    EXPECT_EQ(n.lastHandle("setPackageCallBack"), h2);
    EXPECT_TRUE(n.invokeHandle(n.lastHandle("setPackageCallBack"), "return {Package='x'}"));
    EXPECT_FALSE(n.invokeHandle(9999, "nobody"));
    // Text sent to a handle is checked only after a step, because it too arrives on the frame
    // loop.
    pf::director().step(0.016);
    EXPECT_EQ(got, "new:return {Package='x'}");
}

TEST_F(NativeTest, DesktopDefaultsGiveDeviceIdMd5AndAVideoThatPaysOut) {
    pf::installDesktopNative({"desk-42", "1.111.6", "visitor", 2});
    auto& n = pf::native();
    EXPECT_EQ(n.call("API_GetDeviceID")->asString(), "desk-42");
    const testsupport::TestDir tmp("native-md5");
    const auto file = tmp / "abc.txt";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // digest is asked for.
    std::ofstream(file) << "abc";
    EXPECT_EQ(n.call("API_GetFileMd5", {Value(file.string())})->asString(),
              "900150983cd24fb0d6963f7d28e17f72");
    // A missing file is answered with an empty string; the call itself does not fail.
    EXPECT_EQ(n.call("API_GetFileMd5", {Value("/no/such/file")})->asString(), "");

    std::vector<int64_t> states;
    n.registerGlobal("g_AdsCallBack",
                     [&](const pf::NativeArgs& a) { states.push_back(a[1].asInt()); });
    n.call("API_playAds", {Value(1)});
    pf::director().runFor(3, 0.1);
    // Comparing the whole vector checks the order and the number of callbacks as well as their
    // values.
    EXPECT_EQ(states, (std::vector<int64_t>{3, 4, 6, 5}));

    std::vector<Value> login;
    n.registerGlobal("WechatLogin", [&](const pf::NativeArgs& a) { login = a; });
    n.call("API_qqLogin");
    pf::director().runFor(1, 0.1);
    // The size is asserted first because the next line indexes the third argument.
    ASSERT_EQ(login.size(), 3u);
    EXPECT_EQ(login[2].asString(), "visitor");
}

TEST_F(NativeTest, DesktopAndroidHostLogsTheVisitorInThroughTapTap) {
    auto& n = pf::native();
    // The last field switches on the simulated host, without which callHost has no methods to
    // reach.
    pf::installDesktopNative({"desk-42", "1.7.6", "visitor", 2, true});
    std::vector<std::string> got;
    const auto tap = n.makeCallbackHandle([&](const std::string& t) { got.push_back("tap " + t); });
    const auto anti = n.makeCallbackHandle([&](const std::string& t) { got.push_back("anti " + t); });
    // Both callbacks have to be handed over before taptapLogin, which answers through them.
    ASSERT_TRUE(n.callHost("setTaptapLoginCallBack",
                           {pf::HostArg::str("setTaptapLoginCallBack"), pf::HostArg::callback(tap)}));
    // The string argument differs from the method name here, and the handle is still the one
    // called.
    ASSERT_TRUE(n.callHost("setAntiAddCallBack",
                           {pf::HostArg::str("setLoginCallBack"), pf::HostArg::callback(anti)}));
    ASSERT_TRUE(n.callHost("getPackageIds", {}));
    ASSERT_TRUE(n.callHost("taptapLogin", {}));
    pf::director().runFor(1, 0.1);
    // The login result arrives first, as text with the visitor's name in several fields, and the
    // second callback follows with empty text.
    EXPECT_EQ(got, (std::vector<std::string>{
                       R"(tap return {userID = "visitor", nickName = "visitor", unionid = "visitor", accessToken = "visitor-token"})",
                       "anti "}));
    // Without the option there is no host: its calls fail, as off Android.
    n.reset();
    pf::installDesktopNative({"desk-42", "1.111.6", "visitor", 2});
    EXPECT_FALSE(n.callHost("taptapLogin", {}));
}

}  // namespace
