// Timed actions: exact end states, sequences with calls, stopping, tags, blink, time scale.
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Action.h"

using namespace pf;

namespace {

// One row of the end-state table. prepare sets the node's starting values, make builds a new
// action for each run because a running action carries its own progress, and check looks at the
// node once the action is over. duration is the time the action should take, from which the test
// works out the expected number of frames.
struct EndStateCase {
    std::string name;
    std::function<void(Node&)> prepare;
    std::function<ActionPtr()> make;
    double duration;
    std::function<void(const Node&)> check;
};

// Nearly all checks compare with exact equality. The expected values of the relative actions are
// therefore written as sums such as 1.1 + 10.1, which round just as start plus offset does; a
// literal 11.2 could differ in the last bit.
std::vector<EndStateCase> endStateCases() {
    return {
        {"moveTo", [](Node& n) { n.setPosition(3.3, -7.1); },
         [] {
             return moveTo(0.3, {100.7, -50.3});
         },
         0.3, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(100.7, -50.3)); }},
        {"moveBy", [](Node& n) { n.setPosition(1.1, 2.2); },
         [] {
             return moveBy(0.3, {10.1, 20.3});
         },
         0.3, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(1.1 + 10.1, 2.2 + 20.3)); }},
        {"scaleTo", [](Node& n) { n.setScale(0.7); }, [] { return scaleTo(0.45, 1.3, 0.2); }, 0.45,
         [](const Node& n) {
             EXPECT_EQ(n.getScaleX(), 1.3);
             EXPECT_EQ(n.getScaleY(), 0.2);
         }},
        {"scaleBy", [](Node& n) { n.setScale(0.7); }, [] { return scaleBy(0.5, 1.2); }, 0.5,
         [](const Node& n) { EXPECT_EQ(n.getScale(), 0.7 * 1.2); }},
        {"fadeOut", [](Node&) {}, [] { return fadeOut(0.35); }, 0.35,
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"fadeIn", [](Node& n) { n.setOpacity(0); }, [] { return fadeIn(1.0); }, 1.0,
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"fadeTo", [](Node& n) { n.setOpacity(200); }, [] { return fadeTo(0.3, 77); }, 0.3,
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 77); }},
        {"rotateTo the short way, ending on the angle asked", [](Node& n) { n.setRotation(10); },
         [] { return rotateTo(0.3, 270); }, 0.3,
         [](const Node& n) { EXPECT_EQ(n.getRotation(), 270); }},
        {"rotateBy", [](Node& n) { n.setRotation(10.5); }, [] { return rotateBy(0.3, -725.25); },
         0.3, [](const Node& n) { EXPECT_EQ(n.getRotation(), 10.5 - 725.25); }},
        {"jumpBy", [](Node& n) { n.setPosition(5, 5); },
         [] {
             // Three hops of height 50 must leave nothing of the height behind: y ends on the
             // starting 5 again.
             return jumpBy(0.6, {-30.5, 0}, 50, 3);
         },
         0.6, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(5 - 30.5, 5)); }},
        {"bezierBy", [](Node& n) { n.setPosition(1, 1); },
         [] {
             // The points are offsets from the start, so the node ends at (1, 1) plus the last
             // point. bezierTo below takes the same points as absolute positions and ends on the
             // last one itself.
             return bezierBy(0.4, {{10, 40}, {30, 40}, {40.25, -3.5}});
         },
         0.4, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(1 + 40.25, 1 - 3.5)); }},
        {"bezierTo", [](Node& n) { n.setPosition(1, 1); },
         [] {
             return bezierTo(0.4, {{10, 40}, {30, 40}, {40.25, -3.5}});
         },
         0.4, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(40.25, -3.5)); }},
        {"easeInOut around moveTo", [](Node&) {},
         [] {
             // Easing changes the pace, not the length or the goal, so the row expects the plain
             // move's 0.2 s and its exact target.
             return easeInOut(moveTo(0.2, {9.9, 8.8}), 2);
         },
         0.2, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(9.9, 8.8)); }},
        {"spawn of move and fade", [](Node&) {},
         [] {
             // A spawn lasts as long as its longest child, here 0.7 s. The move is over after 0.3
             // s and has to hold its end value while the fade goes on.
             return spawn({moveTo(0.3, {1.5, 2.5}), fadeTo(0.7, 10)});
         },
         0.7,
         [](const Node& n) {
             EXPECT_EQ(n.getPosition(), Vec2(1.5, 2.5));
             EXPECT_EQ(n.getOpacity(), 10);
         }},
        {"sequence of two moves by", [](Node&) {},
         [] {
             // 0.1 + 0.2 is not exactly 0.3 in doubles, so this row compares with a tolerance of a
             // few last-place units.
             return sequence({moveBy(0.3, {0.1, 0.2}), moveBy(0.3, {0.2, 0.1})});
         },
         0.6,
         [](const Node& n) {
             EXPECT_DOUBLE_EQ(n.getPosition().x, 0.3);
             EXPECT_DOUBLE_EQ(n.getPosition().y, 0.3);
         }},
        {"repeat of a move by", [](Node&) {},
         [] {
             return repeat(moveBy(0.1, {1, -2}), 4);
         },
         0.4, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(4, -8)); }},
        {"blink restores the visibility", [](Node&) {}, [] { return blink(1.0, 8); }, 1.0,
         [](const Node& n) { EXPECT_TRUE(n.isVisible()); }},
        {"blink of a hidden node ends hidden", [](Node& n) { n.setVisible(false); },
         [] { return blink(0.5, 3); }, 0.5, [](const Node& n) { EXPECT_FALSE(n.isVisible()); }},
    };
}

}  // namespace

