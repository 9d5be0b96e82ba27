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
#include "app/views/panle/A_story.h"
#include "app/views/panle/b_talk.h"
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

// The reason the last step's tap failed ("" while every tap was taken).
std::string g_failed;

// Taps a widget at its centre as a player's finger would; a tap that the widget does not
// take (hidden, off screen, covered: the widget that took it is named) fails the walk.
void tapWidget(const pf::ui::WidgetPtr& b, const std::string& what) {
    if (!b) {
        g_failed = "no " + what;
        return;
    }
    if (auto t = pf::ui::click(b); !t) g_failed = what + ": " + t.why;
}

// Taps a button of a window.
void press(const char* id, const std::string& path) {
    auto w = g_WndMgr ? g_WndMgr->getWnd(id) : nullptr;
    tapWidget(w && w->rootLayout ? w->rootLayout->getChildByPath(path) : nullptr, path + " on " + id);
}

bool guideShown() { return g_newGuideWnd && g_newGuideWnd->rootLayout && g_newGuideWnd->rootLayout->isShown(); }
bool storyShown() { return g_b_storyMap && g_b_storyMap->view() && g_b_storyMap->view()->isShown(); }
// A later tutorial group of a screen shows a dialogue bubble or a story page, or points
// with the overlay: one tap on it (the bubble or page, else the overlay's skip). True when
// nothing of the tutorial shows.
bool tutorialAway() {
    if (g_b_talk && g_b_talk->rootLayout && g_b_talk->rootLayout->isShown()) {
        tapWidget(g_b_talk->rootLayout->getChild("touchBg"), "the dialogue bubble");
        return false;
    }
    if (g_A_story && g_A_story->rootLayout && g_A_story->rootLayout->isShown()) {
        tapWidget(g_A_story->rootLayout->getChild("touchBg"), "the story page");
        return false;
    }
    if (guideShown()) {
        tapWidget(g_newGuideWnd->rootLayout->getChild("btnSkip"), "the tutorial's skip");
        return false;
    }
    return true;
}
int runOverlay() {
    auto run = wnd<B_mapFuben2>("B_mapFuben2");
    auto c = run && run->rootLayout ? run->rootLayout->getController("c5") : nullptr;
    return c ? c->selectedIndex() : -1;
}
Value runField(const char* name) { return g_fubenMsg ? g_fubenMsg->getfubenTbMsg().get(Value(name)) : Value(); }

struct Step {
    const char* what;
    std::function<bool()> ready;  // waited for before the action
    std::function<void()> act;
    bool pressAgain = false;  // the press may be made again when its screen did not answer it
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
             // The walk takes its own road, not the tutorial's: it skips the tutorial as a
             // player may.
             if (guideShown()) tapWidget(g_newGuideWnd->rootLayout->getChild("btnSkip"), "the tutorial's skip");
         }},
        {"the world map tab", [] { return top("MainScene") && !guideShown(); },
         [] { tapWidget(g_WndMgr && g_WndMgr->mainBtn ? g_WndMgr->mainBtn->getChild("btn2") : nullptr, "the bottom bar's btn2"); },
         true},
        {"the world map", [] { return top("B_WorldMap") && tutorialAway(); },
         [] { press("B_WorldMap", "mapPanle0/node1"); }, true},
        {"map 1 in the detail panel", [] { return wnd<B_WorldMap>("B_WorldMap") && wnd<B_WorldMap>("B_WorldMap")->showMapCfgID == 1; },
         [] { press("B_WorldMap", "mapDecPanle/btnBat"); }, true},
        {"the run screen", [] { return top("B_mapFuben2"); },
         [] {
             if (storyShown()) tapWidget(g_b_storyMap->view()->getChild("touchBg"), "the story card");
         }},
        // A run without a tower buff is offered one on entering: the walk takes slot 1's.
        {"the tower-buff pick", [] { return top("B_mapFuben2") && !storyShown() && (runOverlay() == 5 || runField("curXmTa").truthy()); },
         [] {
             if (runOverlay() == 5 && !runField("curXmTa").truthy()) press("B_mapFuben2", "xmTaPanle/item1/btn");
         }},
        {"the tower buff chosen", [] { return runField("curXmTa").truthy(); },
         [] {
             if (runOverlay() == 5) press("B_mapFuben2", "xmTaPanle/item1/btnClosd");
         }},
        {"the first lord", [] { return top("B_mapFuben2") && runOverlay() == 0; },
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
                g_failed.clear();
                s.act();
                if (!g_failed.empty()) {
                    printLine("walk: " + std::string(s.what) + ": the tap failed: " + g_failed);
                    finish(false);
                    return;
                }
                walk->waited = 0;
                if (++walk->at == walk->steps.size()) finish(true);
                return;
            }
            walk->waited += dt;
            g_failed.clear();
            const bool ready = s.ready();
            if (!g_failed.empty()) {
                printLine("walk: " + std::string(s.what) + ": the tap failed: " + g_failed);
                finish(false);
                return;
            }
            if (!ready) {
                // A press that a screen did not take yet is made again.
                const Step& before = walk->steps[walk->at > 0 ? walk->at - 1 : 0];
                if (walk->at > 0 && before.pressAgain && walk->waited > kRetry && std::fmod(walk->waited, kRetry) < dt) {
                    g_failed.clear();
                    before.act();
                    if (!g_failed.empty()) {
                        printLine("walk: " + std::string(before.what) + ": the tap failed: " + g_failed);
                        finish(false);
                        return;
                    }
                }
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
