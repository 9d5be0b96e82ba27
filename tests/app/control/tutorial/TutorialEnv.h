// Fixture of the tasks and tutorial tests: the response controller's fixture (stores,
// senders, the development server's game endpoint on loopback) plus tutorial steps on the
// real SQLite file, the tutorial's modules loaded afresh, and small screen packages.
#pragma once

#include "app/common/gAction.h"
#include "app/common/gArmature.h"
#include "app/common/gameMusic.h"
#include "app/control/newGuide.h"
#include "app/control/taskConTrol.h"
#include "app/gData/tbMsg/newGuideMsg.h"
#include "app/serverContorl/core/CoreEnv.h"
#include "app/views/panle/A_story.h"
#include "app/views/panle/b_talk.h"
#include "app/views/panle/newGuideWnd.h"

// key, group, nextKey, save, dropID, wndType, openWnd, open, icon, item, posX, posY, des,
// name1, contorl1, contorl2
inline const char* kGuideFixtureSql = R"sql(
CREATE TABLE new_tip_D (key INTEGER, nType INTEGER, nextKey INTEGER, save INTEGER,
  dropID INTEGER, wndType INTEGER, openWnd TEXT, open TEXT, icon TEXT, item TEXT,
  posX INTEGER, posY INTEGER, des TEXT, name1 TEXT, contorl1 INTEGER, contorl2 INTEGER);