TEST_F(EngineTest, ActionsReachTheirExactEndStateAtTheirDurationForOddFrameTimes) {
    // A short frame, one that does not divide the durations evenly, and one that is longer than
    // many of the actions and so overshoots their end.
    for (double dt : {1.0 / 60, 1.0 / 7, 0.5}) {
        for (const auto& c : endStateCases()) {
            SCOPED_TRACE(c.name + " dt=" + std::to_string(dt));
            auto n = attached();
            c.prepare(*n);
            n->runAction(c.make());
            // The frame count is the duration over dt, rounded up: 0.3 s at 1/7 s is 2.1 frames,
            // so 3. The small amount subtracted in the check below keeps a quotient that rounding
            // pushed just over a whole number from asking for an extra frame.
            const int frames = stepUntilIdle(n, dt);
            // Done in the frame in which its time runs out, not a frame later.
            EXPECT_EQ(frames, static_cast<int>(std::ceil(c.duration / dt - 1e-9)));
            c.check(*n);
        }
    }
}

TEST_F(EngineTest, MoveToPassesThroughItsMidpointAndEaseInOutLagsThenCatchesUp) {
    auto lin = attached();
    auto eased = attached();
    lin->runAction(moveTo(1.0, {100, 0}));
    eased->runAction(easeInOut(moveTo(1.0, {100, 0}), 2));
    // Five steps of 0.05 s bring both moves to a quarter of their time.
    dir().runFor(0.25, 0.05);
    EXPECT_NEAR(lin->getPositionX(), 25, 1e-9);
    EXPECT_NEAR(eased->getPositionX(), 12.5, 1e-9);  // 0.5 * (2 * 0.25)^2
    dir().runFor(0.25, 0.05);
    EXPECT_NEAR(eased->getPositionX(), 50, 1e-9);
    dir().runFor(0.25, 0.05);
    // The second half mirrors the first: 1 - 0.5 * (2 * 0.25)^2 = 0.875 of the way.
    EXPECT_NEAR(eased->getPositionX(), 87.5, 1e-9);
}

TEST_F(EngineTest, SequenceOfMoveDelayCallCallsExactlyOnceAtItsTime) {
    for (double dt : {1.0 / 60, 1.0 / 7, 0.5}) {
        SCOPED_TRACE(dt);
        // The call notes the director's total time, which is compared with 1.3 s counted from this
        // reset.
        dir().reset();
        auto n = attached();
        int calls = 0;
        // Stays negative if the call is not made, which fails the lower bound below.
        double calledAt = -1;
        Vec2 posAtCall;
        n->runAction(sequence({moveTo(0.3, {10, 20}), delayTime(1.0), callFunc([&] {
                                   ++calls;
                                   calledAt = dir().getTotalTime();
                                   posAtCall = n->getPosition();
                               })}));
        // About 3 s in all, well past the 1.3 s at which the call is due, so that a second call
        // would be counted.
        for (int i = 0; i < static_cast<int>(3.0 / dt); ++i) dir().step(dt);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(posAtCall, Vec2(10, 20));
        // In the first frame that reaches 1.3 s.
        EXPECT_GE(calledAt, 1.3 - 1e-9);
        // With dt = 0.5 the call comes at 1.5 s, inside the window from 1.3 to 1.8.
        EXPECT_LT(calledAt, 1.3 + dt - 1e-9);
    }
}

