// Custom events and touch dispatch with hit testing, order, swallowing and untouchable nodes.
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace pf;

// Registers callbacks with the director's event dispatcher, sends custom events and simulated
// touches through it, and compares what the callbacks logged with the expected order. Custom
// events go by name. Touches start from a screen point with y down, are hit-tested against nodes
// in the running scene, and are offered from the front node to the back until a claiming listener
// swallows them. Nodes must therefore be attached and given a content size before a tap can reach
// their listeners.
TEST_F(EngineTest, CustomListenersRemovedDuringADispatchAreSkippedAndNewOnesWaitForTheNext) {
    auto& ev = dir().getEventDispatcher();
    std::vector<std::string> log;
    // Declared ahead of the first listener because that lambda captures it by reference; the real
    // id is stored before the first dispatch.
    ListenerId second = 0;
    ev.addCustomListener("hit", [&](const Value& v) {
        log.push_back("first " + v.toString());
        // In the second dispatch this id is already gone, and removing it again must change
        // nothing.
        ev.removeListener(second);
        ev.addCustomListener("hit", [&](const Value&) { log.push_back("added"); });
    });
    second = ev.addCustomListener("hit", [&](const Value&) { log.push_back("second"); });
    ev.addCustomListener("other", [&](const Value&) { log.push_back("other"); });
    ev.dispatchCustomEvent("hit", Value(7));
    EXPECT_EQ(log, (std::vector<std::string>{"first 7"}));
    log.clear();
    ev.dispatchCustomEvent("hit", Value("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"first x", "added"}));
    // The first listener plus one "added" from each of the two dispatches; "second" was removed
    // and "other" is counted under its own name.
    EXPECT_EQ(ev.customListenerCount("hit"), 3u);
}

namespace {
// Builds listeners that append to one shared log, so calls to different nodes can be compared in
// sequence. The callbacks hold a pointer to the recorder, which must stay in place for as long as
// touches are dispatched to them.
struct TouchRecorder {
    std::vector<std::string> log;
    // The claim value is what onBegan returns. Swallowing counts only together with a claim: a
    // listener that declines lets the touch go on even with swallow set.
    TouchListener make(const std::string& name, bool claim = true, bool swallow = true) {
        TouchListener l;
        l.swallow = swallow;
        l.onBegan = [this, name, claim](const Touch&) {
            log.push_back(name + " began");
            return claim;
        };
        l.onMoved = [this, name](const Touch&) { log.push_back(name + " moved"); };
        l.onEnded = [this, name](const Touch&) { log.push_back(name + " ended"); };
        l.onCancelled = [this, name](const Touch&) { log.push_back(name + " cancelled"); };
        return l;
    }
};
}  // namespace

TEST_F(EngineTest, TouchesHitByContentSizeAtDesignCoordinatesWithYDown) {
    auto& ev = dir().getEventDispatcher();
    // A 100 x 50 box at the top left of the design screen (engine y up).
    auto box = attached();
    box->setContentSize({100, 50});
    // The position is the box's bottom left corner, so it covers engine y 1390 to 1440, which is 0
    // to 50 in screen coordinates.
    box->setPosition(0, 1440 - 50);
    Touch seen;
    TouchListener l;
    l.onBegan = [&](const Touch& t) {
        seen = t;
        return true;
    };
    ev.addTouchListener(box, l);
    struct Case {
        Vec2 ui;
        bool hit;
    };
    // The point {10, 1430} would fall inside the box if y were not flipped; flipped, it is engine
    // y 10 and misses.
    for (const Case& c : {Case{{10, 10}, true}, Case{{99, 49}, true}, Case{{10, 60}, false},
                          Case{{10, 1430}, false}, Case{{101, 10}, false}}) {
        SCOPED_TRACE(std::to_string(c.ui.x) + "," + std::to_string(c.ui.y));
        EXPECT_EQ(ev.tap(c.ui), c.hit);
    }
    // The last hit in the loop was {99, 49}, and misses do not call onBegan, so a fresh tap sets a
    // known point.
    ev.tap({10, 10});
    EXPECT_EQ(seen.ui, Vec2(10, 10));
    EXPECT_EQ(seen.location, Vec2(10, 1430));

    // Scaled and moved by its parent: the world transform counts.
    auto parent = attached();
    parent->setScale(2);
    parent->setPosition(300, 300);
    auto small = Node::create();
    small->setContentSize({10, 10});
    parent->addChild(small);
    // With no callbacks set, the listener still claims a touch that hits its node.
    ev.addTouchListener(small, TouchListener{});
    // The parent's scale turns the 10 x 10 node into world 300 to 320 on both axes: 319 is inside,
    // 321 outside.
    EXPECT_TRUE(ev.tap(worldToUi({319, 319})));
    EXPECT_FALSE(ev.tap(worldToUi({321, 310})));
}

TEST_F(EngineTest, TheFrontNodeIsAskedFirstAndSwallowingStopsTheTouch) {
    auto& ev = dir().getEventDispatcher();
    TouchRecorder rec;
    // The nodes fill the whole screen, so a touch hits them all and only their order and listeners
    // decide the outcome.
    auto make = [&](const std::string& name, int z) {
        auto n = Node::create();
        n->setName(name);
        n->setContentSize({710, 1440});
        dir().getRunningScene()->addChild(n, z);
        return n;
    };
    auto back = make("back", 0);
    auto front = make("front", 1);
    auto middle = make("middle", 0);  // added later than back: in front of it
    ev.addTouchListener(back, rec.make("back"));
    ev.addTouchListener(front, rec.make("front", true, false));  // claims, lets it go on
    ev.addTouchListener(middle, rec.make("middle", false));      // declines
    EXPECT_TRUE(ev.dispatchTouch(TouchPhase::Began, 1, {5, 5}));
    // Later phases go to the listeners that claimed the Began, here front and back; middle
    // declined and hears no more.
    EXPECT_TRUE(ev.dispatchTouch(TouchPhase::Moved, 1, {6, 6}));
    EXPECT_TRUE(ev.dispatchTouch(TouchPhase::Ended, 1, {6, 6}));
    EXPECT_EQ(rec.log,
              (std::vector<std::string>{"front began", "middle began", "back began", "front moved",
                                        "back moved", "front ended", "back ended"}));
    EXPECT_FALSE(ev.dispatchTouch(TouchPhase::Moved, 1, {6, 6}));  // over

    rec.log.clear();
    // A second listener on the same node: it is asked after the first one, and its swallowing
    // keeps the touch from back.
    ev.addTouchListener(front, rec.make("front swallows"));
    ev.dispatchTouch(TouchPhase::Began, 2, {5, 5});
    ev.dispatchTouch(TouchPhase::Cancelled, 2, {5, 5});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"front began", "front swallows began",
                                                 "front cancelled", "front swallows cancelled"}));
}

