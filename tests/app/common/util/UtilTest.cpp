// General utilities: record copies, method binding, child search, counts, rounding, positions.
#include <gtest/gtest.h>

#include "app/common/g_Function.h"
#include "platform/engine/Node.h"
#include "platform/ui/Widget.h"

namespace {

TEST(Util, DeepcopyMakesIndependentRecordsAndKeepsDestinationKeys) {
    const Value shared = Value::object({{"hp", 10}});
    const Value src = Value::object({{"a", shared}, {"b", shared}, {"name", "x"}});
    const Value dest = Value::object({{"keep", 1}});
    // The copy is made into dest itself, so a key that src lacks survives: "keep" stays 1 beside
    // the new "a", "b" and "name".
    EXPECT_EQ(deepcopy(dest, src), dest);
    dest.get(Value("a")).set("hp", 99);
    EXPECT_EQ(shared.get(Value("hp")).asInt(), 10);
    EXPECT_EQ(dest.get({"b", "hp"}).asInt(), 10);  // reached twice: two separate copies
    EXPECT_NE(dest.get(Value("a")), dest.get(Value("b")));
    EXPECT_EQ(dest.get(Value("keep")).asInt(), 1);
    EXPECT_EQ(dest.get(Value("name")).asString(), "x");

    const Value loop = Value::table();
    loop.set("self", loop);
    // A table that holds itself must not send the copy round for ever.
    const Value out = deepcopy(Value::table(), loop);  // terminates
    EXPECT_EQ(out.get(Value("self")), loop);
    loop.set("self", Value());  // break the cycle so the tables are freed
}

TEST(Util, HandlerBindsAMethodToItsObject) {
    struct Counter {
        int n = 0;
        int add(int k) { return n += k; }
    } c;
    // The bound call runs on c itself, not on a copy, so n carries over between calls: 0 + 3 = 3,
    // then 3 + 4 = 7. A null method gives an empty result that tests false.
    auto f = handler(&c, &Counter::add);
    ASSERT_TRUE(f);
    EXPECT_EQ(f(3), 3);
    EXPECT_EQ(f(4), 7);
    EXPECT_FALSE(handler(&c, static_cast<int (Counter::*)(int)>(nullptr)));
}

TEST(Util, ChildByIdIsExactAndFirst) {
    auto com = std::make_shared<pf::ui::Component>();
    auto make = [&](Value data) {
        auto w = std::make_shared<pf::ui::Widget>(pf::ui::WidgetType::Text);
        w->setData(std::move(data));
        com->addChild(w);
        return w;
    };
    // The text "5" is added first, so a lookup by the number 5 must pass over it to reach the
    // first numeric child.
    auto text5 = make("5");
    auto first = make(5);
    make(5);
    EXPECT_EQ(getChildById(com, 5), first);
    EXPECT_EQ(getChildById(com, 5.0), first);
    EXPECT_EQ(getChildById(com, "5", true), text5);
    EXPECT_EQ(getChildById(com, 6), nullptr);
    EXPECT_EQ(getChildById(static_cast<pf::ui::Component*>(nullptr), 5), nullptr);
}

TEST(Util, CountsRoundingAndGeometry) {
    const Value t = Value::table();
    // The gap at 3 and 4 matters: three entries count as 3 although the largest key is 5.
    for (int k : {1, 2, 5}) t.set(k, k);
    EXPECT_EQ(getTbCount(t), 3);
    EXPECT_EQ(getTbCount(Value()), 0);
    EXPECT_EQ(g_getTbLen(t), 3);
    EXPECT_EQ(g_getTbLen(Value()), std::nullopt);

    // Halves round away from zero on both sides. Taking floor(x + 0.5) would turn -2.5 into -2
    // instead of -3.
    for (auto [in, want] : std::vector<std::pair<double, double>>{
             {7, 7}, {2.4, 2}, {2.5, 3}, {-2.4, -2}, {-2.5, -3}, {-2.6, -3}})
        EXPECT_EQ(g_roundNumber(in), want) << in;

    EXPECT_EQ(g_MathPosXY({0, 0}, {3, 4}), 5);
    auto parent = std::make_shared<pf::Node>();
    parent->setPosition(100, 200);
    auto child = std::make_shared<pf::Node>();
    child->setPosition(5, 6);
    parent->addChild(child);
    // Parent and child positions add up, 100 + 5 and 200 + 6, then the optional offset: 105 + 10
    // and 206 - 20. A node without a parent has no result.
    EXPECT_EQ(getWorildPos(child.get()), (pf::Vec2{105, 206}));
    EXPECT_EQ(getWorildPos(child.get(), 10, -20), (pf::Vec2{115, 186}));
    EXPECT_EQ(getWorildPos(parent.get()), std::nullopt);
}

}  // namespace