TEST_F(EngineTest, OneLongFrameRunsEveryCallOfASequenceOnceInOrder) {
    auto n = attached();
    std::vector<int> order;
    n->runAction(sequence({callFunc([&] { order.push_back(1); }), delayTime(0.1),
                           callFunc([&] { order.push_back(2); }), moveBy(0.2, {5, 0}),
                           callFunc([&] { order.push_back(3); })}));
    // The sequence needs only 0.3 s. The time left over by one item has to pass on to the next
    // within this single step, or the later calls would not run in it.
    dir().step(10);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(n->getPosition(), Vec2(5, 0));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(EngineTest, AWideCallHoldsALargeCallableAndRunsItOnceAtItsPlace) {
    // 100 bytes of captured state (over callFunc's 64): the wide call keeps all of it through
    // the sequence's moves and calls it once, after the move before it.
    std::array<int, 25> state{};
    // Distinct multiples of 7 make the sum depend on the whole array, so a copy cut off at 64
    // bytes would give a different total.
    for (int i = 0; i < 25; ++i) state[static_cast<size_t>(i)] = i * 7;
    std::vector<int> sums;
    Vec2 posAtCall;
    auto n = attached();
    // state is captured by value and makes up the bulk of the lambda; the other captures are
    // references to locals that outlive the action.
    auto wide = [&sums, &posAtCall, &n, state] {
        int sum = 0;
        for (int v : state) sum += v;
        sums.push_back(sum);
        posAtCall = n->getPosition();
    };
    static_assert(sizeof(wide) > 64);
    n->runAction(sequence({moveBy(0.2, {5, 0}), callFuncWide(wide), delayTime(0.5)}));
    // Ten steps reach 0.5 s: the move ended at 0.2 s and made way for the call, while the delay
    // after it runs until 0.7 s.
    for (int i = 0; i < 10; ++i) dir().step(0.05);
    EXPECT_EQ(sums, (std::vector<int>{2100}));  // 7 * (0 + 1 + ... + 24)
    EXPECT_EQ(posAtCall, Vec2(5, 0));
    // Finishes the delay and with it the sequence; the call must not be made a second time on the
    // way out.
    dir().step(1);
    EXPECT_EQ(sums.size(), 1u);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(EngineTest, AStoppedActionNeverRunsItsCall) {
    // Each case cuts the same sequence short by another route, either on the action itself or by
    // taking its node or the node's parent out of the tree.
    struct StopCase {
        std::string name;
        std::function<void(const NodePtr&)> stop;
    };
    const std::vector<StopCase> cases = {
        {"stopActionByTag", [](const NodePtr& n) { n->stopActionByTag(7); }},
        {"stopAction", [](const NodePtr& n) { n->stopAction(n->getActionByTag(7)); }},
        {"stopAllActions", [](const NodePtr& n) { n->stopAllActions(); }},
        {"removal with clean-up", [](const NodePtr& n) { n->removeFromParent(); }},
        {"parent removed with clean-up",
         [](const NodePtr& n) { n->getParentPtr()->removeFromParent(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir().reset();
        // The node sits one level below an attached parent because the last case removes the
        // parent, and the clean-up has to reach the child's actions from there.
        auto parent = attached();
        auto n = Node::create();
        parent->addChild(n);
        int calls = 0;
        // The test keeps its own pointer to the action, so that isStopped can still be asked after
        // the node has let go of it.
        auto a = sequence({delayTime(0.5), callFunc([&] { ++calls; })});
        a->setTag(7);
        n->runAction(a);
        // The stop comes at 0.4 s, 0.1 s before the call is due. The further second run afterwards
        // goes well past that moment.
        dir().runFor(0.4, 0.1);
        c.stop(n);
        EXPECT_TRUE(a->isStopped());
        dir().runFor(1.0, 0.1);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(EngineTest, AnActionWhoseNodeIsGoneDoesNothing) {
    int calls = 0;
    // Held outside the block below, so the action outlives the node it ran on.
    ActionPtr a = sequence({delayTime(0.1), callFunc([&] { ++calls; })});
    {
        auto n = attached();
        n->runAction(a);
        n->removeFromParent();  // last owner gone
    }
    EXPECT_EQ(a->getTarget(), nullptr);
    // One second is more than the delay of 0.1 s, so the call would be due in this step if the
    // action still had a node to work on.
    a->step(1.0);  // even driven by hand
    dir().runFor(1, 0.1);
    EXPECT_EQ(calls, 0);
}

TEST_F(EngineTest, ACallThatStopsItsOwnSequenceEndsItThere) {
    auto n = attached();
    int after = 0;
    // Neither call takes any time, so both are due in the same step. The sequence has to notice
    // after the first call that it was stopped, instead of going straight on to the second.
    auto a = sequence({callFunc([&] { n->stopAllActions(); }), callFunc([&] { ++after; })});
    n->runAction(a);
    dir().step(0.1);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(a->isStopped());
}

TEST_F(EngineTest, ATaggedEffectStartedAgainReplacesTheRunningOneWithoutItsCallback) {
    // The shake pattern: stop the action of the tag, then run the new one under it.
    auto n = attached();
    std::vector<int> ends;
    auto shake = [&](int id) {
        // Stopping first keeps one action at most under the tag. The stopped sequence is dropped
        // together with its final call, so its id does not reach ends.
        n->stopActionByTag(360);
        auto a = sequence({moveBy(0.02, {0, -5}), moveBy(0.02, {0, 4}), moveBy(0.016, {0, -3.2}),
                           moveBy(0.016, {0, 2.56}), moveBy(0.016, {0, -2.048}), callFunc([&, id] {
                               // The offsets add up to -5 + 4 - 3.2 + 2.56 - 2.048 = -3.688, not
                               // zero, and an interrupted shake leaves its own displacement
                               // behind. The closing call therefore sets the position outright.
                               n->setPosition(0, 0);
                               ends.push_back(id);
                           })});
        a->setTag(360);
        n->runAction(a);
    };
    shake(1);
    // A whole shake takes 0.088 s, so after 0.05 s the first one is still under way and its
    // closing call has not been made.
    dir().runFor(0.05, 1.0 / 60);
    EXPECT_NE(n->getPosition(), Vec2(0, 0));
    shake(2);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    dir().runFor(0.2, 1.0 / 60);
    EXPECT_EQ(ends, std::vector<int>{2});
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    EXPECT_EQ(n->getActionByTag(360), nullptr);
}

TEST_F(EngineTest, BlinkTogglesTheGivenNumberOfTimesAndRestoresWhenStoppedEarly) {
    auto n = attached();
    n->runAction(blink(1.0, 8));
    int changes = 0;
    bool last = n->isVisible();
    // Eight blinks in one second change the visibility every 0.0625 s. Steps of 0.01 s are short
    // enough to see each change separately.
    for (int i = 0; i < 100; ++i) {
        dir().step(1.0 / 100);
        if (n->isVisible() != last) ++changes, last = n->isVisible();
    }
    EXPECT_EQ(changes, 16);  // eight times off and on again
    EXPECT_TRUE(n->isVisible());

    auto a = blink(1.0, 4);
    n->runAction(a);
    // Four blinks in a second make slices of 0.25 s, hidden for the first 0.125 s; 0.1 s falls
    // inside that.
    dir().runFor(0.1, 0.1);  // first half of the first slice: hidden
    EXPECT_FALSE(n->isVisible());
    // Stopping here catches the node hidden, so the action has to give back the visibility it
    // found at its start.
    n->stopAction(a);
    EXPECT_TRUE(n->isVisible());
}

TEST_F(EngineTest, TimeScaleTwoHalvesEveryDuration) {
    dir().setTimeScale(2);
    auto n = attached();
    int calls = 0;
    n->runAction(sequence({moveTo(0.6, {60, 0}), callFunc([&] { ++calls; })}));
    // 0.15 s of frame time counts as 0.3 s for the action, half of the 0.6 s move, hence x = 30.
    dir().runFor(0.15, 0.05);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-9);
    dir().runFor(0.15, 0.05);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->getPosition(), Vec2(60, 0));
}

TEST_F(EngineTest, RepeatCatchesUpEveryDueRepetitionWithinOneFrame) {
    auto n = attached();
    int counted = 0, forever = 0;
    // After 0.35 s three rounds of 0.1 s are done and 0.05 s carries over into the next. By 1.35 s
    // thirteen would fit, but the count stops it at five.
    n->runAction(repeat(sequence({delayTime(0.1), callFunc([&] { ++counted; })}), 5));
    // The first step completes one round of 0.25 s and keeps the remaining 0.1 s. Without that
    // carry-over the second step would reach only four more rounds by chance of its own length and
    // lose the rest.
    n->runAction(repeatForever(sequence({delayTime(0.25), callFunc([&] { ++forever; })})));
    dir().step(0.35);
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(forever, 1);
    dir().step(1.0);
    EXPECT_EQ(counted, 5);  // never beyond the count
    EXPECT_EQ(forever, 5);  // floor(1.35 / 0.25)
    // The counted repeat is finished and gone; the endless one remains.
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(EngineTest, RepeatForeverOfAnInstantActionRunsOncePerFrame) {
    auto n = attached();
    int calls = 0;
    // An action without duration uses up none of the frame's time, so catching up as in the test
    // before would not come to an end. It runs once per frame instead, however long the frame is.
    n->runAction(repeatForever(callFunc([&] { ++calls; })));
    dir().step(5);
    dir().step(5);
    EXPECT_EQ(calls, 2);
}

TEST_F(EngineTest, ActionsStartInTheNextFrameAndPauseOffTheRunningScene) {
    auto n = Node::create();  // not attached
    // An action may be given to a node outside the scene. It is kept there but gets no time, so
    // the half second that follows leaves x at 0.
    n->runAction(moveBy(1, {10, 0}));
    dir().runFor(0.5, 0.1);
    EXPECT_EQ(n->getPositionX(), 0);
    dir().getRunningScene()->addChild(n);
    // The move starts from its beginning now: half of its one second gives x = 5.
    dir().step(0.5);
    EXPECT_NEAR(n->getPositionX(), 5, 1e-9);
    // Passing false skips the clean-up, so the action stays on the node with its progress. Removal
    // with clean-up would stop it.
    n->removeFromParent(false);  // kept, paused
    dir().step(0.5);
    EXPECT_NEAR(n->getPositionX(), 5, 1e-9);
    // Back on the scene the move continues from its halfway point, and the next half second
    // completes it at 10.
    dir().getRunningScene()->addChild(n);
    dir().step(0.5);
    EXPECT_EQ(n->getPositionX(), 10);
}

TEST_F(EngineTest, ACallMayRemoveItsOwnNodeOrAnotherNodeSafely) {
    auto self = attached();
    auto other = attached();
    auto third = attached();
    // The call below captures these weak pointers; strong ones would keep the nodes alive and the
    // expiry checks could not hold.
    NodeWeak selfWeak = self, otherWeak = other;
    int otherCalls = 0, thirdCalls = 0;
    self->runAction(sequence({delayTime(0.1), callFunc([&] {
                                  if (auto s = selfWeak.lock()) s->removeFromParent();
                                  if (auto o = otherWeak.lock()) o->removeFromParent();
                              })}));
    other->runAction(sequence({delayTime(0.1), callFunc([&] { ++otherCalls; })}));
    third->runAction(sequence({delayTime(0.1), callFunc([&] { ++thirdCalls; })}));
    // With the test's own pointers gone, the removals inside the call take away the nodes'
    // remaining owner while the frame is still walking over them.
    self.reset();
    other.reset();
    dir().step(0.1);
    EXPECT_TRUE(selfWeak.expired());
    EXPECT_TRUE(otherWeak.expired());
    // The other node's call was due in this very frame, but its node was removed before its turn.
    EXPECT_EQ(otherCalls, 0);
    // The third node still gets its step, so two nodes vanishing during the walk do not cut it
    // short.
    EXPECT_EQ(thirdCalls, 1);
}

// The frame does not hold a node while its actions step; these are the ways a node's own
// step can drop its last reference, each once with one action and once with several.
TEST_F(EngineTest, ANodeWhoseLastReferenceItsOwnStepDropsEndsAfterThatStep) {
    for (const bool several : {false, true}) {
        SCOPED_TRACE(several ? "several actions" : "one action");
        // Held only by its parent and by its own finished call, which is released when
        // the node's step ends.
        NodeWeak weak;
        int after = 0;
        {
            auto n = attached();
            weak = n;
            // The call captures the node's own shared pointer, so node, action and call hold one
            // another in a ring. It opens only when the finished action is released.
            n->runAction(sequence({delayTime(0.1), callFunc([n] { n->removeFromParent(); })}));
            if (several) n->runAction(moveBy(1, {10, 0}));
        }
        // Held only by the parent, which lets go inside a call that carries on using
        // the node afterwards.
        NodeWeak weak2;
        {
            auto n = attached();
            weak2 = n;
            // A raw pointer, so that the call adds no owner of its own.
            Node* raw = n.get();
            // The move after this call leaves the sequence unfinished when the parent lets go,
            // unlike the first node's sequence, which ends with its call.
            n->runAction(sequence({delayTime(0.1), callFunc([raw, &after] {
                                       raw->removeFromParent(false);
                                       raw->setPosition(3, 4);  // still alive here
                                       // 1 means the position written after the removal could be
                                       // read back, -1 that it could not; 0 would mean that the
                                       // call was not made.
                                       after = raw->getPosition() == Vec2{3, 4} ? 1 : -1;
                                   }),
                                   moveBy(1, {10, 0})}));
            if (several) n->runAction(rotateBy(1, 90));
        }
        auto third = attached();
        third->runAction(moveBy(0.1, {5, 0}));
        dir().step(0.1);
        EXPECT_TRUE(weak.expired());
        EXPECT_EQ(after, 1);
        EXPECT_TRUE(weak2.expired());
        EXPECT_EQ(third->getPositionX(), 5);  // the walk went on past them
        // One more frame after the two nodes are gone shows that the walk holds no leftover entry
        // for them.
        dir().step(0.1);
        third->removeFromParent();
    }
}

TEST_F(EngineTest, ACallThatRestartsItsOwnTaggedRepeatReplacesItFromThatMoment) {
    // The node-schedule pattern: repeat(delay, call) under a tag; the call starts a new
    // schedule of the same tag, which stops the running one first.
    auto n = attached();
    std::vector<std::string> log;
    // A std::function rather than a plain lambda, because the body calls start again by name. The
    // calls refer to it by reference, so it has to outlive the actions.
    std::function<void(const std::string&, int)> start = [&](const std::string& name, int times) {
        n->stopActionByTag(100);
        // name is captured by value: the parameter is a reference, and the string behind it may be
        // gone by the time the call is made.
        auto a = repeat(sequence({delayTime(0.5), callFunc([&, name] {
                                      log.push_back(name);
                                      // This replaces the repeat from inside its own call. The two
                                      // rounds the old one had left must not follow.
                                      if (name == "old") start("new", 2);
                                  })}),
                        times);
        a->setTag(100);
        n->runAction(a);
    };
    start("old", 3);
    dir().step(0.5);  // old fires once and replaces itself
    EXPECT_EQ(log, std::vector<std::string>{"old"});
    dir().step(10);  // a long frame: only the new schedule's two calls follow
    EXPECT_EQ(log, (std::vector<std::string>{"old", "new", "new"}));
    EXPECT_EQ(n->getActionByTag(100), nullptr);
}

TEST_F(EngineTest, RunningAnActionOnAnotherNodeTakesItFromTheFirst) {
    auto a = attached();
    auto b = attached();
    auto move = moveBy(1, {10, 0});
    a->runAction(move);
    // An action has one target at a time, so running it here takes it off the first node before it
    // has moved that node.
    b->runAction(move);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    dir().runFor(1, 0.1);
    EXPECT_EQ(a->getPositionX(), 0);
    EXPECT_EQ(b->getPositionX(), 10);
}

// A frame steps a running action's one moving leaf directly while nothing else can happen;
// the full step (as driven by hand) must give the same values, bit for bit, frame by frame.
TEST_F(EngineTest, FramesMoveNodesExactlyAsFullStepsDo) {
    // Each entry is a function, not a finished action, because the comparison needs two separate
    // trees of the same shape with separate progress. Between them the trees cover plain, eased,
    // nested, counted and endless actions.
    const std::vector<std::pair<std::string, std::function<ActionPtr()>>> trees = {
        {"repeated sequence of move, fade, eased scale and call",
         [] {
             return repeatForever(sequence({moveBy(0.2, {10, 0}), fadeTo(0.1, 100),
                                            easeInOut(scaleTo(0.3, 1.5), 2), callFunc([] {})}));
         }},
        {"sequence of delay, eased move, turn and blink",
         [] {
             return sequence({delayTime(0.05), easeInOut(moveTo(0.3, {40, -20}), 3),
                              rotateBy(0.25, 90), blink(0.3, 3)});
         }},
        {"repeated turn eased by a fractional rate",
         [] { return repeatForever(easeInOut(rotateBy(0.4, 45), 2.5)); }},
        {"repeated move", [] { return repeatForever(moveBy(0.13, {1, 2})); }},
        {"nested sequences and an eased sequence",
         [] {
             return sequence({sequence({moveBy(0.1, {1, 0}), moveBy(0.2, {0, 1})}),
                              easeInOut(sequence({scaleTo(0.2, 2)}), 2)});
         }},
        {"counted repeat of jumps and curves",
         [] {
             return repeat(sequence({jumpBy(0.3, {5, 0}, 10, 2),
                                     bezierBy(0.2, {{1, 4}, {3, 4}, {4, -1}})}),
                           3);
         }},
        {"eased fade", [] { return easeInOut(fadeOut(0.5), 2); }},
    };
    for (double dt : {1.0 / 60, 1.0 / 7, 0.05}) {
        for (const auto& [name, make] : trees) {
            SCOPED_TRACE(name + " dt=" + std::to_string(dt));
            dir().reset();
            auto framed = attached();
            framed->runAction(make());
            auto byHand = Node::create();  // not on the scene: only the hand steps it
            ActionPtr a = make();
            // Starts the action without handing it to the node's own list, so the director's
            // frames do not touch it. The local pointer keeps the node alive during the loop.
            a->startWithTarget(byHand.get());
            // At 1/60 s, 90 frames make 1.5 s, which is the length of the counted repeat, the
            // longest of the finite trees.
            for (int i = 0; i < 90; ++i) {
                dir().step(dt);
                a->step(dt);
                // An assertion that ends the test at the first differing frame, since the frames
                // after it would only repeat the difference.
                ASSERT_EQ(framed->getPosition(), byHand->getPosition()) << "frame " << i;
                ASSERT_EQ(framed->getScaleX(), byHand->getScaleX()) << "frame " << i;
                ASSERT_EQ(framed->getOpacity(), byHand->getOpacity()) << "frame " << i;
                ASSERT_EQ(framed->getRotation(), byHand->getRotation()) << "frame " << i;
                ASSERT_EQ(framed->isVisible(), byHand->isVisible()) << "frame " << i;
            }
        }
    }
}

// Another node's call restarts or stops a sequence in the middle of its second item: the
// frames that follow move what the sequence's new state says, not the item it was in.
TEST_F(EngineTest, ASequenceRestartedOrStoppedMidItemByAnotherNodeFollowsItsNewState) {
    for (const bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "restarted" : "stopped");
        dir().reset();
        auto n = attached();
        auto other = attached();
        auto seq = sequence({moveBy(0.5, {10, 0}), moveBy(0.5, {0, 10})});
        n->runAction(seq);
        // At 0.75 s the sequence has finished its first item and is halfway through the second, at
        // (10, 5). The call then restarts or stops it from outside, on a node other than its own.
        other->runAction(sequence({delayTime(0.75), callFunc([&] {
                                       if (restart)
                                           n->runAction(seq);
                                       else
                                           n->stopAction(seq);
                                   })}));
        dir().runFor(0.75, 0.05);
        const Vec2 at = n->getPosition();
        EXPECT_EQ(at.x, 10);
        EXPECT_NEAR(at.y, 5, 1e-9);
        dir().runFor(0.25, 0.05);
        if (restart) {
            // A quarter second into the first item again adds 5 to x, giving 15. y keeps the 5 it
            // had, because the second item is no longer the one being moved.
            EXPECT_NEAR(n->getPositionX(), 10 + 10 * 0.25 / 0.5, 1e-9);  // first item again
            EXPECT_EQ(n->getPositionY(), at.y);
        } else {
            // A stopped sequence leaves the node where it was, halfway up, and neither finishes
            // the item nor undoes it.
            EXPECT_EQ(n->getPosition(), at);
            EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        }
    }
}
