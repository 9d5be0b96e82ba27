// The tutorial overlay: target points and frames, the finger's glide, skipping and the
// talk panel.
#include "app/control/tutorial/TutorialEnv.h"

namespace {

using Overlay = TutorialEnv;

// Locks the overlay's weak reference, so the result is null once the finger node is gone; callers
// check it before use.
pf::NodePtr fingerNode() { return g_newGuideWnd->finger.lock(); }

TEST_F(Overlay, FixedPointFrameAndTheHalfSecondGlide) {
    // Row 502 has wndType 0, posX 100 and posY 300, so its frame comes from fixed numbers and no
    // hub window has to be open.
    ASSERT_TRUE(g_newGuide->getGuideContorl(5, 502));
    ASSERT_TRUE(overlayOpen());
    ASSERT_TRUE(g_newGuideWnd->tbMsg->pos);
    EXPECT_EQ(g_newGuideWnd->tbMsg->pos->x, 100);
    EXPECT_EQ(g_newGuideWnd->tbMsg->pos->y, 410);  // 710 - posY
    auto touch = g_newGuideWnd->touch.lock();
    ASSERT_TRUE(touch);
    // The touch widget counts y downward on a screen 1440 high, while tbMsg->pos counts upward:
    // 1440 - 410 = 1030.
    EXPECT_EQ(touch->x(), 100);
    EXPECT_EQ(touch->y(), 1030);
    EXPECT_EQ(touch->width(), 120);
    EXPECT_EQ(touch->height(), 120);
    EXPECT_EQ(g_newGuideWnd->rootLayout->getController("guide")->selectedIndex(), 0);
    EXPECT_EQ(g_newGuideWnd->rootLayout->sortingOrder(), 1104);
    auto f = fingerNode();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    // The first glide starts at the bottom-left corner.
    EXPECT_EQ(f->getPosition().x, 0);
    EXPECT_EQ(f->getPosition().y, 0);
    pump([] { return false; }, 0);
    // 0.4 s is short of the half second, so the finger is on its way and the touch area still
    // hidden; the next 0.15 s carry it past the end.
    pf::director().runFor(0.4, 0.05);
    EXPECT_FALSE(touch->visible());
    EXPECT_GT(f->getPosition().x, 0);
    pf::director().runFor(0.15, 0.05);
    EXPECT_TRUE(touch->visible());
    EXPECT_NEAR(f->getPosition().x, 100, 1e-6);
    EXPECT_NEAR(f->getPosition().y, 410, 1e-6);

    // The next finger, also of another group, starts where this one ended.
    quietHub();
    // Step 1001 points at btnA inside the hub, so the hub must be open; quietHub comes first or
    // the hub would start its own story on opening.
    openWindow("MainScene");
    ASSERT_TRUE(g_newGuide->getGuideContorl(10, 1001));
    f = fingerNode();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getPosition().x, 100);
    EXPECT_EQ(f->getPosition().y, 410);
}

// One step of group 10 and the widget its item column has to lead to; the column separates the
// parts of its path with |, the expected path with /.
struct PathCase {
    int64_t key;
    const char* target;  // path in the hub
};

// The path starts at the top window; a target anchored at its top left is pointed at its
// centre, one with a centred pivot at its pivot.
TEST_F(Overlay, TargetPathWalkAndPivotShift) {
    quietHub();
    openWindow("MainScene");
    for (const PathCase& c : {PathCase{1001, "btnA"}, PathCase{1002, "btnB"},
                              PathCase{1003, "row/r2/r2a"}, PathCase{1004, "row/r1"},
                              PathCase{1005, "row/r3"}}) {
        SCOPED_TRACE(c.key);
        // Each step is started over the one before without closing the overlay, so tbMsg has to be
        // filled anew every time.
        ASSERT_TRUE(g_newGuide->getGuideContorl(10, c.key));
        auto target = hub(c.target);
        ASSERT_TRUE(target);
        // A pivot of 0 puts the widget's position on its left or top edge, so half the size is
        // added; any other pivot is expected to need no shift.
        const double cx = target->pivotX() == 0 ? target->width() / 2 : 0;
        const double cy = target->pivotY() == 0 ? target->height() / 2 : 0;
        // The node's position is relative to its parent, so the parent has to do the conversion to
        // world space.
        const auto world = target->node()->getParent()->convertToWorldSpace(target->node()->getPosition());
        ASSERT_TRUE(g_newGuideWnd->tbMsg->pos);
        EXPECT_NEAR(g_newGuideWnd->tbMsg->pos->x, world.x + cx, 1e-6);
        // World y grows upward, so moving from the top edge down to the centre subtracts cy.
        EXPECT_NEAR(g_newGuideWnd->tbMsg->pos->y, world.y - cy, 1e-6);
        EXPECT_EQ(g_newGuideWnd->tbMsg->size->width, target->width());
        EXPECT_EQ(g_newGuideWnd->tbMsg->size->height, target->height());
    }
    // btnA at (100, 200), 100 by 80: its centre, in the engine's upward coordinates.
    ASSERT_TRUE(g_newGuide->getGuideContorl(10, 1001));
    EXPECT_NEAR(g_newGuideWnd->tbMsg->pos->x, 150, 1e-6);
    EXPECT_NEAR(g_newGuideWnd->tbMsg->pos->y, 1440 - 240, 1e-6);
    EXPECT_EQ(g_newGuideWnd->rootLayout->getController("guide")->selectedIndex(), 3);
    // Counted downward, the same centre is 200 + 40 = 240, which equals 1440 - 1200.
    EXPECT_NEAR(g_newGuideWnd->touch.lock()->y(), 240, 1e-6);
}

