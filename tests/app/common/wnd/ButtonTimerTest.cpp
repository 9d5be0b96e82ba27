// Button binding, frame timers and node schedules on the stepped clock.
#include "WndEnv.h"
#include "app/common/g_scheduleTime.h"
#include "app/common/vemo_GButton.h"

using namespace wndtest;

namespace {

// A panel with two buttons, under the root.
std::shared_ptr<pf::ui::Component> makePanel(const pf::ui::UIRootPtr& root) {
    // The package has to be registered before an object can be created from it. The new name is
    // what click paths such as "panel/closeBtn" rely on.
    pf::ui::PackageRegistry::instance().addPackage("b_zsPanle");
    auto panel = pf::ui::UIRoot::createObject("b_zsPanle", "b_zsPanle")->asCom();
    panel->setName("panel");
    root->addChild(panel);
    return panel;
}

}  // namespace

class ButtonTest : public WndEnv {};

// The handler notes how many effects have been played when it runs. A count of 1 means that the
// sound came first, and "guide2" means that guideFunc is read after the handler, not before.
TEST_F(ButtonTest, ClickSoundComesBeforeTheHandlerAndTheTutorialAfterIt) {
    auto panel = makePanel(root);
    std::vector<std::string> order;
    guideFunc = [&] { order.push_back("guide"); };
    g_SetBtnOne(panel, "closeBtn", 7,
                [&](const std::shared_ptr<pf::ui::Widget>& b, const Value& tag) {
                    order.push_back("handler:" + b->name() + ":" + tag.toString() + ":" +
                                    std::to_string(effects().size()));
                    // The step that the handler itself sets up is the one that continues.
                    guideFunc = [&] { order.push_back("guide2"); };
                });
    ASSERT_TRUE(root->click("panel/closeBtn"));
    EXPECT_EQ(effects(), std::vector<std::string>{"music/click.mp3"});
    EXPECT_EQ(order, (std::vector<std::string>{"handler:closeBtn:7:1", "guide2"}));
}

TEST_F(ButtonTest, ReplaceAddAndTheTutorialFlag) {
    auto panel = makePanel(root);
    std::vector<std::string> calls;
    int guided = 0;
    guideFunc = [&] { ++guided; };
    // Builds a handler that logs its own name, so calls shows which bindings ran and in what
    // order.
    auto rec = [&](const char* n) {
        return [&calls, n](const std::shared_ptr<pf::ui::Widget>&, const Value&) {
            calls.push_back(n);
        };
    };
    // g_SetBtnOne replaces the earlier binding, so of "a" and "b" one click runs just "b".
    g_SetBtnOne(panel, "closeBtn", 1, rec("a"));
    g_SetBtnOne(panel, "closeBtn", 1, rec("b"), nullptr, true);
    root->click("panel/closeBtn");
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    EXPECT_EQ(guided, 0);  // isGuideWnd keeps the tutorial out
    g_SetBtnOne(panel, "closeBtn", 1, rec("c"));
    root->click("panel/closeBtn");
    EXPECT_EQ(guided, 1);

    calls.clear();
    guided = 0;
    auto other = panel->getChild("bg");
    // g_SetBtn adds to what is bound already. Both handlers run in binding order, and each binding
    // brings its own click sound and tutorial step, hence two of each from one click.
    g_SetBtn(panel, "bg", 1, rec("x"));
    g_SetBtn(panel, "bg", 1, rec("y"));
    // Drops the sounds of the earlier clicks, so the count below belongs to this click alone.
    pf::Audio::instance().clearHistory();
    EXPECT_TRUE(pf::ui::click(other));
    EXPECT_EQ(calls, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(effects().size(), 2u);
    EXPECT_EQ(guided, 2);

    // No handler binds nothing; a missing button binds nothing.
    g_SetBtnOne(panel, "closeBtn", 1, nullptr);
    // The null handler did not clear the button either: "c", bound before it, still answers.
    calls.clear();
    root->click("panel/closeBtn");
    EXPECT_EQ(calls, std::vector<std::string>{"c"});
    g_SetBtnOne(panel, "noSuchButton", 1, rec("z"));
}

// The rule compares whole clock seconds, not the gap between presses. 2000.9 and 2001.1 are 0.2 s
// apart and the later press counts, while 2000.0 and 2000.9 are 0.9 s apart and the later one is
// ignored.
TEST_F(ButtonTest, TheDebounceIsSharedAndKeyedToTheClockSecond) {
    auto panel = makePanel(root);
    int debounced = 0, plain = 0;
    g_SetBtnOne(
        panel, "closeBtn", 1,
        [&](const std::shared_ptr<pf::ui::Widget>&, const Value&) { ++debounced; }, nullptr, false,
        true);
    auto bg = panel->getChild("bg");
    // The second button is bound without the debounce, yet its press still updates the shared time
    // that the first button checks.
    g_SetBtnOne(
        panel, "bg", 1, [&](const std::shared_ptr<pf::ui::Widget>&, const Value&) { ++plain; }, bg);
    struct Press {
        double at;  // device clock
        bool debouncedButton;
        // Running totals after the press, not the change that it makes.
        int expectDebounced, expectPlain;
    } presses[] = {
        {2000.0, true, 1, 0},   // first press
        {2000.9, true, 1, 0},   // same second: ignored
        {2001.1, true, 2, 0},   // the next second
        {2001.3, false, 2, 1},  // a plain button stamps the time
        {2001.5, true, 2, 1},   // ignored: same second as that stamp
        {2002.0, true, 3, 1},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.at);
        // The device time is set by hand for each press, so the test does not depend on the real
        // clock.
        pf::director().setDeviceTime(p.at);
        if (p.debouncedButton)
            root->click("panel/closeBtn");
        else
            EXPECT_TRUE(pf::ui::click(bg));
        EXPECT_EQ(debounced, p.expectDebounced);
        EXPECT_EQ(plain, p.expectPlain);
    }
    // The shared stamp holds the whole second of the last accepted press.
    EXPECT_EQ(g_BottonTime, 2002);
}

