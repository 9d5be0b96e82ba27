// Node schedules and per-frame entries: first call, counts, catch-up, ending with the node.
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace pf;

// Runs node schedules and per-frame entries on the director's simulated clock and checks when
// callbacks fire, how often, and with what time step. Frames are stepped by hand, so the expected
// times follow from the interval, the frame length and the time scale. A node's schedules need it
// to be attached to the running scene, and they end when it is removed with cleanup. Ids and keys
// are used to check that ended schedules are really gone.
TEST_F(EngineTest, ScheduleFirstCallsOneIntervalAfterTheStartAndStopsAfterItsCount) {
    struct Case {
        double interval;
        int count;
        double frame;
        std::vector<double> expectedTimes;
    };
    // Marks are counted from the start, not from the previous call. With frames of 1/7 the marks
    // 0.5, 1.0 and 1.5 fall to frames 4, 7 and 11; counting from the late first call at 4/7 would
    // put the second at frame 8.
    const std::vector<Case> cases = {
        {0.5, 3, 0.1, {0.5, 1.0, 1.5}},
        {0.5, 3, 1.0 / 7, {4.0 / 7, 7.0 / 7, 11.0 / 7}},  // the first frame past each mark
        {1.0, 2, 0.5, {1.0, 2.0}},
        {0.25, 4, 1.0, {1.0, 1.0, 1.0, 1.0}},  // catch-up: four due in one frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.interval) + " x" + std::to_string(c.count) + " @" +
                     std::to_string(c.frame));
        // Sets the clock back to zero, so the expected times hold for every case.
        dir().reset();
        auto n = attached();
        std::vector<double> times;
        std::vector<double> dts;
        const ScheduleId id = n->schedule(
            [&](double dt) {
                times.push_back(dir().getTotalTime());
                dts.push_back(dt);
            },
            c.interval, c.count);
        // Longer than the last expected call at 2.0, so a schedule that ran past its count would
        // show up.
        dir().runFor(3.0, c.frame);
        // Must stop the test on a mismatch, since the loop below indexes both vectors by the same
        // position.
        ASSERT_EQ(times.size(), c.expectedTimes.size());
        for (size_t i = 0; i < times.size(); ++i) {
            EXPECT_NEAR(times[i], c.expectedTimes[i], 1e-9);
            // The callback gets its interval, not the frame length or the time really passed, even
            // when it is called late.
            EXPECT_EQ(dts[i], c.interval);
        }
        EXPECT_FALSE(n->isScheduled(id));
    }
}

TEST_F(EngineTest, ForeverScheduleRunsOncePerFrameUnlessTheIntervalIsShorterThanTheFrame) {
    auto n = attached();
    int slow = 0, fast = 0, everyFrame = 0;
    n->schedule([&](double) { ++slow; }, 0.5);
    n->schedule([&](double) { ++fast; }, 0.1);
    n->scheduleUpdate([&](double) { ++everyFrame; });
    // The fast schedule catches up within frames: its total goes 2, 5, 7, 10 over the four of
    // them. The per-frame update has no interval to catch up on.
    dir().runFor(1.0, 0.25);  // 4 frames
    EXPECT_EQ(slow, 2);
    EXPECT_EQ(fast, 10);
    EXPECT_EQ(everyFrame, 4);
}

TEST_F(EngineTest, SchedulesEndWithTheirNode) {
    auto n = attached();
    int calls = 0;
    n->schedule([&](double) { ++calls; }, 0.1);
    dir().runFor(0.25, 0.05);
    EXPECT_EQ(calls, 2);
    // The default removal cleans up, which drops the schedule; the local pointer keeps the node so
    // that it can be attached again.
    n->removeFromParent();
    dir().getRunningScene()->addChild(n);  // back, but cleaned up
    dir().runFor(1, 0.05);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(n->isScheduled(""));
}

