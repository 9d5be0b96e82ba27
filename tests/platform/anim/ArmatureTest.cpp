// Armatures: movements by index, once or looping, speed, movement and frame events.
#include <string>
#include <vector>

#include "AnimFixture.h"

using namespace pf;

namespace {
// Relative to the search paths that the fixture sets. Loading and removing go by this path, while
// Armature::create goes by the armature's own name.
const char* kFile = "animation/FuncShowExplode.ExportJson";

// Turns an event type into the first word of a log entry, so that a start of the movement "play"
// reads "start play". A value outside the three cases falls through to the empty text.
const char* typeName(MovementEventType t) {
    switch (t) {
        case MovementEventType::Start:
            return "start";
        case MovementEventType::Complete:
            return "complete";
        case MovementEventType::LoopComplete:
            return "loop";
    }
    return "";
}
}  // namespace

// Movement 0 fires "boom" at 0.25 s and ends at 0.5 s at speed 1. Speed 2 halves both marks, so
// "boom" is due at 0.125 s and shows in the 0.05 s frame that ends at 0.15 s.
TEST_F(AnimTest, AMovementPlayedOnceStartsFiresItsFrameEventAndCompletesOnTime) {
    struct Case {
        double speed;
    };
    for (const Case c : {Case{1}, Case{2}}) {
        SCOPED_TRACE(c.speed);
        // Each pass compares getTotalTime() with marks counted from zero, so the clock has to
        // start again here. The armature data stays loaded, which means the second pass also
        // checks that adding the same file twice succeeds.
        dir().reset();
        ASSERT_TRUE(ArmatureDataManager::instance().addArmatureFileInfo(kFile));
        auto a = Armature::create("FuncShowExplode");
        ASSERT_NE(a, nullptr);
        dir().getRunningScene()->addChild(a);
        std::vector<std::pair<std::string, double>> log;
        a->getAnimation()->setMovementEventCallFunc(
            [&](Armature* who, MovementEventType t, const std::string& id) {
                EXPECT_EQ(who, a.get());
                log.emplace_back(std::string(typeName(t)) + " " + id, dir().getTotalTime());
            });
        a->getAnimation()->setFrameEventCallFunc(
            [&](Armature*, const AnimEvent& e) { log.emplace_back(e.name, dir().getTotalTime()); });
        a->getAnimation()->setSpeedScale(c.speed);
        // The last argument, 0, plays the movement once. The middle one is the blend length that
        // getBlendFrames() reads back.
        ASSERT_TRUE(a->getAnimation()->playWithIndex(0, 1, 0));
        EXPECT_EQ(a->getAnimation()->getBlendFrames(), 1);
        // One second is twice the slower movement's length, so a wrong repeat would show as a
        // fourth log entry.
        dir().runFor(1, 0.05);
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[0].first, "start play");
        // The start is reported by the first frame that runs, at 0.05 s, and not at time 0 from
        // within playWithIndex.
        EXPECT_NEAR(log[0].second, 0.05, 1e-9);
        // Each in the first frame that reaches its time.
        EXPECT_EQ(log[1].first, "boom");
        // The 1e-9 absorbs the rounding of summed frame times. On the upper bound it is
        // subtracted, so an event one whole frame late still fails.
        EXPECT_GE(log[1].second, 0.25 / c.speed - 1e-9);
        EXPECT_LT(log[1].second, 0.25 / c.speed + 0.05 - 1e-9);
        EXPECT_EQ(log[2].first, "complete play");
        EXPECT_GE(log[2].second, 0.5 / c.speed - 1e-9);
        EXPECT_LT(log[2].second, 0.5 / c.speed + 0.05 - 1e-9);
        EXPECT_FALSE(a->getAnimation()->isPlaying());
        EXPECT_TRUE(a->getAnimation()->isComplete());
    }
}

TEST_F(AnimTest, ALoopingMovementReportsEachLoopAndAHandlerMayRemoveTheArmature) {
    ASSERT_TRUE(ArmatureDataManager::instance().addArmatureFileInfo(kFile));
    auto a = Armature::create("FuncShowExplode");
    dir().getRunningScene()->addChild(a);
    std::vector<std::string> log;
    // The handler needs a way to the armature that does not own it, because the test's own pointer
    // is null by the time it runs.
    std::weak_ptr<Armature> weak = a;
    a->getAnimation()->setMovementEventCallFunc(
        [&](Armature*, MovementEventType t, const std::string& id) {
            log.push_back(std::string(typeName(t)) + " " + id);
            // The third entry is the second loop, after the start and the first loop. The locked
            // pointer lives only for this statement, so the armature can lose its last owner while
            // its event call is still running.
            if (t == MovementEventType::LoopComplete && log.size() == 3)
                if (auto self = weak.lock()) self->removeFromParent();
        });
    a->getAnimation()->playWithIndex(1, -1, 1);
    // The movement is current as soon as it is asked for, before a frame has run.
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "loop");
    // Leaves the scene as the only owner, so that removal from the parent can destroy the
    // armature.
    a.reset();
    dir().runFor(5, 0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"start loop", "loop loop", "loop loop"}));
    EXPECT_TRUE(weak.expired());
}

TEST_F(AnimTest, AHandlerMayPlayAnotherMovement) {
    ASSERT_TRUE(ArmatureDataManager::instance().addArmatureFileInfo(kFile));
    auto a = Armature::create("FuncShowExplode");
    dir().getRunningScene()->addChild(a);
    std::vector<std::string> log;
    a->getAnimation()->setMovementEventCallFunc(
        [&](Armature* who, MovementEventType t, const std::string& id) {
            log.push_back(std::string(typeName(t)) + " " + id);
            // The test on the id ends the chain: without it the completion of "loop" would start
            // "loop" again.
            if (t == MovementEventType::Complete && id == "play")
                who->getAnimation()->playWithIndex(1);
        });
    a->getAnimation()->playWithIndex(0);
    dir().runFor(2, 0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"start play", "complete play", "start loop",
                                             "complete loop"}));
}

TEST_F(AnimTest, MissingArmaturesMovementsAndFilesAreErrorsNotCrashes) {
    EXPECT_FALSE(ArmatureDataManager::instance().addArmatureFileInfo("animation/none.ExportJson"));
    EXPECT_NE(animLastError().find("none.ExportJson"), std::string::npos);
    EXPECT_EQ(Armature::create("FuncShowExplode"), nullptr);  // not loaded yet
    ASSERT_TRUE(ArmatureDataManager::instance().addArmatureFileInfo(kFile));
    auto a = Armature::create("FuncShowExplode");
    ASSERT_NE(a, nullptr);
    // With two movements, index 2 below is the first one past the end.
    EXPECT_EQ(a->getAnimation()->getMovementCount(), 2);
    EXPECT_FALSE(a->getAnimation()->playWithIndex(2));
    EXPECT_FALSE(a->getAnimation()->play("fly"));
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    // Removal takes the path the file was loaded with, after which creation by name fails as it
    // did before loading.
    ArmatureDataManager::instance().removeArmatureFileInfo(kFile);
    EXPECT_EQ(Armature::create("FuncShowExplode"), nullptr);
}
