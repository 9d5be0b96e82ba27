// The settings page: the switches, the statistics, the feedback, the logout keys and tips,
// and the review build's page.
#include "AccountEnv.h"

#include "app/common/gameMusic.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/views/b_setSence.h"
#include "app/views/panle/setNameItem.h"
#include "config/Config.h"
#include "platform/native/Native.h"
#include "platform/settings/Settings.h"

namespace {

class Settings : public AccountEnv {
  protected:
    void TearDown() override {
        g_Cfg.Platform = kTargetWindows;
        pf::native().clearHostMethods();
        AccountEnv::TearDown();
    }
};

TEST_F(Settings, LogoutKeysAndTipFollowThePlatform) {
    EXPECT_EQ(userShard(199999), 0);
    EXPECT_EQ(userShard(200000), 1);
    EXPECT_EQ(userShard(399999), 1);
    EXPECT_EQ(userShard(250000), 1);

    // No platform logout on the desktop: the keys are written, no success is claimed.
    g_GameDataMgr.userid = Value(250000);
    pf::settings().setInt("useridSev1", 7);
    EXPECT_EQ(accountLogout(), "请重启游戏后重新登录");
    EXPECT_EQ(pf::settings().getInt("useridCatr1", 0), 250000);
    EXPECT_EQ(pf::settings().getInt("useridSev1", -1), 0);

    // Android without the host method: the call fails, the tip stays neutral.
    g_Cfg.Platform = kTargetAndroid;
    EXPECT_EQ(accountLogout(), "请重启游戏后重新登录");
    // Android whose host logs out.
    pf::native().registerHostMethod("taptaplogOut", [](const std::vector<pf::HostArg>&) {
        return std::optional<Value>(Value());
    });
    EXPECT_EQ(accountLogout(), "登出成功，请重启游戏");
}

TEST_F(Settings, PageSwitchesStatisticsAndFeedback) {
    g_GameDataMgr.userid = Value(1001);
    g_GameDataMgr.nickname = Value("游客1001");
    // The creation time as the login answer delivers it: a string of seconds.
    const Value login = wire("res_login", Value::object({{"ok", true}, {"userid", 1001}, {"create_time", "1766750400"}}));
    ASSERT_TRUE(login.get("create_time").isString());
    g_GameDataMgr.create_time = login.get("create_time");  // 2025-12-26 20:00 (UTC+8)
    GshenheTyep = Value(2);
    auto page = open<b_setSence>("b_setSence");
    ASSERT_TRUE(page && page->rootLayout);
    auto root = page->rootLayout;
    EXPECT_EQ(pageOf(root, "c5"), 0) << "review build";
    EXPECT_EQ(text(root, "textPlayerName"), "昵称：游客1001");
    EXPECT_EQ(text(root, "textCreateID"), "ID：1001");
    EXPECT_EQ(text(root, "textCreateTime"), "创建时间：2025年12月26日__20:00:00");
    EXPECT_EQ(text(root, "textLev"), "人物等级：6级/上限53级");

    // Music off shows "0" and is stored; on again shows "1".
    ASSERT_TRUE(g_gameMusic);
    g_gameMusic->setBCanPlayMusic(true);
    page->setMusicBtn();
    ASSERT_TRUE(tap(root, "item100"));
    EXPECT_EQ(text(root, "item100"), "0");
    EXPECT_FALSE(g_gameMusic->getBCanPlayMusic());
    ASSERT_TRUE(tap(root, "item100"));
    EXPECT_EQ(text(root, "item100"), "1");
    EXPECT_TRUE(g_gameMusic->getBCanPlayMusic());
    const bool effect = g_gameMusic->getBCanPlayEffect();
    ASSERT_TRUE(tap(root, "item101"));
    EXPECT_EQ(g_gameMusic->getBCanPlayEffect(), !effect);
    EXPECT_EQ(text(root, "item101"), effect ? "0" : "1");

    // Feedback of blanks: an empty text goes out, the tip shows at once.
    root->getChild("decName")->setText("   ");
    tips.clear();
    ASSERT_TRUE(tap(root, "btnKf"));
    EXPECT_TRUE(tipped("提交完成"));
    root->getChild("decName")->setText("  卡住了 ");
    ASSERT_TRUE(tap(root, "btnKf"));
    ASSERT_TRUE(waitSent("request_msgString", 2));
    EXPECT_EQ(sent("request_msgString")[0].get("nType").asInt(), 1);
    EXPECT_EQ(sent("request_msgString")[0].get("dec").toString(), "");
    EXPECT_EQ(sent("request_msgString")[1].get("dec").toString(), "卡住了");

    // The logout from the page: the neutral tip on the desktop.
    tips.clear();
    ASSERT_TRUE(tap(root, "setTaptapQuit"));
    EXPECT_TRUE(tipped("请重启游戏后重新登录"));
    GshenheTyep = Value();
}

}  // namespace

namespace {

TEST_F(Settings, RenamingGoesThroughTheServer) {
    g_GameDataMgr.nickname = Value("游客1001");
    std::string err;
    ASSERT_TRUE(endpoint->loadScenario(R"({"rules": [{"message": "request_setName", "answers": [
        {"message": "response_setName", "record": {"status": 1, "nType": 0, "name": "新名字"}}]}]})", &err))
        << err;
    countSentFromHere({"request_setName"});
    ASSERT_NE(pf::loadModule("app.views.panle.setNameItem"), pf::LoadResult::Failed);
    ASSERT_TRUE(g_setNameItem);
    auto page = open<b_setSence>("b_setSence");
    ASSERT_TRUE(page && page->rootLayout);
    auto type = [&](const std::string& name) {
        ASSERT_TRUE(tap(page->rootLayout, "setNameBtn"));
        auto popup = g_setNameItem ? g_setNameItem->panel() : nullptr;
        ASSERT_TRUE(popup);
        popup->getChild("textName")->setText(name);
        ASSERT_TRUE(tap(popup, "Button"));
    };
    // Without a rename ticket nothing goes out; the popup stays until closed.
    shellHooks().getGoodsTbMsg = [](int64_t) { return int64_t{0}; };
    type("新名字");
    ASSERT_TRUE(g_setNameItem->panel());
    ASSERT_TRUE(tap(g_setNameItem->panel(), "closeBtn"));
    // With one the server renames; the page shows the name of its answer.
    shellHooks().getGoodsTbMsg = [](int64_t id) { return id == kRenameTicketId ? int64_t{1} : int64_t{0}; };
    type("新名字");
    ASSERT_TRUE(waitSent("request_setName", 1));
    EXPECT_EQ(sent("request_setName").size(), 1u) << "the refused try sent nothing";
    EXPECT_EQ(sent("request_setName")[0].get("name").asString(), "新名字");
    ASSERT_TRUE(pump([&] { return text(page->rootLayout, "textPlayerName") == "昵称：新名字"; }));
    EXPECT_EQ(g_GameDataMgr.nickname.asString(), "新名字");
}

}  // namespace
