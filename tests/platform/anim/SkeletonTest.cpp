// Skeleton animations: event and completion timing under time scales, handler
// replacement, queues, mixes, and callbacks that change or remove the skeleton.
#include <string>
#include <vector>

#include "AnimFixture.h"
#include "platform/anim/Skeleton.h"

using namespace pf;

namespace {
// Loads the hero at scale 0.6 and puts it in the running scene, which then shares ownership with
// the returned pointer. When loading fails the result is null and nothing is added, so the caller
// can assert on it.
SkeletonPtr hero(Director& dir) {
    auto s = SkeletonAnimation::createWithFile("hero_demo.json", "hero_demo.atlas", 0.6);
    if (s) dir.getRunningScene()->addChild(s);
    return s;
}
// One callback as it was seen, with the director's clock at that moment. The test of queued
// animations fills loops with 0 and does not read it.
struct Fired {
    std::string what;
    double at;
    int loops;
};
}  // namespace

TEST_F(AnimTest, OnAtkAndCompletionFireAtTheirTimesUnderSkeletonAndGlobalTimeScales) {
    struct Case {
        double skeletonScale, globalScale;
    };
    const double dt = 1.0 / 60;
    for (const Case c : {Case{1, 1}, Case{1.3, 1}, Case{1, 2.2}, Case{1.3, 1.4}}) {
        SCOPED_TRACE(std::to_string(c.skeletonScale) + " x " + std::to_string(c.globalScale));
        dir().reset();
        dir().setTimeScale(c.globalScale);
        auto s = hero(dir());
        ASSERT_NE(s, nullptr);
        s->setTimeScale(c.skeletonScale);
        std::vector<Fired> fired;
        // getTotalTime() is not stretched by the global scale, which is why a larger scale makes
        // the recorded times smaller.
        s->setEventListener([&](const SkeletonEvent& e) {
            fired.push_back({e.event.name, dir().getTotalTime(), e.loopCount});
        });
        s->setCompleteListener([&](const SkeletonEvent& e) {
            fired.push_back({"complete " + e.animation, dir().getTotalTime(), e.loopCount});
        });
        ASSERT_TRUE(s->setAnimation(0, "attack", false));
        // Longer than the slowest case needs, 0.9 s, so an event fired again after the end would
        // change the count.
        dir().runFor(2, dt);
        const double k = c.skeletonScale * c.globalScale;
        const std::vector<std::pair<std::string, double>> want = {
            {"onAtk", 0.3 / k}, {"onAtk", 0.6 / k}, {"complete attack", 0.9 / k}};
        // Asserted rather than expected, as the loop below indexes fired by the positions of want.
        ASSERT_EQ(fired.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(fired[i].what, want[i].first);
            // In the first frame that reaches the mark.
            EXPECT_GE(fired[i].at, want[i].second - 1e-9);
            EXPECT_LT(fired[i].at, want[i].second + dt - 1e-9);
        }
        EXPECT_EQ(fired.back().loops, 1);
        EXPECT_EQ(s->getCurrentAnimation(0), "attack");  // holds after completing once
    }
}

// The event at 0.3 s swaps the completion handler before the end at 0.9 s. A dispatcher that
// fetched its handlers when the animation was set would run the old one.
TEST_F(AnimTest, ACompleteHandlerReplacedFromInsideTheEventHandlerIsTheOneThatRuns) {
    auto s = hero(dir());
    std::vector<std::string> log;
    s->setCompleteListener([&](const SkeletonEvent&) { log.push_back("old complete"); });
    s->setEventListener([&](const SkeletonEvent& e) {
        log.push_back("event " + std::to_string(e.event.intValue));
        s->setCompleteListener([&](const SkeletonEvent&) { log.push_back("new complete"); });
        // Clears the listener while it is being called. Left in place, it would log "event 2" for
        // the second onAtk.
        s->setEventListener(nullptr);  // the second onAtk finds no handler
    });
    s->setStartListener([&](const SkeletonEvent& e) { log.push_back("start " + e.animation); });
    s->setAnimation(0, "attack", false);
    dir().runFor(1.5, 0.05);
    EXPECT_EQ(log, (std::vector<std::string>{"start attack", "event 0", "new complete"}));
}

