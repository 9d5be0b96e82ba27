#include "app/views/devRoadWalk.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/common/WndMgr.h"
#include "app/control/bat/batContorl.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/views/B_WorldMap.h"
#include "app/views/B_mapFuben2.h"
#include "app/views/panle/newGuideWnd.h"
#include "app/views/wndPanle/b_storyMap.h"
#include "config/Config.h"
#include "platform/engine/Director.h"
#include "platform/ui/UI.h"

namespace {

// Longest wait of one step, in game seconds (a fight's replay is the longest).
constexpr double kStepLimit = 300;
constexpr double kPause = 1.5;
// A step whose screen did not answer the press within this time presses again.
constexpr double kRetry = 10;

bool top(const char* id) { return g_WndMgr && g_WndMgr->getTopWndID() == std::optional<std::string>(id); }

template <class T>
std::shared_ptr<T> wnd(const char* id) {
    return g_WndMgr ? std::dynamic_pointer_cast<T>(g_WndMgr->getWnd(id)) : nullptr;
}

// Presses a button of a window as a touch would.
void press(const char* id, const std::string& path) {
    auto w = g_WndMgr ? g_WndMgr->getWnd(id) : nullptr;
    auto b = w && w->rootLayout ? w->rootLayout->getChildByPath(path) : nullptr;
    if (!b) {
        printLine("walk: no " + path + " on " + id);
        return;
    }
    if (!pf::ui::click(b)) printLine("walk: " + path + " did not take the press");
}

struct Step {
    const char* what;
    std::function<bool()> ready;  // waited for before the action
    std::function<void()> act;
    bool pressAgain = false;  // the press may be made again when its screen did not take it
};

struct Walk {
    std::vector<Step> steps;
    size_t at = 0;
    double waited = 0;
    double paused = 0;
    bool acting = false;  // ready: the pause before the action runs
    pf::UpdateEntryId entry = 0;
    std::function<void(bool)> done;
};

std::vector<Step> roadSteps() {
    return {
        {"the hub", [] { return top("MainScene") && g_GameDataMgr.loginSucc; },
         [] {
             // The walk takes its own road, not the tutorial's.
             if (g_newGuideWnd) g_newGuideWnd->closeWnd();
             if (g_WndMgr) g_WndMgr->touchMainBtn2(nullptr, touchMainBtn_FbBat);
         }},
        {"the world map", [] { return top("B_WorldMap"); },
         [] { press("B_WorldMap", "mapPanle0/node1"); }, true},
        {"map 1 in the detail panel", [] { return wnd<B_WorldMap>("B_WorldMap") && wnd<B_WorldMap>("B_WorldMap")->showMapCfgID == 1; },
         [] { press("B_WorldMap", "mapDecPanle/btnBat"); }, true},
        {"the run screen", [] { return top("B_mapFuben2"); },
         [] {
             if (g_b_storyMap && g_b_storyMap->view()) g_b_storyMap->closeWnd();
         }},
        {"the first lord", [] { return top("B_mapFuben2"); },
         [] { press("B_mapFuben2", "fieldPanle/page/enemy1"); }, true},
        {"the lord's detail", [] { return wnd<B_mapFuben2>("B_mapFuben2") && wnd<B_mapFuben2>("B_mapFuben2")->curCeng == 1; },
         [] { press("B_mapFuben2", "btnStartBat"); }},
        {"the fight's result", [] {
             return top("B_batSence") && g_batContorl && g_batContorl->sendMsg && g_fubenMsg &&
                    g_fubenMsg->getfubenDropTbMsg().isTable();
         },
         [] {}},
        {"the victory panel", [] { return top("B_batSence"); },
         [] { press("B_batSence", "closeBtnD"); }, true},
        {"back on the field", [] { return top("B_mapFuben2"); }, [] {}},
        {"the lord's fall", [] {
             auto run = wnd<B_mapFuben2>("B_mapFuben2");
             return run && run->killInt.isNil();
         },
         [] {}},
    };
}

}  // namespace

void startDevRoadWalk(std::function<void(bool reached)> done) {
    auto walk = std::make_shared<Walk>();
    walk->steps = roadSteps();
    walk->done = std::move(done);
    printLine("walk: start");
    walk->entry = pf::director().getScheduler().scheduleUpdate(
        [walk](double dt) {
            if (walk->at >= walk->steps.size()) return;
            auto finish = [&walk](bool reached) {
                pf::director().getScheduler().unscheduleUpdate(walk->entry);
                walk->at = walk->steps.size();
                printLine(reached ? "walk: done" : "walk: stopped");
                if (walk->done) walk->done(reached);
            };
            const Step& s = walk->steps[walk->at];
            if (walk->acting) {
                // A screen takes touches once it has been drawn: each action waits a little.
                if ((walk->paused -= dt) > 0) return;
                walk->acting = false;
                s.act();
                walk->waited = 0;
                if (++walk->at == walk->steps.size()) finish(true);
                return;
            }
            walk->waited += dt;
            if (!s.ready()) {
                // A press that a screen did not take yet is made again.
                const Step& before = walk->steps[walk->at > 0 ? walk->at - 1 : 0];
                if (walk->at > 0 && before.pressAgain && walk->waited > kRetry && std::fmod(walk->waited, kRetry) < dt)
                    before.act();
                if (walk->waited >= kStepLimit) {
                    printLine(std::string("walk: gave up waiting for ") + s.what);
                    finish(false);
                }
                return;
            }
            printLine(std::string("walk: ") + s.what);
            walk->acting = true;
            walk->paused = kPause;
        },
        "devRoadWalk");
}
