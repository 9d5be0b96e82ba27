// Director: the guarded loop, clocks, stepping, scenes, posting and the io_context.
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Action.h"

using namespace pf;

TEST_F(EngineTest, AnExceptionInAnyCallbackReachesTheHookAndTheNextFrameRunsNormally) {
    std::vector<std::string> messages;
    std::vector<std::string> traces;
    dir().setErrorHook([&](const std::string& m, const std::string& t) {
        messages.push_back(m);
        traces.push_back(t);
    });
    auto n = attached();
    int frames = 0, actionCalls = 0;
    dir().getScheduler().scheduleUpdate([&](double) {
        if (++frames == 1) throw std::runtime_error("entry");
    });
    n->schedule([](double) { throw std::runtime_error("schedule"); }, 0.1, 1);
    n->runAction(sequence(
        {callFunc([] { throw std::runtime_error("action"); }), callFunc([&] { ++actionCalls; })}));
    dir().post([] { throw 42; });  // not even a std::exception
    boost::asio::post(dir().io(), [] { throw std::runtime_error("network"); });
    int networkAfter = 0;
    boost::asio::post(dir().io(), [&] { ++networkAfter; });

    dir().step(0.1);
    EXPECT_EQ(messages, (std::vector<std::string>{"unknown exception", "network", "entry",
                                                  "schedule", "action"}));
    for (const auto& t : traces) EXPECT_FALSE(t.empty());
    EXPECT_EQ(networkAfter, 1);  // the handler queued behind the failing one still ran
    EXPECT_EQ(actionCalls, 1);   // the sequence went on past the failing call

    dir().step(0.1);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(messages.size(), 5u);
}

TEST_F(EngineTest, AHookThatThrowsDoesNotEscapeTheLoop) {
    dir().setErrorHook([](const std::string&, const std::string&) { throw std::logic_error("x"); });
    EXPECT_FALSE(dir().guard([] { throw std::runtime_error("boom"); }));
    EXPECT_TRUE(dir().guard([] {}));
}

TEST_F(EngineTest, RunForStepsExactlyTheTimeAskedAndTheDeviceClockFollowsWhenSet) {
    dir().setDeviceTime(1000);
    const int frames = dir().runFor(1.0, 0.3);
    EXPECT_EQ(frames, 4);  // 0.3, 0.3, 0.3, 0.1
    EXPECT_DOUBLE_EQ(dir().getTotalTime(), 1.0);
    EXPECT_DOUBLE_EQ(dir().getDeviceTime(), 1001.0);
    dir().setTimeScale(3);  // the device clock is not scaled
    dir().step(1);
    EXPECT_DOUBLE_EQ(dir().getDeviceTime(), 1002.0);
}

TEST_F(EngineTest, EndLeavesTheLoop) {
    int frames = 0;
    dir().getScheduler().scheduleUpdate([&](double) {
        if (++frames == 3) dir().end();
    });
    EXPECT_EQ(dir().runFor(10, 0.1), 3);
    EXPECT_TRUE(dir().isEnded());

    dir().reset();
    frames = 0;
    dir().setAnimationInterval(0.001);
    dir().getScheduler().scheduleUpdate([&](double) {
        if (++frames == 3) dir().end();
    });
    dir().run();  // real time: returns after the frame that ended it
    EXPECT_EQ(frames, 3);
}

TEST_F(EngineTest, PostedFunctionsRunAtTheStartOfTheNextFrame) {
    std::vector<std::string> order;
    dir().getScheduler().scheduleUpdate([&](double) { order.push_back("entry"); });
    dir().post([&] {
        order.push_back("posted");
        dir().post([&] { order.push_back("posted again"); });
    });
    EXPECT_TRUE(order.empty());
    dir().step(0.1);
    dir().step(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "entry", "posted again", "entry"}));
}

TEST_F(EngineTest, NetworkHandlersRunOnTheFrameLoop) {
    int ran = 0;
    boost::asio::post(dir().io(), [&] { ++ran; });
    EXPECT_EQ(ran, 0);
    dir().step(0.01);
    EXPECT_EQ(ran, 1);
    boost::asio::post(dir().io(), [&] { ++ran; });  // after the io_context ran out of work
    dir().step(0.01);
    EXPECT_EQ(ran, 2);
}

TEST_F(EngineTest, AReplacedSceneStopsRunningAndIsDroppedAtTheEndOfTheFrame) {
    std::weak_ptr<Scene> oldWeak = dir().getRunningScene();
    auto child = attached();
    auto next = Scene::create();
    int oldCalls = 0, afterReplace = 0;
    child->runAction(sequence({delayTime(0.1), callFunc([&] {
                                   dir().replaceScene(next);
                                   // Still alive inside the frame that replaced it.
                                   afterReplace = oldWeak.expired() ? -1 : 1;
                               }),
                               callFunc([&] { ++oldCalls; })}));
    auto later = Node::create();
    next->addChild(later);
    child.reset();
    dir().step(0.1);
    EXPECT_EQ(afterReplace, 1);
    EXPECT_EQ(dir().getRunningScene(), next);
    EXPECT_TRUE(oldWeak.expired());
    EXPECT_TRUE(later->isRunning());
    EXPECT_EQ(oldCalls, 1);  // the sequence already running finished its frame
}

TEST_F(EngineTest, ScreenSettingsAndOpenedAddressesAreRecorded) {
    EXPECT_EQ(dir().getVisibleSize(), (Size{710, 1440}));
    EXPECT_EQ(dir().getSafeAreaRect(), (Rect{0, 0, 710, 1440}));
    dir().setSafeAreaRect({0, 40, 710, 1360});
    EXPECT_EQ(dir().getSafeAreaRect(), (Rect{0, 40, 710, 1360}));
    std::vector<std::string> opened;
    dir().setOpenURLHandler([&](const std::string& u) { opened.push_back(u); });
    EXPECT_TRUE(dir().openURL("https://example.org/store"));
    EXPECT_FALSE(dir().openURL(""));
    EXPECT_EQ(dir().getOpenedURLs(), std::vector<std::string>{"https://example.org/store"});
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/store"});
}

// Nodes step in the order they first got an action; a node left without actions leaves
// that order at the end of the frame, also when a later node stopped them, and joins at
// the end when it gets one again. One that gets work again in the same frame keeps its
// place.
TEST_F(EngineTest, ANodeWithoutActionsLeavesTheOrderAtTheEndOfTheFrame) {
    std::vector<std::string> order;
    auto mark = [&](const std::string& name) {
        return repeatForever(callFunc([&order, name] { order.push_back(name); }));
    };
    auto a = attached(), b = attached(), c = attached();
    a->runAction(mark("a"));
    b->runAction(mark("b"));
    c->runAction(sequence({delayTime(0.1), callFunc([&] {
                               a->stopAllActions();  // stepped already this frame
                               b->stopAllActions();  // and given work again at once
                               b->runAction(mark("b"));
                           }),
                           delayTime(10)}));
    dir().step(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    order.clear();
    a->runAction(mark("a"));
    dir().step(0.1);
    dir().step(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "b", "a"}));

    // Its node gone between frames, an entry goes too.
    order.clear();
    auto d = attached();
    d->runAction(mark("d"));
    dir().step(0.1);
    NodeWeak weak = d;
    d->removeFromParent(false);
    d.reset();
    EXPECT_TRUE(weak.expired());
    dir().step(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "d", "b", "a"}));
}
