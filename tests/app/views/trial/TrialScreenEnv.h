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

class TrialScreenEnv : public testsupport::GameWorldTest, protected screenProbe::ScreenStage<B_wujinBatSence> {
  protected:
    TrialScreenEnv() : ScreenStage("B_wujinBatSence") {}

    struct Sent {
        int64_t nType;
        Value id, tb, value;
    };
    void SetUp() override {
        root = tmp_.emplace("trialscreen").path();
        testsupport::freshGameWorld(root, {std::string(GAME_SOURCE_DIR) + "/res/anim/"});
        std::filesystem::copy_file(std::string(GAME_BINARY_DIR) + "/dbfile/game.db", root / "pkg" / "dbfile" / "game.db");
        {
            // The sounds of the fight's end and of a fallen enemy and its coins.
            pf::Database db;
            ASSERT_TRUE(db.openReadWrite((root / "pkg" / "dbfile" / "game.db").string(), false));
            ASSERT_TRUE(db.execScript("INSERT INTO music_D (key, value, name) VALUES (19, 'dead19.mp3', ''), "
                                      "(78, 'coin78.mp3', ''), (55, 'win55.mp3', ''), (25, 'lose25.mp3', '');"));
        }
        ASSERT_TRUE(testsupport::loadGameConfig());
        ASSERT_TRUE(testsupport::loadModules({"app.gData.tbMsg.baseMsg", "app.gData.tbMsg.fubenMsg",
                                              "app.control.baseConTrol", "app.control.bat.init",
                                              "app.control.batLY.init", "app.gData.tbMsg.shilianMsg",
                                              "app.control.batLY.batLYSkillEngine"}));
        heroes = std::make_shared<FakeHeroPets>();
        setBatHeroPetValues(heroes);
        setBatLYRequest([this](const Value& nType, const Value& id, const Value& tb, const Value& value) {
            sent.push_back({nType.asInt(-1), id, tb, value});
        });
        ASSERT_TRUE(openStage("app.views.B_wujinBatSence"));
        // The sample heroes 1 to 3, strong enough to clear floor 1.
        for (int64_t h : {90000001, 90000002, 90000003})
            heroes->heroAtt[h] = {{4, 400}, {5, 80}, {6, 3000}, {7, 10}, {8, 20}, {9, 150}, {10, 120},
                                  {14, 10}, {18, 60 + static_cast<double>(h % 10)}, {24, 1}, {25, 10}};
        lineup(90000001, 90000002, 90000003);
        // The screen seeds each fight from the device time in whole seconds: a fixed
        // device time makes every fight of these tests draw the same numbers on each run.
        pf::director().setDeviceTime(1700000000);
    }
    void TearDown() override {
        closeStage();
        GameWorldTest::TearDown();
    }
    void open() {
        g_WndMgr->showWnd("B_wujinBatSence");
        ASSERT_NE(screen(), nullptr);
    }
    batWndContorlLY& wnd() const { return trialScreenBridge(); }
    // Steps until the fight has sent its result (and a little more for the end panel).
    bool fightToEnd(int maxFrames = 60000) {
        for (int i = 0; i < maxFrames && sent.empty(); ++i) pf::director().step(0.05);
        step(2);
        return !sent.empty();
    }

    std::shared_ptr<FakeHeroPets> heroes;
    std::vector<Sent> sent;
};
