// Fixture of the battle screen tests: the battle engine's fixture (real SQLite tables, fake
// hero store, recorded dungeon message) with the real window manager, UI root and packages,
// the component pools and the battle screen with its bridge, on the stepped engine clock.
#pragma once

#include "../../control/bat/BatEnv.h"
#include "../ScreenProbe.h"
#include "app/common/WndMgr.h"
#include "app/control/uiLink.h"
#include "app/common/itemPoolContorl.h"
#include "app/common/g_global.h"
#include "config/Startup.h"
#include "app/views/B_batSence.h"
#include "app/views/B_batSenceBridge.h"
#include "platform/audio/Audio.h"
#include "platform/ui/UI.h"

class BatScreenEnv : public BatEnv {
  protected:
    std::string extraSql() const override {
        // The sample heroes (sampleSkillSql) bring their skeleton columns; the fixture's
        // three heroes get the same ones here.
        const std::string skeletons =
            "ALTER TABLE role_D ADD COLUMN spine TEXT;"
            "ALTER TABLE role_D ADD COLUMN spineAttack TEXT;"
            "ALTER TABLE role_D ADD COLUMN spineAttackNums INTEGER;"
            "ALTER TABLE role_D ADD COLUMN spineSkill TEXT;"
            "ALTER TABLE role_D ADD COLUMN spineSkillAttackNums INTEGER;"
            "ALTER TABLE role_D ADD COLUMN spineDead INTEGER;"
            "ALTER TABLE role_D ADD COLUMN attackMusic INTEGER;"
            "UPDATE role_D SET spineAttack = 'attack', spineAttackNums = 1, spineSkill = "
            "'skill', spineSkillAttackNums = 2, spineDead = 2, attackMusic = 40;"
            "UPDATE role_D SET spine = 'hero_sword' WHERE key = 90000001;"
            "UPDATE role_D SET spine = 'hero_mage' WHERE key = 90000002;"
            "UPDATE role_D SET spine = 'hero_priest' WHERE key = 90000003;";
        return baseSql() + (sampleHeroes() ? std::string() : skeletons) +
               "DROP TABLE IF EXISTS animaEffct_D;" + readSample("animaEffct_D") + moreSql();
    }
    virtual std::string moreSql() const { return ""; }
    // Rows that go in before the screen's columns are added (a test group's own heroes).
    virtual std::string baseSql() const { return ""; }
    // Whether baseSql brings the sample heroes, skeleton columns included.
    virtual bool sampleHeroes() const { return false; }