// The local pointer is gone before the first frame, so the callback's removal releases the node.
// Both schedules are due in that same frame, and the second must be dropped although the frame is
// already under way.
TEST_F(EngineTest, AScheduleCallbackMayRemoveItsOwnNode) {
    NodeWeak weak;
    int calls = 0, other = 0;
    {
        auto n = attached();
        weak = n;
        n->schedule(
            [&](double) {
                ++calls;
                if (auto self = weak.lock()) self->removeFromParent();
            },
            0.1);
        n->schedule([&](double) { ++other; }, 0.1);  // same node, later in the frame
    }
    dir().runFor(1, 0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(weak.expired());
}

TEST_F(EngineTest, AScheduleKeyReplacesTheEarlierScheduleOfThatKey) {
    auto n = attached();
    std::vector<std::string> log;
    n->schedule([&](double) { log.push_back("first"); }, 0.1, 3, "tick");
    dir().step(0.1);
    // Drops the two calls "first" had left and starts its own interval now, so it fires two frames
    // later.
    n->schedule([&](double) { log.push_back("second"); }, 0.2, 1, "tick");
    dir().runFor(1, 0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EngineTest, PerFrameEntriesGetTheScaledFrameTimeFromTheNextFrameOn) {
    std::vector<double> seen;
    int inner = 0;
    // Captured by reference because the id exists only after scheduleUpdate returns, while the
    // callback needs it to remove itself.
    UpdateEntryId self = 0;
    dir().setTimeScale(1.5);
    self = dir().getScheduler().scheduleUpdate([&](double dt) {
        seen.push_back(dt);
        if (seen.size() == 1)  // added during the update: first runs next frame
            dir().getScheduler().scheduleUpdate([&](double) { ++inner; });
        if (seen.size() == 3) dir().getScheduler().unscheduleUpdate(self);
    });
    dir().step(0.1);
    EXPECT_EQ(inner, 0);
    dir().step(0.2);
    EXPECT_EQ(inner, 1);
    dir().step(0.2);
    dir().step(0.2);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_DOUBLE_EQ(seen[0], 0.15);
    EXPECT_DOUBLE_EQ(seen[1], 0.3);
    EXPECT_FALSE(dir().getScheduler().isScheduled(self));
    // The entry added in the first frame runs in frames 2, 3 and 4, unaffected by the removal of
    // the one that added it.
    EXPECT_EQ(inner, 3);
}

TEST_F(EngineTest, SchedulesFollowTheTimeScale) {
    auto n = attached();
    int calls = 0;
    n->schedule([&](double) { ++calls; }, 1.0);
    dir().setTimeScale(2.2);
    // The time asked for is unscaled: 20 frames of 0.05 become 2.2 scaled seconds, which pass the
    // marks at 1.0 and 2.0.
    dir().runFor(1.0, 0.05);
    EXPECT_EQ(calls, 2);
}

// Ended schedules' records serve later schedules: each starts afresh, and a callable's
// captures go when its schedule ends, not when its record is used again.
TEST_F(EngineTest, AnEndedScheduleLeavesNothingToTheNextOne) {
    auto n = attached();
    // The shared pointers count calls and also show lifetime: a use count back at 1 means that the
    // callable and its captured copy are destroyed.
    auto firedOnce = std::make_shared<int>(0);
    auto removedPartWay = std::make_shared<int>(0);
    n->schedule([t = firedOnce](double) { ++*t; }, 0.1, 1);
    const ScheduleId partWay = n->schedule([t = removedPartWay](double) { ++*t; }, 1.0, 1, "part");
    dir().runFor(0.6, 0.2);  // the first fires and ends; the second has run 0.6 of its 1.0
    EXPECT_EQ(*firedOnce, 1);
    EXPECT_EQ(firedOnce.use_count(), 1);
    n->unschedule("part");
    EXPECT_EQ(removedPartWay.use_count(), 1);
    EXPECT_EQ(*removedPartWay, 0);
    EXPECT_FALSE(n->isScheduled(partWay));

    // The next ones take those records: no time carried over, not stopped, new ids.
    std::vector<double> times;
    // Same key and interval as the schedule removed at 0.6 of 1.0; leftover time would make this
    // one fire about 0.4 after the start.
    const ScheduleId a = n->schedule([&](double) { times.push_back(dir().getTotalTime()); }, 1.0, 1, "part");
    // Stores its time negated, so one vector shows both the order of the calls and which schedule
    // made them.
    const ScheduleId b = n->schedule([&](double) { times.push_back(-dir().getTotalTime()); }, 0.5, 1);
    EXPECT_NE(a, partWay);
    EXPECT_TRUE(n->isScheduled(a));
    EXPECT_TRUE(n->isScheduled("part"));
    EXPECT_TRUE(n->isScheduled(b));
    const double start = dir().getTotalTime();
    dir().runFor(1.2, 0.1);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(-times[0], start + 0.5, 1e-9);
    EXPECT_NEAR(times[1], start + 1.0, 1e-9);
    EXPECT_FALSE(n->isScheduled("part"));

    // One that removes itself and schedules its successor under its key from its callable.
    int second = 0;
    // The callable still uses its captures after removing its own key, so it has to stay alive
    // until it returns. Its own end must not take away the successor that now holds the key.
    n->schedule(
        [&](double) {
            n->unschedule("chain");
            n->schedule([&](double) { ++second; }, 0, 1, "chain");
        },
        0, 1, "chain");
    // An interval of 0 is due in each frame, so three frames leave room for the successor and
    // would expose a repeat beyond its count of 1.
    dir().runFor(0.3, 0.1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(n->isScheduled("chain"));
}
