// Scene graph: child order, look-ups, removal and the transforms between spaces.
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace pf;

namespace {
// Builds small node trees under the running scene and checks sibling order, parent links,
// coordinate conversion and removal during a callback. The two helpers create named nodes and read
// the names back in child order, which runs from back to front. Locals keep strong pointers to
// detached nodes, so their state can still be examined after removal.
std::vector<std::string> names(const NodePtr& parent) {
    std::vector<std::string> r;
    for (const auto& c : parent->getChildren()) r.push_back(c->getName());
    return r;
}
NodePtr named(const std::string& name) {
    auto n = Node::create();
    n->setName(name);
    return n;
}
}  // namespace

TEST_F(EngineTest, ChildrenAreOrderedByZOrderThenArrivalAndReAddingBringsToFront) {
    auto p = attached();
    p->addChild(named("a"), 0);
    p->addChild(named("b"), -1);
    p->addChild(named("c"), 0);
    p->addChild(named("d"), 5);
    p->addChild(named("e"), 0);
    EXPECT_EQ(names(p), (std::vector<std::string>{"b", "a", "c", "e", "d"}));
    p->addChild(p->getChildByName("a"), 0);  // again: in front of its equals
    EXPECT_EQ(names(p), (std::vector<std::string>{"b", "c", "e", "a", "d"}));
    // Dropping from 5 to 0 makes "d" the newest arrival among the zeros, so it stays last.
    p->getChildByName("d")->setLocalZOrder(0);
    EXPECT_EQ(names(p), (std::vector<std::string>{"b", "c", "e", "a", "d"}));
    // Setting the value it already has still counts as a new arrival and moves "c" to the end.
    p->getChildByName("c")->setLocalZOrder(0);
    EXPECT_EQ(names(p), (std::vector<std::string>{"b", "e", "a", "d", "c"}));
}

TEST_F(EngineTest, LookUpsMovesAndRemovals) {
    auto p = attached();
    auto q = attached();
    auto a = named("a");
    p->addChild(a, 0, 11);
    EXPECT_EQ(p->getChildByTag(11), a);
    EXPECT_EQ(p->getChildByName("a"), a);
    EXPECT_EQ(p->getChildByName("zz"), nullptr);
    EXPECT_EQ(a->getParent(), p.get());
    EXPECT_EQ(a->getScene(), dir().getRunningScene().get());

    q->addChild(a);  // moves, no second parent
    EXPECT_EQ(p->getChildrenCount(), 0u);
    EXPECT_EQ(a->getParent(), q.get());

    // Takes p out of the scene's direct children; the chain is now scene, q, a, p.
    a->addChild(p);
    EXPECT_EQ(p->getParent(), a.get());
    // Accepting this would close a loop of parents, so q must stay under the scene.
    p->addChild(q);  // q is an ancestor of p: refused
    EXPECT_EQ(q->getParent(), dir().getRunningScene().get());

    // Removing "a" takes its child p along, so both stop running while p remains attached to it.
    q->removeChildByName("a");
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(p->isRunning());
}

TEST_F(EngineTest, NodeAndWorldPointsConvertBothWaysUnderPositionAnchorScaleAndRotation) {
    struct Case {
        Vec2 pos, anchor;
        Size size;
        double sx, sy, rot;
        Vec2 local, world;
    };
    // The position places the anchor, and scale and rotation act around it. In the second row the
    // anchor is the local point (25, 10), which lands on the position itself. In the last row (10,
    // 10) lies (5, 5) from the anchor, doubled to (10, 10) and turned by 180 degrees to (-10,
    // -10).
    const std::vector<Case> cases = {
        {{100, 200}, {0, 0}, {50, 20}, 1, 1, 0, {0, 0}, {100, 200}},
        {{100, 200}, {0.5, 0.5}, {50, 20}, 1, 1, 0, {25, 10}, {100, 200}},
        {{100, 200}, {0, 0}, {50, 20}, 2, 3, 0, {10, 10}, {120, 230}},
        // Clockwise: the local x axis turns to point down.
        {{100, 200}, {0, 0}, {50, 20}, 1, 1, 90, {10, 0}, {100, 190}},
        {{0, 0}, {0.5, 0.5}, {10, 10}, 2, 2, 180, {10, 10}, {-10, -10}},
    };
    for (const auto& c : cases) {
        auto n = attached();
        n->setPosition(c.pos);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rot);
        const Vec2 w = n->convertToWorldSpace(c.local);
        EXPECT_NEAR(w.x, c.world.x, 1e-9);
        EXPECT_NEAR(w.y, c.world.y, 1e-9);
        // Starts from the expected world point, not from the computed one, so an error in the
        // forward conversion cannot hide one in the inverse.
        const Vec2 back = n->convertToNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.local.x, 1e-9);
        EXPECT_NEAR(back.y, c.local.y, 1e-9);
    }
    // Nested: the parent's transform applies under the child's.
    auto parent = attached();
    parent->setPosition(10, 10);
    parent->setScale(2);
    auto child = Node::create();
    child->setPosition(5, 5);
    parent->addChild(child);
    // The child's offset comes first, then the parent's scale and position: (1 + 5) * 2 + 10 = 22.
    EXPECT_EQ(child->convertToWorldSpace({1, 1}), Vec2(22, 22));
    EXPECT_EQ(uiToWorld({10, 40}), Vec2(10, 1400));
    EXPECT_EQ(worldToUi({10, 1400}), Vec2(10, 40));
}

TEST_F(EngineTest, RemovingChildrenFromInsideTheirOwnCallbacksIsSafe) {
    auto p = attached();
    for (int i = 0; i < 5; ++i) p->addChild(named(std::to_string(i)));
    int calls = 0;
    for (const auto& c : p->getChildren()) {
        // A strong pointer captured here would make the node own itself through its schedule.
        NodeWeak w = c;
        c->schedule(
            [&, w](double) {
                ++calls;
                // The locked pointer keeps this node alive while its parent drops it, and p is
                // held by the test.
                if (auto self = w.lock()) self->getParent()->removeAllChildren();
            },
            0.1);
    }
    // All five schedules are due in this frame, so the siblings' calls must be cancelled after the
    // frame has begun.
    dir().step(0.1);
    EXPECT_EQ(calls, 1);  // the first removed every sibling before their turn
    EXPECT_EQ(p->getChildrenCount(), 0u);
}