TEST_F(EngineTest, UntouchableHiddenAndRemovedNodesLetTouchesThrough) {
    auto& ev = dir().getEventDispatcher();
    TouchRecorder rec;
    auto under = attached();
    under->setContentSize({710, 1440});
    ev.addTouchListener(under, rec.make("under"));
    auto cover = attached();
    cover->setContentSize({710, 1440});
    auto inner = Node::create();
    inner->setContentSize({710, 1440});
    cover->addChild(inner);
    ev.addTouchListener(inner, rec.make("inner"));

    // The inner node's own flag stays set; its ancestor's flag is enough to take it out of the hit
    // test.
    cover->setTouchable(false);  // the whole subtree
    ev.tap({1, 1});
    cover->setTouchable(true);
    cover->setVisible(false);
    ev.tap({1, 1});
    cover->setVisible(true);
    cover->removeFromParent();
    ev.tap({1, 1});
    // The inner listener is not registered again: it survived the removal and works once its node
    // is back in the scene.
    dir().getRunningScene()->addChild(cover);
    ev.tap({1, 1});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"under began", "under ended", "under began",
                                                 "under ended", "under began", "under ended",
                                                 "inner began", "inner ended"}));
}

// The inner block drops the local pointer, leaving the scene as the node's owner, so removal
// inside onBegan destroys the node. The listener holds a weak pointer because a strong one would
// keep the node alive.
TEST_F(EngineTest, AListenerMayRemoveItsNodeWhileHandlingATouch) {
    auto& ev = dir().getEventDispatcher();
    NodeWeak weak;
    int ended = 0;
    {
        auto n = attached();
        n->setContentSize({100, 100});
        weak = n;
        TouchListener l;
        l.onBegan = [&](const Touch&) {
            if (auto self = weak.lock()) self->removeFromParent();
            return true;
        };
        l.onEnded = [&](const Touch&) { ++ended; };
        ev.addTouchListener(n, l);
    }
    // The claim still counts as a handled tap, though the node is gone before the Ended phase and
    // gets no onEnded.
    EXPECT_TRUE(ev.tap(worldToUi({5, 5})));
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(ended, 0);
}
