// Answers of a hostile or broken server through the connection, as frames under the game's
// schema, with the screens that read them open: every number the server chooses in the
// arena's and islands' records, the exploration field's and idle play's answers and the
// idle team list is refused through the checked conversion, logged once by its field's
// name, and the open screens stay usable.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "GameEndpoint.h"
#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_global.h"
#include "app/common/svNumber.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/rankMsg.h"
#include "app/init/init.h"
#include "app/init/resetGame.h"
#include "app/msg/WebSocket.h"
#include "config/Config.h"
#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"
#include "support/TestDir.h"

namespace {

Value rec(std::initializer_list<std::pair<Value, Value>> items) { return Value::object(items); }
Value list(std::initializer_list<Value> items) { return Value::array(items); }

constexpr int64_t kOwnUser = 1001;
constexpr int64_t kOpponent = 2002;

class HostileAnswers : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<testsupport::TestDir>("hostile_answers");
        auto& fu = pf::fileUtils();
        fu.setWritablePath(dir_->path().string() + "/");
        fu.setSearchPaths({std::string(GAME_SOURCE_DIR) + "/res/", std::string(GAME_BINARY_DIR) + "/"});
        fu.purgeCachedEntries();
        pf::ui::PackageRegistry::instance().useSearchPaths();
        endpoint_ = devserver::GameEndpoint::fromProtocolDir(std::string(GAME_SOURCE_DIR) + "/res/protocol");
    }
    static void TearDownTestSuite() {
        resetGameGlobals();
        kept_.reset();
        endpoint_.reset();
        dir_.reset();
    }

    // The game's modules as the login screen loads them, the tables read once; no server,
    // so requests stay queued.
    void SetUp() override {
        pf::director().reset();
        if (g_cfgMsg) kept_ = std::move(g_cfgMsg);
        resetGameGlobals();
        resetSvRefusedFields();
        for (const auto& key : pf::settings().keys()) pf::settings().remove(key);
        g_Cfg.Platform = kTargetIphone;
        uiLink().tip = [](const std::string&, int) {};
        uiLink().notice = [](const std::string&) {};
        WebSocketMgr::setTipHandler([](const std::string&) {});
        for (const auto& name : appInitList()) {
            if (name == kLoadAllDbStep) {
                if (kept_)
                    g_cfgMsg = std::move(kept_);
                else if (g_cfgMsg)
                    g_cfgMsg->loadAllDb();
                continue;
            }
            pf::loadModule(name);
        }
        ASSERT_TRUE(WebSocket && g_WndMgr && g_cfgMsg);
        g_GameDataMgr.SvrIp.clear();
        g_GameDataMgr.loginSucc = true;
        g_GameDataMgr.userid = Value(kOwnUser);
        g_GameDataMgr.rootObj = pf::ui::UIRoot::create(pf::director().getRunningScene());
    }
    void TearDown() override {
        if (g_cfgMsg) kept_ = std::move(g_cfgMsg);
        resetGameGlobals();
    }

    // The answer as a frame on the connection: encoded under the schema, decoded and
    // dispatched as from the wire.
    void deliver(const std::string& message, const Value& record) {
        const auto frame = endpoint_->frame(message, record);
        ASSERT_TRUE(frame) << message << " does not encode: " << record.dump();
        WebSocket->onMessage(*frame);
    }
    static void step(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) pf::director().step(0.05);
    }

    static std::unique_ptr<testsupport::TestDir> dir_;
    static std::shared_ptr<devserver::GameEndpoint> endpoint_;
    static std::unique_ptr<cfgMsg> kept_;
};

std::unique_ptr<testsupport::TestDir> HostileAnswers::dir_;
std::shared_ptr<devserver::GameEndpoint> HostileAnswers::endpoint_;
std::unique_ptr<cfgMsg> HostileAnswers::kept_;

// A player's record with one hero whose attributes are `att` (id, value pairs).
Value userRecord(int64_t user, int64_t hero, std::vector<std::pair<Value, int64_t>> att) {
    Value atts = Value::table();
    int i = 0;
    for (const auto& [id, value] : att) atts.set(Value(++i), rec({{"id", id}, {"attValue", value}}));
    return rec({{"id", user},
                {"nickName", user == kOwnUser ? "我" : "对手"},
                {"roleLev", 30},
                {"RoleAttInfo", list({rec({{"id", hero}, {"batIndex", 1}, {"attInfo", atts}})})}});
}

// Both teams, the opponent's hero carrying the attribute id `x` beside its real ones.
Value bothTeams(const Value& x) {
    return list({userRecord(kOwnUser, 90000001, {{Value(4), 40000}, {Value(6), 300000}, {Value(9), 10000}}),
                 userRecord(kOpponent, 90000002, {{x, 100}, {Value(4), 40000}, {Value(6), 300000}, {Value(9), 10000}})});
}

struct Case {
    const char* what;
    const char* screen;  // open before the answers
    std::function<std::vector<std::pair<std::string, Value>>(const Value&)> answers;
    const char* field;        // the refused field's name
    const char* shownAfter;   // the window on top afterwards
};

