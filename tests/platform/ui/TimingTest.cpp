// Timed parts on the engine clock: transitions, progress tweens, movie clips, scrolling.
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace pf;
using namespace pf::ui;
using uitest::UiTest;

namespace {

TEST_F(UiTest, TransitionCompletesOnceAtItsDurationUnderTheTimeScale) {
    struct Case {
        double timeScale;
        double duration;  // of "show" in the package: 1.2 s
        int times;
        double delay;
        double expectedAt;  // unscaled seconds
    };
    // The expected time is (delay + times * duration) / timeScale. The last row gives (0.3 + 2 *
    // 1.2) / 2 = 1.35, so the scale shortens the delay as well as the runs.
    const Case cases[] = {
        {1, 1.2, 1, 0, 1.2},
        {2, 1.2, 1, 0, 0.6},
        {1, 1.2, 2, 0.3, 2.7},
        {2, 1.2, 2, 0.3, 1.35},
    };
    for (const auto& c : cases) {
        director().setTimeScale(c.timeScale);
        auto main = open("Main", "MainScene");
        auto t = main->getTransition("show");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->duration(), c.duration);
        int calls = 0;
        double at = -1;
        t->play(c.times, c.delay, [&] {
            ++calls;
            // Total time is not affected by the time scale, so it can be compared with the
            // unscaled expectation.
            at = director().getTotalTime();
        });
        EXPECT_TRUE(t->playing());
        double start = director().getTotalTime();
        // 400 steps of 0.01 make 4 s, well past the longest case of 2.7 s, so a second completion
        // would be counted.
        for (int i = 0; i < 400; ++i) director().step(0.01);
        EXPECT_EQ(calls, 1) << "scale " << c.timeScale;
        // The end is noticed only on a step, so it may come up to one step of 0.01 late; the rest
        // allows for rounding.
        EXPECT_NEAR(at - start, c.expectedAt, 0.0101) << "scale " << c.timeScale;
        EXPECT_FALSE(t->playing());
        main->dispose();
    }
}

TEST_F(UiTest, StoppedOrReplayedTransitionDropsItsCompletion) {
    auto main = open("Main", "MainScene");
    auto t0 = main->getTransition("t0");
    int first = 0, second = 0;
    t0->play([&] { ++first; });
    run(0.25);
    t0->stop();
    run(1);
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(t0->playing());

    t0->play([&] { ++first; });
    run(0.25);
    t0->play([&] { ++second; });  // restarts: the earlier completion is dropped
    // This is 0.65 s after the first play but 0.4 s after the second. A transition that had merely
    // continued would be over by now.
    run(0.4);
    EXPECT_EQ(second, 0);  // a full run from the restart
    run(0.15);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Forever: no completion until stopped.
    t0->play(0, 0, [&] { ++first; });
    run(5);
    EXPECT_TRUE(t0->playing());
    EXPECT_EQ(first, 0);

    // A completion that disposes its own window is safe.
    auto btn = main->getChild("btnBag")->asCom();
    // The local main still holds the window during the callback, so dispose detaches it without
    // freeing it.
    btn->getTransition("t0")->play([&] { main->dispose(); });
    run(0.5);
    EXPECT_TRUE(main->isDisposed());
    EXPECT_EQ(root->numChildren(), 0);
}

