// Shared set-up of the window-shell tests: a fresh Director on a stepped clock, the UI
// root, the shipped "d_node" package with test screen packages beside it, the sample
// configuration database, and the shell's modules loaded afresh.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/TestDir.h"
#include "app/common/Timer.h"
#include "app/common/WndMgr.h"
#include "app/common/cfgDBMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/errorHook.h"
#include "app/common/shellHooks.h"
#include "app/init/resetGame.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"

namespace wndtest {

// What the test screens' hooks did, in order: "init:id", "open:id[:first arg]", "close:id".
inline std::vector<std::string>& wndLog() {
    // The static inside an inline function is one vector for the whole test program, so entries
    // outlive the test that wrote them; SetUp clears it before each test.
    static std::vector<std::string> log;
    return log;
}

// Stands in for real screen classes. No override calls the WndObj version, so a window of this
// class does nothing in its hooks but leave a line, and the order of lines is the order in which
// the manager ran the hooks.
class TestWnd : public WndObj {
  public:
    void initWnd() override { wndLog().push_back("init:" + wndId); }
    void openWnd(const std::vector<Value>& args) override {
        // Without arguments b_shop logs "open:b_shop"; with a first argument of 3 it would log
        // "open:b_shop:3". Further arguments are not logged.
        wndLog().push_back("open:" + wndId + (args.empty() ? "" : ":" + args[0].toString()));
    }
    void closeWnd() override { wndLog().push_back("close:" + wndId); }
};

inline const std::vector<std::string>& shellModules() {
    static const std::vector<std::string> m = {"app.common.Timer",
                                               "app.common.WndMgr",
                                               "app.common.vemo_GButton",
                                               "app.common.gAction",
                                               "app.common.gArmature",
                                               "app.common.g_scheduleTime",
                                               "app.common.gameMusic",
                                               "app.common.panleMgr",
                                               "app.common.itemPoolContorl",
                                               "app.views.panle.quedingItem",
                                               "app.views.panle.quedingItem2",
                                               "app.views.panle.setNameItem",
                                               "app.views.panle.b_helpPanle",
                                               "app.views.panle.connectItem",
                                               "app.views.panle.touchDDPanle",
                                               "app.views.panle.newPayerRw",
                                               "app.views.panle.ComponentShowMainBtn"};
    return m;
}

class WndEnv : public ::testing::Test {
  protected:
    void SetUp() override {
        // emplace builds the directory object and returns a reference to it, so the path is read
        // from the object that tmp_ owns until TearDown.
        writable = tmp_.emplace("wndtest").path();
        pf::fileUtils().setWritablePath(writable.string() + "/");
        auto& d = pf::director();
        d.reset();
        resetGameGlobals();
        d.setDeviceTime(1000);
        auto& settings = pf::settings();
        // The settings store is reached through a global accessor, so keys saved by an earlier
        // test would still be there without this sweep.
        for (const auto& key : settings.keys()) settings.remove(key);
        pf::Audio::instance().reset();
        g_Cfg.Platform = kTargetIphone;
        g_visibleSize = {710, 1440};
        // The safe area equals the visible size here, which means no inset; a test that wants one
        // sets this and calls reloadShell afterwards.
        g_SafeAreaSize = {0, 0, 710, 1440};
        wndLog().clear();

        auto& hooks = shellHooks();
        // The hooks capture the fixture and read its fields at every call, so a test can change
        // roleLev or maxRoleLev between two steps without installing anything again.
        hooks.getRoleLev = [this] { return std::pair<int64_t, bool>{roleLev, aboveCap}; };
        hooks.getMaxRoleLev = [this] { return maxRoleLev; };
        hooks.guideContinuation = [this] { return guideFunc; };
        hooks.isGuideContorlWnd = [this](const std::string& id) { guideTold.push_back(id); };

        auto& reg = pf::ui::PackageRegistry::instance();
        reg.removeAll();
        reg.clearSearchDirs();
        reg.addSearchDir(std::string(GAME_SOURCE_DIR) + "/res/ui");
        reg.addSearchDir(std::string(GAME_SOURCE_DIR) + "/tests/app/common/wnd/fixtures");
        // This callback holds a pointer to the fixture, which is why TearDown takes it out before
        // the fixture goes away.
        reg.setDiagnostics([this](const std::string& l) { diag.push_back(l); });
        root = pf::ui::UIRoot::create();
        // The shell and the tests share this one root, so emptying it through `root` also clears
        // the views that the shell put there.
        g_GameDataMgr.rootObj = root;

        loadConfig();
        for (const auto& [id, row] : wndMsg()) {
            const std::string module = wndModuleName(row);
            // The connectItem class comes from its own module in shellModules. The other two ids
            // are left without a class so that StackRules can show that such windows open nothing.
            if (id == "connectItem" || id == "componentSaiXuan" || id == "b_storyMap") continue;
            registerWndClass(module, [] { return std::make_shared<TestWnd>(); });
        }
        // Runs last because the shell loads against the configuration, hooks, root and screen
        // classes set up above.
        reloadShell();
    }