TEST_F(HostileAnswers, EveryServerNumberOfTheNewFeaturesIsCheckedAndTheScreensStayUsable) {
    const std::vector<Case> cases = {
        {"an arena opponent's attribute id", "b_jjc",
         [](const Value& x) {
             return std::vector<std::pair<std::string, Value>>{
                 {"response_jjcInfo", rec({{"status", kOpponent}, {"nType", 4}, {"tbUserMsg", bothTeams(x)}})}};
         },
         "attInfo.id", "B_batPKSence"},
        {"an island defender's attribute id", "b_fudiSence",
         [](const Value& x) {
             return std::vector<std::pair<std::string, Value>>{
                 {"response_daoyuMsg", rec({{"status", 1}, {"nType", 3}, {"lingyuCfgID", 21}})},
                 {"response_daoyuMsg",
                  rec({{"status", 1}, {"nType", 2}, {"daoyuID", 1}, {"tbUserMsg", bothTeams(x)}})}};
         },
         "attInfo.id", "B_batPKSence"},
        {"the exploration field's answer kind", "B_mapFubenPlayer",
         [](const Value& x) {
             return std::vector<std::pair<std::string, Value>>{
                 {"response_fubenPk", rec({{"status", 1}, {"nType", x}})}};
         },
         "fubenPk.nType", "B_mapFubenPlayer"},
        {"idle play's answer kind", "B_mapFuben3",
         [](const Value& x) {
             return std::vector<std::pair<std::string, Value>>{
                 {"response_fangzhiInfo", rec({{"status", 1}, {"nType", x}, {"fangzhiInfo", rec({{"mapLev", 1}})}})}};
         },
         "fangzhiInfo.nType", "B_mapFuben3"},
        {"a pet id of the idle team list", "B_mapFuben3",
         [](const Value& x) {
             return std::vector<std::pair<std::string, Value>>{
                 {"response_fangzhiInfo",
                  rec({{"status", 1}, {"nType", 2}, {"fangzhiInfo", rec({{"mapLev", 1}, {"tbBatHeroID", list({x, x})}})}})}};
         },
         "fangzhiInfo.hero", "B_mapFuben3"},
        {"idle play's reward time", "B_mapFuben3",
         [](const Value& x) {
             return std::vector<std::pair<std::string, Value>>{
                 {"response_fangzhiInfo",
                  rec({{"status", 1}, {"nType", 0}, {"fangzhiInfo", rec({{"mapLev", 1}, {"getRewardTime", x}})}})}};
         },
         "getRewardTime", "B_mapFuben3"},
    };
    const Value extremes[] = {Value(std::numeric_limits<int64_t>::max()), Value(std::numeric_limits<int64_t>::min()),
                              Value(int64_t{1} << 54)};
    bool first = true;
    for (const auto& c : cases) {
        for (const Value& x : extremes) {
            SCOPED_TRACE(std::string(c.what) + " = " + x.toString());
            if (!first) {
                TearDown();
                SetUp();
            }
            first = false;
            g_WndMgr->showWnd(c.screen);
            ASSERT_EQ(g_WndMgr->getTopWndID(), std::optional<std::string>(c.screen));
            // Twice: a repeated answer is refused the same way and logged no more.
            for (int again = 0; again < 2; ++again)
                for (const auto& [message, record] : c.answers(x)) deliver(message, record);
            step(1.0);
            EXPECT_EQ(svRefusedFields().count(c.field), 1u);
            EXPECT_EQ(g_WndMgr->getTopWndID(), std::optional<std::string>(c.shownAfter));
            EXPECT_NE(g_WndMgr->getWnd(c.shownAfter), nullptr);
        }
    }
}

// A ranking answer of a million rows (about 10 MB, under the message limit) keeps what the
// board can show: the rest is read past, never built, with one log line.
TEST_F(HostileAnswers, AListLongerThanItsScreenShowsIsCutToIt) {
    constexpr int kRows = 1000000;
    Value ranks = Value::table();
    Value users = Value::table();
    for (int i = 1; i <= kRows; ++i) ranks.set(Value(i), rec({{"id", i}, {"value", kRows - i}}));
    for (int i = 1; i <= 200; ++i) users.set(Value(i), rec({{"id", 5000 + i}, {"nickName", "p"}, {"roleLev", 30}}));
    deliver("response_rankInfo", rec({{"status", 1}, {"nType", 1}, {"tbRank", ranks}, {"tbUserMsg", users}}));
    const Value kept = g_rankMsg->getRankMsg();
    ASSERT_TRUE(kept.isTable());
    EXPECT_EQ(kept.tbl()->size(), 100u);
    EXPECT_EQ(kept.get(1).get("value").asInt(), kRows - 1);
    EXPECT_TRUE(kept.get(101).isNil());
    EXPECT_TRUE(g_rankMsg->getTbUserMsg(Value(5100)).isTable());
    EXPECT_TRUE(g_rankMsg->getTbUserMsg(Value(5101)).isNil());
}

}  // namespace
