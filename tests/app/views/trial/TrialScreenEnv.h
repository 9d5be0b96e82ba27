// Fixture of the trial battle screen tests: the sample configuration database, the player
// stores, the trial engine's modules and its skill engine, heroes of a fake hero store, the
// real window manager, UI root and packages, the component pools and the trial screen with
// its bridge, on the stepped engine clock; the trial's result request is recorded.
#pragma once

#include <filesystem>

#include "../../control/bat/BatEnv.h"
#include "../ScreenProbe.h"
#include "app/common/WndMgr.h"
#include "app/common/g_global.h"
#include "config/Startup.h"
#include "app/common/itemPoolContorl.h"
#include "app/control/batLY/batContorlLY.h"
#include "app/control/batLY/batLYSkillSeam.h"
#include "app/control/batLY/batTbMsgLY.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/shilianMsg.h"
#include "app/views/B_wujinBatSence.h"
#include "app/views/B_wujinBatSenceBridge.h"
#include "platform/audio/Audio.h"
#include "platform/db/Database.h"
#include "platform/ui/UI.h"

class TrialScreenEnv : public ::testing::Test {
  protected:
    struct Sent {
        int64_t nType;
        Value id, tb, value;
    };
    void SetUp() override {
        root = tmp_.emplace("trialscreen").path();
        std::filesystem::create_directories(root / "w");
        std::filesystem::create_directories(root / "pkg" / "dbfile");
        std::filesystem::copy_file(std::string(GAME_BINARY_DIR) + "/dbfile/game.db", root / "pkg" / "dbfile" / "game.db");
        {
            // The sounds of the fight's end and of a fallen enemy and its coins.
            pf::Database db;
            ASSERT_TRUE(db.openReadWrite((root / "pkg" / "dbfile" / "game.db").string(), false));
            ASSERT_TRUE(db.execScript("INSERT INTO music_D (key, value, name) VALUES (19, 'dead19.mp3', ''), "
                                      "(78, 'coin78.mp3', ''), (55, 'win55.mp3', ''), (25, 'lose25.mp3', '');"));
        }
        pf::director().reset();
        resetGameGlobals();
        auto& fu = pf::fileUtils();
        fu.setWritablePath((root / "w").string() + "/");
        fu.setSearchPaths({(root / "pkg").string() + "/", std::string(GAME_SOURCE_DIR) + "/res/anim/"});
        fu.purgeCachedEntries();
        for (const auto& key : pf::settings().keys()) pf::settings().remove(key);
        for (const char* m : {"app.common.cfgDBMgr", "app.common.cfgDBControl", "app.common.cfgMsg"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        g_cfgMsg->loadAllDb();
        for (const char* m : {"app.gData.tbMsg.baseMsg", "app.gData.tbMsg.fubenMsg", "app.control.baseConTrol",
                              "app.control.bat.init", "app.control.batLY.init", "app.gData.tbMsg.shilianMsg",
                              "app.control.batLY.batLYSkillEngine"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        heroes = std::make_shared<FakeHeroPets>();
        setBatHeroPetValues(heroes);
        setBatLYRequest([this](const Value& nType, const Value& id, const Value& tb, const Value& value) {
            sent.push_back({nType.asInt(-1), id, tb, value});
        });
        g_visibleSize = {710, 1440};
        g_SafeAreaSize = {0, 0, 710, 1440};
        auto& reg = pf::ui::PackageRegistry::instance();
        reg.removeAll();
        reg.clearSearchDirs();
        // The shell's test packages give a window to cover the screen with.
        reg.addSearchDir(std::string(GAME_SOURCE_DIR) + "/tests/app/common/wnd/fixtures");
        reg.addSearchDir(std::string(GAME_SOURCE_DIR) + "/res/ui");
        for (const char* p : {"d_node", "a_mainSence", "b_batSenceOld", "z_EnemyAnima", "z_BossAnima", "z_skillEffct", "z_pet"})
            ASSERT_TRUE(reg.addPackage(p)) << p;
        uiRoot = pf::ui::UIRoot::create();
        g_GameDataMgr.rootObj = uiRoot;
        for (const char* m : {"app.common.Timer", "app.common.WndMgr", "app.common.vemo_GButton", "app.common.gAction",
                              "app.common.gArmature", "app.common.g_scheduleTime", "app.common.gameMusic",
                              "app.common.itemPoolContorl", "app.views.B_wujinBatSence"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        g_itemPoolContorl->initItemPoolParentD();
        hubModule = wndModuleName(*g_WndMgr->getTbWndMsg("MainScene"));
        registerWndClass(hubModule, [] { return std::make_shared<WndObj>(); });
        coverModule = wndModuleName(*g_WndMgr->getTbWndMsg("b_mail"));
        registerWndClass(coverModule, [] { return std::make_shared<WndObj>(); });
        uiLink().tip = [this](const std::string& t, int) { tips.push_back(t); };
        g_WndMgr->openWnd("MainScene");
        // The sample heroes 1 to 3, strong enough to clear floor 1.
        for (int64_t h : {90000001, 90000002, 90000003})
            heroes->heroAtt[h] = {{4, 400}, {5, 80}, {6, 3000}, {7, 10}, {8, 20}, {9, 150}, {10, 120},
                                  {14, 10}, {18, 60 + static_cast<double>(h % 10)}, {24, 1}, {25, 10}};
        lineup(90000001, 90000002, 90000003);
    }
    void TearDown() override {
        leave();
        g_WndMgr.reset();
        unregisterWndClass(hubModule);
        unregisterWndClass(coverModule);
        uiLink().tip = nullptr;
        g_itemPoolContorl.reset();
        g_GameDataMgr.rootObj.reset();
        uiRoot.reset();
        pf::ui::PackageRegistry::instance().removeAll();
        resetGameGlobals();
        pf::director().reset();
        tmp_.reset();
    }
    void lineup(int64_t a, int64_t b, int64_t c) {
        Value list = Value::array({Value(a), Value(b), Value(c)});
        g_baseMsg->setTbIntegerByID(Value(tbIntegerKEy.tbBatHero),
                                    Value::object({{"id", tbIntegerKEy.tbBatHero}, {"value", list}}));
    }
    void open() {
        g_WndMgr->showWnd("B_wujinBatSence");
        ASSERT_NE(screen(), nullptr);
    }
    void leave() {
        if (auto s = g_WndMgr ? screen() : nullptr; s && s->close) s->close();
    }
    std::shared_ptr<B_wujinBatSence> screen() const {
        return std::dynamic_pointer_cast<B_wujinBatSence>(g_WndMgr->getWnd("B_wujinBatSence"));
    }
    batWndContorlLY& wnd() const { return trialScreenBridge(); }
    std::shared_ptr<pf::ui::Widget> at(const std::string& path) const { return screenProbe::at(screen(), path); }
    int pageOf(const std::string& path, const std::string& controller) const {
        return screenProbe::pageOf(screen(), path, controller);
    }
    void step(double seconds, double dt = 0.05) { screenProbe::step(seconds, dt); }
    // Steps until the fight has sent its result (and a little more for the end panel).
    bool fightToEnd(int maxFrames = 60000) {
        for (int i = 0; i < maxFrames && sent.empty(); ++i) pf::director().step(0.05);
        step(2);
        return !sent.empty();
    }

    std::optional<testsupport::TestDir> tmp_;
    std::filesystem::path root;
    std::shared_ptr<FakeHeroPets> heroes;
    std::shared_ptr<pf::ui::UIRoot> uiRoot;
    std::string hubModule, coverModule;
    std::vector<std::string> tips;
    std::vector<Sent> sent;
};