TEST_F(UiTest, ProgressTweenRunsOnTheEngineClock) {
    auto main = open("Main", "MainScene");
    auto bar = main->getChild("bar")->asProgress();
    EXPECT_EQ(bar->value(), 30);
    EXPECT_EQ(bar->max(), 100);
    director().setTimeScale(2);
    bar->tweenValue(80, 1.0);
    // 25 steps of 0.01 at scale 2 are half of the 1 s tween, so the value is halfway from 30 to
    // 80, at 55.
    for (int i = 0; i < 25; ++i) director().step(0.01);  // 0.5 s scaled
    EXPECT_NEAR(bar->value(), 55, 1e-9);
    EXPECT_TRUE(bar->tweening());
    run(0.5);
    EXPECT_EQ(bar->value(), 80);
    EXPECT_FALSE(bar->tweening());

    bar->tweenValue(0, 1.0);
    run(0.1);
    bar->setValue(40);  // stops the tween
    // Runs past the tween's planned end, to show that it does not overwrite the 40.
    run(1);
    EXPECT_EQ(bar->value(), 40);
    EXPECT_NEAR(bar->percent(), 0.4, 1e-12);
    bar->setMax(0);
    bar->setMin(0);
    // With min and max equal the range is empty, and the share is given as 0 instead of dividing
    // by zero.
    EXPECT_EQ(bar->percent(), 0);
}

TEST_F(UiTest, MovieClipPlaysARangeOnceThenCallsItsEnd) {
    auto main = open("Main", "MainScene");
    auto clip = main->getChild("clip")->asMovieClip();
    EXPECT_FALSE(clip->playing());
    EXPECT_EQ(clip->frameCount(), 5);
    int ends = 0;
    // Plays frames 1 to 3 once, then rests on frame 0.
    clip->setPlaySettings(1, 3, 1, 0, [&] { ++ends; });
    EXPECT_EQ(clip->frame(), 1);
    // Frames 1, 2, 3 shown for 0.1 s each.
    for (int i = 0; i < 29; ++i) director().step(0.01);
    // At 0.29 s the third frame, shown from 0.2 to 0.3 s, is still up; the two steps after this
    // cross its end.
    EXPECT_EQ(clip->frame(), 3);
    EXPECT_EQ(ends, 0);
    run(0.02, 0.01);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(clip->playing());
    EXPECT_EQ(clip->frame(), 0);  // endAt
    run(1);
    EXPECT_EQ(ends, 1);

    // Forever: it wraps and never ends.
    clip->setPlaySettings(0, -1, 0, -1, [&] { ++ends; });
    // 1.25 s ends in the middle of a frame, away from a change where rounding could decide. 12
    // frame changes over 5 frames leave frame 2.
    run(1.25, 0.01);
    EXPECT_TRUE(clip->playing());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(clip->frame(), 2);  // 12 steps of 5 frames
}

TEST_F(UiTest, ScrollPanePagesAndAnimatedMoves) {
    auto pages = open("Pages", "pages");
    ScrollPane* sp = pages->scrollPane();
    ASSERT_NE(sp, nullptr);
    // The content is 600 wide and a page 200, so the furthest position is 600 - 200 = 400. That is
    // where percent 1 and the oversized 9999 both end up.
    EXPECT_EQ(sp->contentWidth(), 600);
    EXPECT_EQ(sp->currentPageX(), 0);
    EXPECT_FALSE(pages->getChild("p2")->isShown());  // outside the view
    sp->setCurrentPageX(1, true);
    EXPECT_TRUE(sp->animating());
    run(0.5);
    EXPECT_FALSE(sp->animating());
    EXPECT_EQ(sp->posX(), 200);
    EXPECT_EQ(sp->currentPageX(), 1);
    EXPECT_TRUE(pages->getChild("p2")->isShown());
    EXPECT_FALSE(pages->getChild("p1")->isShown());
    sp->setPercX(1);
    EXPECT_EQ(sp->posX(), 400);
    sp->setPosX(9999);
    EXPECT_EQ(sp->posX(), 400);
    sp->setPercX(0.5);
    EXPECT_EQ(sp->posX(), 200);
    sp->setPosY(50);  // not a vertical pane
    EXPECT_EQ(sp->posY(), 0);
    // The children's nodes move with the content.
    Vec2 p3 = worldToUi(pages->getChild("p3")->node()->convertToWorldSpace({0, 100}));
    // A page that starts at 400 in the content appears at 400 - 200 = 200 once the pane is
    // scrolled by 200.
    EXPECT_NEAR(p3.x, 200, 1e-9);
}

}  // namespace
