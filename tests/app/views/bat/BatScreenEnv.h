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

class BatScreenEnv : public BatEnv, protected screenProbe::ScreenStage<B_batSence> {
  protected:
    BatScreenEnv() : ScreenStage("B_batSence") {}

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
        pf::ui::PackageRegistry::instance().setDiagnostics([this](const std::string& l) { diag.push_back(l); });
        // "MainScene" stands for the dungeon-run screens under the battle screen, not built here.
        ASSERT_TRUE(openStage("app.views.B_batSence"));
        trace.clear();
        firstChapterHeroes();
        lineup(90000001, 90000002, 90000003);
        runRecord(Value::table());
        quickSettlement(false);
    }

    void TearDown() override {
        closeStage();
        pf::ui::PackageRegistry::instance().setDiagnostics(nullptr);
        BatEnv::TearDown();
    }

    batWndContorl& wnd() const { return batScreenBridge(); }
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

    std::vector<std::string> diag;
};