TEST_F(Overlay, PathThatFindsNothingOrAReservedPointPlacesNothingButKeepsTheStep) {
    quietHub();
    openWindow("MainScene");
    // Row 1006 names a child that row does not have; row 1007 has no item and a posX of -3.
    for (int64_t key : {1006, 1007}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(g_newGuide->getGuideContorl(10, key));
        EXPECT_TRUE(overlayOpen());
        EXPECT_EQ(pendingKey(), key);
        EXPECT_FALSE(g_newGuideWnd->tbMsg->pos);
        EXPECT_FALSE(g_newGuideWnd->touch.lock()->visible());
        // Runs past the half-second glide, since a touch area shown by mistake would only appear
        // when the glide ends.
        pf::director().runFor(0.6, 0.05);
        EXPECT_FALSE(g_newGuideWnd->touch.lock()->visible());
        // Either outcome passes: no finger node at all, or one that is hidden.
        EXPECT_FALSE(fingerNode() && fingerNode()->isVisible());
    }
}

TEST_F(Overlay, SkippingAnOpeningGroupFinishesTheOpeningAndPutsTheStartingHeroInOnce) {
    // Record 1 is filled before the step starts, because the skip below is expected to send a hero
    // request along with the group requests.
    g_baseMsg->setTbInteger(Value::object({{1, Value::object({{"id", 1}, {"value", Value::array({0, -1, -1})}})}}));
    ASSERT_TRUE(g_newGuide->getGuideContorl(3, 301));
    auto skip = g_newGuideWnd->rootLayout->getChild("btnSkip");
    ASSERT_TRUE(skip);
    EXPECT_TRUE(pf::ui::click(skip));
    EXPECT_FALSE(overlayOpen());
    // Group 3 was on screen, yet groups 1 to 4 all end with status 1, including group 4 that had
    // not been shown.
    for (int g = 1; g <= 4; ++g) EXPECT_EQ(status(g), Value(1)) << g;
    // The whole list is compared in order: the single hero request has to fall between groups 1
    // and 2.
    EXPECT_EQ(sent(5), (std::vector<std::string>{"request_newGuide 1 1", "request_getHeroMsg 90000001 1",
                                                 "request_newGuide 2 1", "request_newGuide 3 1",
                                                 "request_newGuide 4 1"}));
}

TEST_F(Overlay, SkippingALaterGroupFinishesItAloneAndAdvancesNothing) {
    g_newGuideMsg->setTbGuideOfstatus(5, 2);  // 701's prerequisite
    ASSERT_TRUE(g_newGuide->getGuideContorl(7, 701));
    EXPECT_TRUE(pf::ui::click(g_newGuideWnd->rootLayout->getChild("btnSkip")));
    EXPECT_EQ(status(7), Value(1));
    // Unlike a skip in the opening, this one leaves the earlier groups without any status.
    EXPECT_TRUE(status(1).isNil());
    EXPECT_EQ(sent(1), (std::vector<std::string>{"request_newGuide 7 1"}));
    // A skipped reward step asks for no reward.
    ASSERT_TRUE(g_newGuide->getGuideContorl(5, 502));
    EXPECT_TRUE(pf::ui::click(g_newGuideWnd->rootLayout->getChild("btnSkip")));
    // sent() returns everything since the test began, so the request for group 7 is still at the
    // front.
    EXPECT_EQ(sent(2), (std::vector<std::string>{"request_newGuide 7 1", "request_newGuide 5 1"}));
}

TEST_F(Overlay, TalkPanelPassesTheStepAndClosesAfterTheLastOne) {
    ASSERT_TRUE(g_newGuide->getGuideContorl(5, 501));
    auto talk = [] { EXPECT_TRUE(pf::ui::click(g_newGuideWnd->rootLayout->getChild("guide_talkPanle"))); };
    talk();
    // Row 501 has a null nextKey and the overlay goes on to the following key, 502; a nextKey of
    // 0, as in row 503, ends the chain.
    EXPECT_EQ(pendingKey(), 502);
    // A pointing step shows no talk panel: the player taps what it points at.
    EXPECT_FALSE(g_newGuideWnd->rootLayout->getChild("guide_talkPanle")->isShown());
    ASSERT_TRUE(g_newGuide->getGuideContorl(5, 503));
    talk();  // nextKey 0
    EXPECT_FALSE(overlayOpen());
    EXPECT_FALSE(g_newGuideWnd->tbMsg);
    g_newGuideWnd->closeWnd();  // harmless when closed
}

}  // namespace