TEST_F(AnimTest, ACompletionMayStartAnotherAnimationOrRemoveTheSkeleton) {
    auto s = hero(dir());
    std::vector<std::string> log;
    s->setStartListener([&](const SkeletonEvent& e) { log.push_back("start " + e.animation); });
    s->setCompleteListener([&](const SkeletonEvent& e) {
        log.push_back("complete " + e.animation);
        // Starts the next animation from within the completion of the current one. The name is
        // tested because idle's own loops reach this handler too and would otherwise restart
        // attack's follower each time.
        if (e.animation == "attack") s->setAnimation(0, "idle", true);
    });
    s->setAnimation(0, "attack", false);
    dir().runFor(0.9 + 2.05, 0.05);  // attack, then two loops of idle
    EXPECT_EQ(log, (std::vector<std::string>{"start attack", "complete attack", "start idle",
                                             "complete idle", "complete idle"}));
    EXPECT_EQ(s->getCurrentAnimation(), "idle");

    std::weak_ptr<SkeletonAnimation> weak = s;
    int after = 0;
    s->setCompleteListener([&](const SkeletonEvent&) {
        // After s is reset below, the scene holds the only lasting share, so this removal ends the
        // skeleton in the middle of its own callback.
        if (auto self = weak.lock()) self->removeFromParent();
    });
    // Counts from the start of knock1, so the expected 0 covers both its run and the time after
    // removal.
    s->setEventListener([&](const SkeletonEvent&) { ++after; });
    s->setAnimation(0, "knock1", false);
    s.reset();
    dir().runFor(1, 0.05);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(after, 0);
}

// The loop of "skill" lasts 1.5 s: 3.2 s are two loops and 0.2 s. Its burst lies later than 0.2 s
// and no later than 1 s into the loop.
TEST_F(AnimTest, LoopingAnimationsCompleteEachLoopAndFireTheirEventsEveryLoop) {
    auto s = hero(dir());
    std::vector<std::string> log;
    s->setEventListener([&](const SkeletonEvent& e) { log.push_back(e.event.stringValue); });
    s->setCompleteListener(
        [&](const SkeletonEvent& e) { log.push_back("loop " + std::to_string(e.loopCount)); });
    s->setAnimation(0, "skill", true);
    dir().step(3.2);  // one long frame: two whole loops, 0.2 s into the third
    // A single step that spans several loops still delivers events and completions in the order of
    // their times, not grouped by kind.
    EXPECT_EQ(log, (std::vector<std::string>{"burst", "loop 1", "burst", "loop 2"}));
    // Track time counts within the current loop, so it is 0.2 and not 3.2.
    EXPECT_NEAR(s->getTrackTime(), 0.2, 1e-9);
    dir().step(0.8);
    // Now 1 s into the third loop: its burst has fired, but its completion is still ahead.
    EXPECT_EQ(log.back(), "burst");
}

// Track 0 plays attack and then idle, which starts at attack's end, 0.9 s. Track 1 is empty, so
// stun waits only for its 0.5 s delay and starts before idle although it was queued after it.
TEST_F(AnimTest, QueuedAnimationsFollowTheOneBeforeAndMixesAreRecorded) {
    auto s = hero(dir());
    std::vector<Fired> starts;
    s->setStartListener([&](const SkeletonEvent& e) {
        starts.push_back({e.animation, dir().getTotalTime(), 0});
    });
    s->setMix("attack", "idle", 0.2);
    EXPECT_EQ(s->getMix("attack", "idle"), 0.2);
    s->setAnimation(0, "attack", false);
    ASSERT_TRUE(s->addAnimation(0, "idle", true));
    ASSERT_TRUE(s->addAnimation(1, "stun", false, 0.5));  // idle track: after its delay
    dir().runFor(2, 0.1);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].what, "attack");
    EXPECT_EQ(starts[1].what, "stun");
    EXPECT_NEAR(starts[1].at, 0.5, 1e-9);
    EXPECT_EQ(starts[2].what, "idle");
    EXPECT_NEAR(starts[2].at, 0.9, 1e-9);
    // The mix set for the pair attack to idle is the one the track reports once idle has followed
    // attack.
    EXPECT_EQ(s->getCurrentMix(0), 0.2);
    EXPECT_EQ(s->getCurrentAnimation(0), "idle");

    s->setAnimation(0, "mov", false);  // replaces the track and drops its queue
    s->addAnimation(0, "stun", false);
    s->setAnimation(0, "knock1", false);
    // knock1 ends well within these 2 s, so a stun left in the queue would have taken over the
    // track by now.
    dir().runFor(2, 0.1);
    EXPECT_EQ(s->getCurrentAnimation(0), "knock1");
}