    void SetUp() override {
        BatEnv::SetUp();
        if (HasFatalFailure()) return;
        pf::fileUtils().appendSearchPath(std::string(GAME_SOURCE_DIR) + "/res/anim/");
        g_visibleSize = {710, 1440};
        g_SafeAreaSize = {0, 0, 710, 1440};
        auto& reg = pf::ui::PackageRegistry::instance();
        reg.removeAll();
        reg.clearSearchDirs();
        // The shell's test packages give a window to cover the screen with; the shipped
        // packages come first.
        reg.addSearchDir(std::string(GAME_SOURCE_DIR) + "/tests/app/common/wnd/fixtures");
        reg.addSearchDir(std::string(GAME_SOURCE_DIR) + "/res/ui");
        reg.setDiagnostics([this](const std::string& l) { diag.push_back(l); });
        for (const char* p : {"d_node", "a_mainSence", "b_batSenceOld", "z_EnemyAnima", "z_BossAnima", "z_skillEffct", "z_pet"})
            ASSERT_TRUE(reg.addPackage(p)) << p;
        uiRoot = pf::ui::UIRoot::create();
        g_GameDataMgr.rootObj = uiRoot;
        for (const char* m : {"app.common.Timer", "app.common.WndMgr", "app.common.vemo_GButton",
                              "app.common.gAction", "app.common.gArmature", "app.common.g_scheduleTime",
                              "app.common.gameMusic", "app.common.itemPoolContorl", "app.views.B_batSence"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        g_itemPoolContorl->initItemPoolParentD();
        // A window under the battle screen (the dungeon-run screens are not built here).
        runModule = wndModuleName(*g_WndMgr->getTbWndMsg("MainScene"));
        registerWndClass(runModule, [] { return std::make_shared<WndObj>(); });
        coverModule = wndModuleName(*g_WndMgr->getTbWndMsg("b_mail"));
        registerWndClass(coverModule, [] { return std::make_shared<WndObj>(); });
        uiLink().tip = [this](const std::string& t, int) { tips.push_back(t); };
        g_WndMgr->openWnd("MainScene");
        trace.clear();
        // Three sample heroes of the first chapter.
        hero(90000001, {{4, 120}, {5, 60}, {6, 900}, {7, 20}, {8, 30}, {9, 180}, {10, 110},
                        {14, 10}, {18, 60}, {13, 5}, {29, 5}});
        hero(90000002, {{4, 160}, {5, 30}, {6, 600}, {7, 30}, {8, 40}, {9, 200}, {10, 120},
                        {14, 15}, {18, 70}, {15, 20}});
        hero(90000003, {{4, 80}, {5, 40}, {6, 700}, {7, 25}, {8, 20}, {9, 150}, {10, 100},
                        {14, 20}, {18, 55}, {12, 10}, {28, 1}});
        lineup(90000001, 90000002, 90000003);
        runRecord(Value::table());
        quickSettlement(false);
    }

    void TearDown() override {
        leave();
        g_WndMgr.reset();
        unregisterWndClass(runModule);
        unregisterWndClass(coverModule);
        uiLink().tip = nullptr;
        g_itemPoolContorl.reset();
        g_GameDataMgr.rootObj.reset();
        uiRoot.reset();
        pf::ui::PackageRegistry::instance().setDiagnostics(nullptr);
        pf::ui::PackageRegistry::instance().removeAll();
        BatEnv::TearDown();
    }

    // The leave button's road: the window's close.
    void leave() {
        if (auto s = g_WndMgr ? screen() : nullptr; s && s->close) s->close();
    }
    std::shared_ptr<B_batSence> screen() const {
        return std::dynamic_pointer_cast<B_batSence>(g_WndMgr->getWnd("B_batSence"));
    }
    batWndContorl& wnd() const { return batScreenBridge(); }
    std::shared_ptr<pf::ui::Widget> at(const std::string& path) const { return screenProbe::at(screen(), path); }
    int pageOf(const std::string& path, const std::string& controller) const {
        return screenProbe::pageOf(screen(), path, controller);
    }
    void step(double seconds, double dt = 0.05) { screenProbe::step(seconds, dt); }
    // Opens the screen on a floor; in the animated path lets the intro play and answers
    // the simulation's attribute request.
    void open(int64_t map, int64_t floor, bool answer = true) {
        g_WndMgr->showWnd("B_batSence", {Value(map), Value(floor)});
        ASSERT_NE(screen(), nullptr);
        if (!answer) return;
        step(1.1);
        answerAttributes();
    }
    // Steps until the replay has sent its result (and a little more for the end panel).
    int pumpScreen(int maxFrames = 200000, double dt = 0.05) {
        int frames = 0;
        for (; frames < maxFrames && !g_batContorl->sendMsg; ++frames) pf::director().step(dt);
        step(1.5, dt);
        return frames;
    }
    std::vector<std::string> shownLog() const {
        std::vector<std::string> out;
        auto list = at("msgList") ? at("msgList")->asCom() : nullptr;
        for (const auto& row : list->children())
            if (row->visible()) out.push_back(row->text());
        return out;
    }

    std::shared_ptr<pf::ui::UIRoot> uiRoot;
    std::vector<std::string> diag;
    std::string runModule, coverModule;
    std::vector<std::string> tips;
};