INSERT INTO new_tip_D VALUES
 (101, 1, 102, 0, 0, 1, 'MainScene', NULL, NULL, NULL, NULL, NULL, '其一', '序', NULL, NULL),
 (102, 1, 103, 0, 0, 1, NULL, NULL, NULL, NULL, NULL, NULL, '其二', '序', NULL, NULL),
 (103, 1, 104, 0, 0, 1, NULL, NULL, NULL, NULL, NULL, NULL, '其三', '序', NULL, NULL),
 (104, 1, 105, 0, 0, 1, NULL, NULL, NULL, NULL, NULL, NULL, '其四', '序', NULL, NULL),
 (105, 1, 0, 0, 0, 1, NULL, NULL, NULL, NULL, NULL, NULL, '不该出现', '', NULL, NULL),
 (151, 15, NULL, 0, 0, 1, NULL, NULL, NULL, NULL, NULL, NULL, '独卡', '', NULL, NULL),
 (152, 15, 0, 0, 0, 1, NULL, NULL, NULL, NULL, NULL, NULL, '不该出现', '', NULL, NULL),
 (201, 2, 0, 1, 0, 3, 'MainScene', NULL, NULL, NULL, 100, 300, NULL, NULL, NULL, NULL),
 (301, 3, 0, 0, 0, 4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
 (401, 4, 0, 0, 0, 2, NULL, NULL, NULL, NULL, NULL, NULL, '你好', '仙人', 1, 2),
 (402, 4, 0, 0, 0, 2, NULL, NULL, NULL, NULL, NULL, NULL, 'ab', '仙人', NULL, NULL),
 (501, 5, NULL, 0, 0, 4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
 (502, 5, 503, 1, 7, 0, NULL, NULL, NULL, NULL, 100, 300, NULL, NULL, NULL, NULL),
 (503, 5, 0, 0, 0, 4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
 (601, 6, -1, 0, 0, 4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
 (602, 6, 0, 1, 0, 4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
 (701, 7, 0, 0, 0, 4, NULL, '501', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
 (702, 7, 0, 0, 0, 4, NULL, '501_3', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
 (801, 8, 0, 1, 0, 4, 'B_WorldMap', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
 (901, 9, 0, 0, 0, 5, NULL, NULL, 'B_WorldMap', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
 (911, 9, NULL, 0, 0, 4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
 (912, 9, NULL, 0, 0, 5, NULL, NULL, 'B_WorldMap', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
 (913, 9, 0, 0, 0, 4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
 (921, 9, NULL, 0, 0, 5, NULL, NULL, 'noSuchComponent', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
 (922, 9, 0, 1, 0, 4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
 (1001, 10, 0, 0, 0, 3, NULL, NULL, NULL, 'btnA', 0, 0, NULL, NULL, NULL, NULL),
 (1002, 10, 0, 0, 0, 0, NULL, NULL, NULL, 'btnB', 0, 0, NULL, NULL, NULL, NULL),
 (1003, 10, 0, 0, 0, 0, NULL, NULL, '2', 'row|child|child', 0, 0, NULL, NULL, NULL, NULL),
 (1004, 10, 0, 0, 0, 0, NULL, NULL, '3', 'row|childByID', 0, 0, NULL, NULL, NULL, NULL),
 (1005, 10, 0, 0, 0, 0, NULL, NULL, NULL, 'row|custom|x', 0, 0, NULL, NULL, NULL, NULL),
 (1006, 10, 0, 0, 0, 0, NULL, NULL, NULL, 'row|nothing', 0, 0, NULL, NULL, NULL, NULL),
 (1007, 10, 0, 0, 0, 0, NULL, NULL, NULL, NULL, -3, 0, NULL, NULL, NULL, NULL),
 (1301, 13, 0, 0, 0, 4, NULL, '501', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
 (1311, 13, 0, 0, 0, 4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
CREATE TABLE music_D (key INTEGER, name TEXT);
INSERT INTO music_D VALUES (28, 'click.mp3'), (29, 'close.mp3'), (32, 'buy.mp3');
)sql";

// Adds a tutorial to the stores and local server of CoreEnv. The step rows go into the database
// file first, then the configuration modules are loaded again to read them, then the tutorial
// modules, and the connection is made last. Tests start a step by group and key, for example (5,
// 502), tap widgets, and read the outcome through the helpers below: the overlay's state, the
// group status in g_newGuideMsg and the requests the endpoint received. The windows and stores are
// globals that these helpers use without a null check, so they are valid only after a complete
// SetUp.
class TutorialEnv : public CoreEnv {
  protected:
    void SetUp() override {
        CoreEnv::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the code would carry on with a half-built environment.
        if (HasFatalFailure()) return;
        {
            // The inner scope ends this handle's life before the configuration modules are loaded
            // again and read the same file.
            pf::Database db;
            ASSERT_TRUE(db.openReadWrite((root / "pkg" / "dbfile" / "game.db").string(), false));
            ASSERT_TRUE(db.execScript(kGuideFixtureSql));
        }
        // Closing the configuration database and loading its modules afresh comes after the
        // insert, so that nothing read before the new rows existed is used.
        g_closeCfgDb();
        for (const char* m : {"app.common.cfgDBMgr", "app.common.cfgDBControl", "app.common.cfgMsg"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        g_cfgMsg->loadAllDb();
        // Looks up one fixture row through the normal configuration access, so a database problem
        // stops here and not as a puzzling failure inside a test.
        ASSERT_TRUE(getCfgMsg("new_tip_D", 502).isTable());
        auto& fu = pf::fileUtils();
        // Both search paths start at the source tree, so the tests do not depend on the working
        // directory.
        fu.appendSearchPath(std::string(GAME_SOURCE_DIR) + "/res/anim/");
        pf::ui::PackageRegistry::instance().addSearchDir(std::string(GAME_SOURCE_DIR) +
                                                         "/tests/app/control/tutorial/ui");
        // Loading these modules again for every test gives each one fresh windows and controllers;
        // a pointer to one of the old globals must not be kept across this loop.
        for (const char* m :
             {"app.common.gAction", "app.common.gArmature", "app.common.gameMusic",
              "app.control.taskConTrol", "app.control.newGuide", "app.views.panle.newGuideWnd",
              "app.views.panle.A_story", "app.views.panle.b_talk"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        makeUiRoot();
        // Connected first, so that every request leaves at once and in order.
        WebSocket->connectToServer(0);
        // Runs the loop until the connection is reported, and fails the set-up if that does not
        // happen in time.
        ASSERT_TRUE(pump([] { return WebSocket->bConnectSucc; }));
    }

    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp failed fatally, so a global may still be null
        // here. The windows are closed before the base class takes down what they use.
        if (g_newGuideWnd) g_newGuideWnd->closeWnd();
        if (g_b_talk) g_b_talk->closeWnd();
        if (g_A_story) g_A_story->closeWnd();
        CoreEnv::TearDown();
    }

    // Every request that reached the server, "name id nType" in order of arrival.
    std::vector<std::string> sent(size_t atLeast) {
        // The count covers requests of every name, also those dropped below. Running out of time
        // is no failure here; the caller's comparison then fails on a list that is too short.
        pump([&] { return endpoint->received().size() >= atLeast; });
        // This condition is never met, so the loop runs for its whole limit and lets surplus
        // requests arrive; an unexpected extra one then shows up in the caller's comparison.
        pump([] { return false; }, 5);
        std::vector<std::string> out;
        for (const auto& r : endpoint->received()) {
            // Only guide and hero requests are kept. The endpoint's list is not cleared, so a
            // second call returns the earlier ones again.
            if (r.name != "request_newGuide" && r.name != "request_getHeroMsg") continue;
            out.push_back(r.name + " " + r.record.get("id").toString() + " " +
                          r.record.get("nType").toString());
        }
        return out;
    }
    // The hub's own groups (the story and its first step) counted as finished.
    void quietHub() {
        // Has to run before MainScene opens: rows 101 and 201 name that window in openWnd and
        // would otherwise start there and cover the step under test.
        g_newGuideMsg->setTbGuideOfstatus(1, 1);
        g_newGuideMsg->setTbGuideOfstatus(2, 1);
    }
    // Nil while nothing is recorded for the group, 1 once it is finished.
    Value status(int group) const { return g_newGuideMsg->getTbGuide(group); }
    // The window object exists all the time; a non-null rootLayout is what marks it as open.
    bool overlayOpen() const { return g_newGuideWnd->rootLayout != nullptr; }
    // Gives 0 when no step is held, which is no key in the fixture table.
    int64_t pendingKey() const { return g_newGuideWnd->tbMsg ? g_newGuideWnd->tbMsg->GuideID : 0; }
    void setOther(int64_t id, const Value& v) { g_baseMsg->setOtherByID(Value(id), v); }
    // Null when the hub window is missing or not open, so tests assert the result before using it.
    std::shared_ptr<pf::ui::Widget> hub(const std::string& path) const {
        auto wnd = g_WndMgr->getWnd("MainScene");
        return wnd && wnd->rootLayout ? wnd->rootLayout->getChildByPath(path) : nullptr;
    }
};