// Each case names a file that fails for its own reason and a piece of the message expected for it.
// The case for the atlas uses good skeleton data, so that only the atlas can fail.
TEST_F(AnimTest, MissingFilesAndAnimationsAreErrorsTheCallerSees) {
    struct Case {
        std::string data, atlas, mention;
    };
    for (const Case& c : {Case{"nowhere.json", "", "nowhere.json"},
                          Case{"hero_demo.json", "nowhere.atlas", "nowhere.atlas"},
                          Case{"event_outside.json", "", "lies outside"},
                          Case{"no_duration.json", "", "no positive duration"},
                          Case{"not_json.json", "", "not a JSON"}}) {
        SCOPED_TRACE(c.data);
        // Overwrites the last message, so that the text of an earlier case cannot satisfy the
        // search below.
        setAnimLastError("");
        EXPECT_EQ(SkeletonAnimation::createWithFile(c.data, c.atlas), nullptr);
        EXPECT_NE(animLastError().find(c.mention), std::string::npos) << animLastError();
    }
    auto s = hero(dir());
    s->setAnimation(0, "idle", true);
    // An unknown name is refused before the track is touched: idle goes on, both after this call
    // and after the failed addAnimation.
    EXPECT_FALSE(s->setAnimation(0, "dance", false));
    EXPECT_NE(animLastError().find("dance"), std::string::npos);
    EXPECT_FALSE(s->addAnimation(0, "dance", false));
    EXPECT_EQ(s->getCurrentAnimation(0), "idle");
    EXPECT_EQ(s->getDataScale(), 0.6);
}

TEST_F(AnimTest, ASkeletonRemovedWithCleanUpStopsAndRunsAgainWhenAddedBack) {
    auto s = hero(dir());
    int events = 0;
    s->setEventListener([&](const SkeletonEvent&) { ++events; });
    s->setAnimation(0, "skill", true);
    // Removed before a single frame has run. The 2 s that follow are longer than one loop of
    // skill, so an update that went on would have counted a burst.
    s->removeFromParent();
    dir().runFor(2, 0.1);
    EXPECT_EQ(events, 0);
    dir().getRunningScene()->addChild(s);
    dir().runFor(1.1, 0.1);
    // After 1.1 s back in the scene the track has passed the burst of its first loop once and has
    // not reached the second.
    EXPECT_EQ(events, 1);
}

// A handler runs in place: one that replaces itself still reads its own captures to the
// end, and what it captured goes once it has returned.
TEST_F(AnimTest, AHandlerThatReplacesItselfKeepsItsCapturesUntilItReturns) {
    auto s = hero(dir());
    std::vector<std::string> log;
    // The use count tells how many copies of the handler exist, since each copy holds one share.
    auto token = std::make_shared<int>(7);
    const std::string name = "first handler, a text too long to be stored in place";
    // token and name are captured by value, so they live inside the handler itself. The skeleton
    // is captured by reference, because a shared pointer kept in its own listener would keep it
    // alive.
    s->setEventListener([&log, &s, token, name](const SkeletonEvent& e) {
        // The replacement comes first on purpose: the next line reads name and token from the
        // handler that has just been replaced.
        s->setEventListener([&log](const SkeletonEvent& e2) { log.push_back("second " + std::to_string(e2.event.intValue)); });
        log.push_back(name + " " + std::to_string(*token) + " " + std::to_string(e.event.intValue));
    });
    // One share is the test's and one the stored handler's. A spare copy left behind by
    // setEventListener would make it 3.
    EXPECT_EQ(token.use_count(), 2);
    s->setAnimation(0, "attack", false);
    dir().runFor(1.5, 0.05);
    EXPECT_EQ(log, (std::vector<std::string>{name + " 7 0", "second 2"}));  // the fixture's onAtk events carry 0 and 2
    EXPECT_EQ(token.use_count(), 1);
}