    void TearDown() override {
        resetGameGlobals();
        root.reset();
        pf::ui::PackageRegistry::instance().setDiagnostics(nullptr);
        pf::ui::PackageRegistry::instance().removeAll();
        pf::director().reset();
        tmp_.reset();
    }

    // Every module of the shell loaded afresh (as the load lists do).
    void reloadShell() {
        // ASSERT_EQ leaves only this function on a failure, so the modules after a failing one
        // stay unloaded; the caller goes on with the failure recorded.
        for (const auto& m : shellModules())
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
    }

    static void loadConfig() {
        pf::fileUtils().setSearchPaths({std::string(GAME_BINARY_DIR) + "/"});
        for (const char* m :
             {"app.common.cfgDBMgr", "app.common.cfgDBControl", "app.common.cfgMsg"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        g_cfgMsg->loadAllDb();
        // One known row serves as a probe: if the sample database was not built, the set-up fails
        // here with a clear message instead of in some later lookup.
        ASSERT_TRUE(getCfgMsg("music_D", 28).isTable()) << "the sample database is built";
    }

    // Steps the engine clock in frames of dt.
    void run(double seconds, double dt = 0.05) { pf::director().runFor(seconds, dt); }

    // The stack as one text, "MainScene,b_shop".
    static std::string stack() {
        // Ids run from the bottom of the stack to the top, so the last name is the window on top.
        std::string s;
        for (const auto& id : g_WndMgr->tbOpenWnd()) s += (s.empty() ? "" : ",") + id;
        return s;
    }
    static std::string log() {
        std::string s;
        for (const auto& e : wndLog()) s += (s.empty() ? "" : " ") + e;
        return s;
    }
    // Whether the window's view is shown on screen.
    static bool shown(const std::string& id) {
        auto w = g_WndMgr->getWnd(id);
        // False has three causes: no such window, a window without a view, or a view not on
        // screen. To prove that a window is alive but hidden, also check getWnd.
        return w && w->rootLayout && w->rootLayout->isShown();
    }
    // Index of a child of the UI root (-1 when absent): larger is in front.
    int rootIndex(const std::shared_ptr<pf::ui::Widget>& w) const {
        return w ? root->getChildIndex(w.get()) : -1;
    }
    // Sound effects played, by file.
    static std::vector<std::string> effects() { return pf::Audio::instance().playedEffects(); }

    // Optional, so that the directory can be created in SetUp and removed in TearDown instead of
    // living as long as the fixture object.
    std::optional<testsupport::TestDir> tmp_;
    std::filesystem::path writable;
    pf::ui::UIRootPtr root;
    // The default lies below b_shop's level of 12, so a test that opens the shop with openWnd must
    // raise it first; showWnd passes the gate.
    int64_t roleLev = 1;
    int64_t maxRoleLev = 100;
    bool aboveCap = false;
    std::function<void()> guideFunc;
    std::vector<std::string> guideTold;
    std::vector<std::string> diag;
};

}  // namespace wndtest