TEST_F(ButtonTest, EffectsSwitchedOffSilenceTheClick) {
    auto panel = makePanel(root);
    // The setting silences only the sound; the handler must still run once.
    pf::settings().setBool("bCanPlayEffect", false);
    int n = 0;
    g_SetBtnOne(panel, "closeBtn", 1,
                [&](const std::shared_ptr<pf::ui::Widget>&, const Value&) { ++n; });
    root->click("panel/closeBtn");
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(effects().empty());
}

// ---- frame timers ----

class TimerTest : public WndEnv {};

namespace {

struct Call {
    double at;
    bool final;
    // Times are sums of frame steps such as 0.4 + 0.4 + 0.4, which need not equal 1.2 exactly, so
    // they are compared with a small tolerance.
    bool operator==(const Call& o) const { return std::abs(at - o.at) < 1e-9 && final == o.final; }
};
// Lets a failed comparison print readable times. It sits in the namespace of Call, where the test
// library finds it by argument lookup.
std::ostream& operator<<(std::ostream& os, const Call& c) {
    return os << "(" << c.at << (c.final ? " final" : "") << ")";
}

}  // namespace

TEST_F(TimerTest, Semantics) {
    // Each case starts one timer, feeds it the frame lengths and lists the expected calls by
    // end-of-frame time. With count 2 and a first frame of 2.5 the timer is called once, at 2.5,
    // and the next interval starts there, giving 3.5. A one-shot of 0.75 under half-second frames
    // is called at 1. Where an interval and the time limit fall due together, only the final call
    // is made.
    struct Case {
        const char* name;
        std::function<int(CTimer&, TimerFunc)> make;
        std::vector<double> frames;
        std::vector<Call> calls;
    } cases[] = {
        {"count 3 every second under half-second frames",
         [](CTimer& t, TimerFunc f) { return t.pushLimtCountTimer(3, 1, f); },
         std::vector<double>(8, 0.5),
         {{1, false}, {2, false}, {3, true}}},
        {"count 2 and one long frame: no catch-up",
         [](CTimer& t, TimerFunc f) { return t.pushLimtCountTimer(2, 1, f); },
         {2.5, 0.5, 0.5, 0.5},
         {{2.5, false}, {3.5, true}}},
        {"count 0 makes one final call",
         [](CTimer& t, TimerFunc f) { return t.pushLimtCountTimer(0, 1, f); },
         {0.5, 0.5, 0.5, 0.5},
         {{1, true}}},
        {"one-shot",
         [](CTimer& t, TimerFunc f) { return t.pushTimer(0.75, f); },
         {0.5, 0.5, 0.5},
         {{1, true}}},
        {"time-limited: no interval call in the final update",
         [](CTimer& t, TimerFunc f) { return t.pushLimtTimeTimer(1, 0.5, f); },
         std::vector<double>(6, 0.25),
         {{0.5, false}, {1, true}}},
        {"time-limited with interval 0 fires every update",
         [](CTimer& t, TimerFunc f) { return t.pushLimtTimeTimer(1, 0, f); },
         {0.4, 0.4, 0.4, 0.4},
         {{0.4, false}, {0.8, false}, {1.2, true}}},
        {"loop",
         [](CTimer& t, TimerFunc f) { return t.pushLoopTimer(1, f); },
         std::vector<double>(6, 0.5),
         {{1, false}, {2, false}, {3, false}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTimer timers;
        std::vector<Call> got;
        double now = 0;
        // The callback returns false so that the timer ends by its own limit and not by the return
        // value.
        const int id = c.make(timers, [&](const Value&, double, bool fin) {
            got.push_back({now, fin});
            return false;
        });
        for (double dt : c.frames) {
            // The time moves first, so a call made inside Update is stamped with the end of its
            // frame.
            now += dt;
            timers.Update(dt);
        }
        EXPECT_EQ(got, c.calls);
        // A timer that made its final call must be gone from the list. The loop case has no final
        // call and is left out of this check.
        if (!c.calls.empty() && c.calls.back().final) {
            EXPECT_EQ(timers.getTimerByID(id), nullptr);
        }
    }
}

TEST_F(TimerTest, ReturningTrueEndsOnlyUnboundTimers) {
    CTimer timers;
    // Any shared object can act as the panel, so an int is enough here.
    auto panel = std::make_shared<int>(0);
    int unbound = 0, bound = 0;
    // The counter is above zero from the first call on, so both callbacks ask to stop at once. The
    // unbound timer obeys after 1 call, while the bound one ignores it and gets all 3 updates.
    const int a =
        timers.pushLoopTimer(0, [&](const Value&, double, bool) { return ++unbound > 0; });
    const int b =
        timers.createLoopTimer(0, panel, [&](const Value&, double, bool) { return ++bound > 0; });
    for (int i = 0; i < 3; ++i) timers.Update(0.1);
    EXPECT_EQ(unbound, 1);
    EXPECT_EQ(bound, 3);
    EXPECT_EQ(timers.getTimerByID(a), nullptr);
    EXPECT_NE(timers.getTimerByID(b), nullptr);
}

TEST_F(TimerTest, PanelsIdsAndDestruction) {
    CTimer timers;
    auto panel = std::make_shared<int>(0);
    int calls = 0;
    auto count = [&](const Value&, double, bool) {
        ++calls;
        return false;
    };
    const int t1 = timers.createTimer(0.1, panel, count);
    const int t2 = timers.createLoopTimer(1, panel, count);
    const int t3 = timers.pushLoopTimer(1, count);
    // Bound and unbound timers draw their ids from one counter.
    EXPECT_EQ(std::vector<int>({t1, t2, t3}), std::vector<int>({1, 2, 3}));
    timers.Update(0.2);                          // t1 ends by its limit
    timers.setCurTimerAutoRelease(panel.get());  // the last id created anywhere: t3
    timers.releasePanelAllTime(panel.get());
    // The release took t2, created for the panel, and t3, attached to it afterwards. t1 had
    // already ended.
    EXPECT_EQ(timers.liveCount(), 0u);
    timers.releasePanelAllTime(panel.get());   // a second release does nothing
    EXPECT_EQ(timers.pushTimer(1, count), 4);  // ids are never reused
    // A missing id and -1 are both accepted and match no timer, so callers need not check before
    // looking up or destroying; the live count stays 1.
    EXPECT_EQ(timers.getTimerByID(std::nullopt), nullptr);
    EXPECT_EQ(timers.getTimerByID(-1), nullptr);
    timers.destroyTimerByID(std::nullopt);
    timers.destroyTimerByID(-1);
    EXPECT_EQ(timers.liveCount(), 1u);
    timers.clearAllTimer();
    // Clearing the list does not restart the counter. An id kept from before the clear therefore
    // cannot hit a newer timer.
    EXPECT_EQ(timers.pushTimer(1, count), 5);
}

TEST_F(TimerTest, DestroyDuringUpdateAndOwnersThatAreGone) {
    CTimer timers;
    std::vector<std::string> calls;
    // Declared before the first timer because that timer's callback captures it by reference; its
    // real value is set further down, before the first update.
    int second = 0;
    // The first destroys itself and the second before its turn; each ends at once.
    const int first = timers.pushLoopTimer(0, [&](const Value&, double, bool) {
        calls.push_back("first");
        timers.destroyTimerByID(second);
        // The 1 is the callback's own id, which the check on first confirms below.
        timers.destroyTimerByID(1);
        timers.pushLoopTimer(0, [&](const Value&, double, bool) {
            calls.push_back("created");
            return true;
        });
        return false;
    });
    second = timers.pushLoopTimer(0, [&](const Value&, double, bool) {
        calls.push_back("second");
        return false;
    });
    EXPECT_EQ(first, 1);
    timers.Update(0.1);
    timers.Update(0.1);
    // The timer pushed during the update returns true, so it is called once although two updates
    // run.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "created"}));

    // A bound timer whose panel has gone never calls back.
    auto panel = std::make_shared<int>(0);
    int bound = 0;
    const int id = timers.createLoopTimer(0, panel, [&](const Value&, double, bool) {
        ++bound;
        return false;
    });
    timers.Update(0.1);
    // This was the only strong reference, so the timer must not keep the panel alive; if it did,
    // bound would reach 2.
    panel.reset();
    timers.Update(0.1);
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(timers.getTimerByID(id), nullptr);
}

// Goes through the global timer and the director, not through Update by hand. At time scale 2 a
// step of 0.1 reaches the callback as 0.2.
TEST_F(TimerTest, TheEngineDrivesGTimerUnderTheTimeScaleAndReloadKeepsIt) {
    std::vector<double> dts;
    const int id = g_Timer->pushLoopTimer(
        0,
        [&](const Value& data, double dt, bool) {
            EXPECT_EQ(data, Value("payload"));
            dts.push_back(dt);
            return false;
        },
        "payload");
    pf::director().setTimeScale(2);
    pf::director().step(0.1);
    pf::director().step(0.1);
    pf::director().setTimeScale(1);
    // Reloading the module must neither replace g_Timer, which would lose the live timer, nor hook
    // it to the engine twice, which would give more than 3 calls.
    ASSERT_EQ(pf::loadModule("app.common.Timer"), pf::LoadResult::Loaded);
    pf::director().step(0.1);
    ASSERT_EQ(dts.size(), 3u);
    EXPECT_DOUBLE_EQ(dts[0], 0.2);
    EXPECT_DOUBLE_EQ(dts[2], 0.1);  // one entry: a reload registers none
    EXPECT_NE(g_Timer->getTimerByID(id), nullptr);
    // The id counter carries on after the reload, and a timer without a function is accepted.
    EXPECT_GT(g_Timer->pushTimer(1, nullptr), id);
}

TEST_F(TimerTest, ClosingAWindowReleasesItsTimersAlsoFromItsOwnCallback) {
    g_WndMgr->openWnd("MainScene");
    g_WndMgr->openWnd("b_mail");
    auto wnd = g_WndMgr->getWnd("b_mail");
    int calls = 0;
    const int id = g_Timer->createLoopTimer(0.5, wnd, [&](const Value&, double, bool) {
        ++calls;
        g_WndMgr->closeWnd("b_mail");  // closes its own window
        return false;
    });
    // At 5 s this one cannot come due in the 2 s run, so its absence afterwards is the work of the
    // close.
    const int other =
        g_Timer->createLoopTimer(5, wnd, [](const Value&, double, bool) { return false; });
    // Gives up the test's own reference, so the callback closes a window that the test no longer
    // keeps alive.
    wnd.reset();
    run(2, 0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stack(), "MainScene");
    EXPECT_EQ(g_Timer->getTimerByID(id), nullptr);
    EXPECT_EQ(g_Timer->getTimerByID(other), nullptr);
}

// ---- node schedules ----

class ScheduleTest : public WndEnv {};

TEST_F(ScheduleTest, CountedSchedulesReplaceEachOtherAndLeaveNoTemporaryNode) {
    auto node = pf::Node::create();
    pf::director().getRunningScene()->addChild(node);
    std::vector<std::string> calls;
    g_scheduleTime->scheduleByTimes(node, 0.5, 3, [&] { calls.push_back("a"); });
    // Half a second lets through exactly one "a".
    run(0.5, 0.25);
    // Replaced with two calls left: only the new one's calls follow.
    g_scheduleTime->scheduleByTimes(node, 0.5, 2, [&] { calls.push_back("b"); });
    run(3, 0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));

    const size_t before = pf::director().getRunningScene()->getChildrenCount();
    int temp = 0;
    // Without a node the scheduler puts a temporary one into the running scene, which is why the
    // child count rises by one. It has to go with the last call.
    g_scheduleTime->scheduleByTimes(pf::NodePtr(), 0.5, 3, [&] { ++temp; });
    EXPECT_EQ(pf::director().getRunningScene()->getChildrenCount(), before + 1);
    // The calls are due at 0.5, 1.0 and 1.5: 1.4 s covers two of them, and the next 0.2 s brings
    // the third and the removal.
    run(1.4, 0.05);
    EXPECT_EQ(temp, 2);
    run(0.2, 0.05);
    EXPECT_EQ(temp, 3);
    EXPECT_EQ(pf::director().getRunningScene()->getChildrenCount(), before);
    // Zero times means no call at all, so temp stays at 3.
    g_scheduleTime->scheduleByTimes(node, 0.5, 0, [&] { ++temp; });
    run(1, 0.1);
    EXPECT_EQ(temp, 3);
}

TEST_F(ScheduleTest, KindsRunIndependentlyAndEndWithTheirNode) {
    auto node = pf::Node::create();
    pf::director().getRunningScene()->addChild(node);
    int counted = 0, forever = 0, overall = 0;
    // Three kinds of schedule share one node without replacing each other. After 2 s the counted
    // one has run at 1 and 2, the endless one every 0.5, and the last one 4 times within its limit
    // of 1 s.
    g_scheduleTime->scheduleByTimes(node, 1, 5, [&] { ++counted; });
    g_scheduleTime->scheduleForever(node, 0.5, [&](const pf::NodePtr& n) {
        EXPECT_EQ(n, node);
        ++forever;
    });
    g_scheduleTime->scheduleByOverallTime(node, 0.25, 1, [&] { ++overall; });
    run(2, 0.05);
    EXPECT_EQ(counted, 2);
    EXPECT_EQ(forever, 4);
    EXPECT_EQ(overall, 4);
    EXPECT_NE(g_scheduleTime->isScheduleForever(node), nullptr);
    g_scheduleTime->stopScheduleForever(node);
    EXPECT_EQ(g_scheduleTime->isScheduleForever(node), nullptr);
    // Only the endless schedule was stopped; the counted one goes on to its third call.
    run(1, 0.05);
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(forever, 4);
    // Two of the five counted calls are still open here, and they are lost with the node.
    node->removeFromParent(true);
    run(3, 0.05);
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(g_scheduleTime->isScheduleForever(nullptr), nullptr);
}
