// Shared fixture of the player-state tests: a fresh writable folder and settings, a small
// configuration database on a real SQLite file, the stepped clock reset, and the modules of
// the account, bag and feature stores, the senders, the base controller and the window
// manager loaded afresh. Tips, dialogs and sounds are recorded.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "support/GameWorld.h"
#include "support/TestDir.h"
#include "app/common/WndMgr.h"
#include "app/common/cfgDBMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_global.h"
#include "app/control/baseConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/init/resetGame.h"
#include "config/Config.h"
#include "platform/db/Database.h"
#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"
#include "public/protocol/init.h"

// Configuration rows the stores and handlers read.
inline const char* kStoreFixtureSql = R"sql(
CREATE TABLE goods_D (key INTEGER, name TEXT, yanse INTEGER);
INSERT INTO goods_D VALUES (11000001, '钻石', 5), (11000002, '金币', 2), (11000004, '经验', 1),
  (11000005, 'VIP积分', 4), (12000026, '探索令', 3), (12000013, '藏宝图', 2),
  (81000001, '攻击符文', 4), (87000001, '狂暴', 3);
CREATE TABLE VIPLev_D (key INTEGER, getMathExp INTEGER, value1 INTEGER, value2 INTEGER);
INSERT INTO VIPLev_D VALUES (1, 10, 10, 1), (2, 100, 20, 2), (3, 1000, 30, 3);
CREATE TABLE zz_game_D (key INTEGER, value REAL);
INSERT INTO zz_game_D VALUES (1, 50), (29, 1), (30, 0), (31, 1000);
CREATE TABLE map_D (key INTEGER, rolelevel INTEGER);
INSERT INTO map_D VALUES (1, 50), (2, 80);
CREATE TABLE headKuang_D (key INTEGER, name TEXT, num INTEGER);
INSERT INTO headKuang_D VALUES (1001, '青铜框', 0), (1002, '白银框', 5);
)sql";

struct RecordedTip {
    std::string text;
    int colour;
    bool equ = false;  // the equipment tip, not the text tip
    bool operator==(const RecordedTip& o) const {
        return text == o.text && colour == o.colour && equ == o.equ;
    }
};
inline std::ostream& operator<<(std::ostream& os, const RecordedTip& t) {
    return os << "{" << t.text << ", " << t.colour << (t.equ ? ", equipment" : "") << "}";
}

class StoreEnv : public ::testing::Test {
  protected:
    void SetUp() override {
        root = tmp_.emplace("core4").path();
        testsupport::freshGameWorld(root, {std::string(GAME_SOURCE_DIR) + "/res/"});
        if (useSampleDatabase()) {
            // The sample tables the build makes from res/dbfile.
            std::filesystem::copy_file(std::string(GAME_BINARY_DIR) + "/dbfile/game.db",
                                       root / "pkg" / "dbfile" / "game.db");
        } else {
            ASSERT_TRUE(testsupport::writeGameDb(root, {kStoreFixtureSql}));
        }
        uiLink().tip = [this](const std::string& t, int c) { tips.push_back({t, c}); };
        uiLink().equTip = [this](const std::string& t, int c) { tips.push_back({t, c, true}); };
        uiLink().playEffect = [this](int id) { sounds.push_back(id); };
        uiLink().confirmDialog = [this](const std::string& t, std::function<void()> ok) {
            dialogs.push_back(t);
            confirm = std::move(ok);
        };
        uiLink().notice = [this](const std::string& t) { notices.push_back(t); };
        uiLink().openLoadingScreen = [this] { ++loadingScreens; };
        uiLink().isLoadingScreenShown = [this] { return loadingShown; };
        ASSERT_TRUE(testsupport::loadGameConfig());
        for (const char* m :
             {"app.common.vemo_numData", "app.common.g_scheduleTime", "app.common.WndMgr",
              "app.serverContorl.svSendMsgControl", "app.control.baseConTrol", "app.gData.init"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        ASSERT_TRUE(g_baseMsg && g_bagMsg && g_baseConTrol);
    }

    // The shipped sample tables in place of the small fixture above.
    virtual bool useSampleDatabase() const { return false; }

    void TearDown() override {
        recorded.clear();
        resetGameGlobals();
        pf::director().reset();
        tmp_.reset();
    }

    // Connects a recorder to a port's signal: each call adds `what` ("target.method") and
    // its arguments; a query answers `result` (its type's default when none is given). A
    // window's recorder, like the window's own methods, hears calls only while it is open.
    template <class R, class... A, class... Res>
    void recordMethod(Signal<R(A...)>& signal, const std::string& what, Res... result) {
        const std::string target = what.substr(0, what.find('.'));
        recorded.add(signal.connect([this, what, target, result...](A... a) -> R {
            const bool window = g_WndMgr && g_WndMgr->getTbWndMsg(target);
            if (window && !uiIsWndOpen(target)) return R();
            calls.push_back(what);
            callArgs.push_back({Value(a)...});
            if constexpr (!std::is_void_v<R>) return R(result...);
        }));
    }
    int callCount(const std::string& what) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), what));
    }

    // A UI root on the running scene, so that windows can open.
    void makeUiRoot() {
        if (!g_GameDataMgr.rootObj)
            g_GameDataMgr.rootObj = pf::ui::UIRoot::create(pf::director().getRunningScene());
    }

    std::optional<testsupport::TestDir> tmp_;
    std::filesystem::path root;
    std::vector<RecordedTip> tips;
    std::vector<int> sounds;
    std::vector<std::string> dialogs, notices;
    std::function<void()> confirm;
    int loadingScreens = 0;
    bool loadingShown = false;
    Connections recorded;
    std::vector<std::string> calls;
    std::vector<std::vector<Value>> callArgs;
};
