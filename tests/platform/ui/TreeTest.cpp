// The widget tree: order, sorting, lookups, content, geometry over engine nodes, lifetime.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/Action.h"

using namespace pf;
using namespace pf::ui;
using uitest::UiTest;

namespace {

std::vector<std::string> names(const Component& c) {
    std::vector<std::string> out;
    for (const auto& k : c.children()) out.push_back(k->name());
    return out;
}

// The drawing order of the engine nodes under a component.
std::vector<std::string> nodeNames(const Component& c) {
    std::vector<std::string> out;
    for (const auto& n : c.container()->getChildren()) out.push_back(n->getName());
    return out;
}

WidgetPtr leaf(const std::string& name) {
    auto w = std::make_shared<Leaf>(WidgetType::Graph);
    w->setName(name);
    return w;
}

using Names = std::vector<std::string>;

TEST_F(UiTest, ReAddingBringsToFrontAndSortingOrderStaysOnTop) {
    auto a = leaf("a"), b = leaf("b"), c = leaf("c"), top = leaf("top");
    top->setSortingOrder(5);
    root->addChild(top);
    root->addChild(a);
    root->addChild(b);
    root->addChild(c);
    EXPECT_EQ(names(*root), (Names{"a", "b", "c", "top"}));
    root->addChild(a);  // again: to the front, still below the sorted child
    EXPECT_EQ(names(*root), (Names{"b", "c", "a", "top"}));
    root->addChildAt(a, 0);
    EXPECT_EQ(names(*root), (Names{"a", "b", "c", "top"}));
    root->addChildAt(c, 99);
    EXPECT_EQ(names(*root), (Names{"a", "b", "c", "top"}));
    top->setSortingOrder(0);  // joins the others at the front
    EXPECT_EQ(names(*root), (Names{"a", "b", "c", "top"}));
    b->setSortingOrder(1);
    EXPECT_EQ(names(*root), (Names{"a", "c", "top", "b"}));
    EXPECT_EQ(nodeNames(*root), names(*root));
    EXPECT_EQ(root->getChildAt(3), b);
    EXPECT_EQ(root->getChildAt(4), nullptr);
    EXPECT_EQ(root->getChildIndex(c.get()), 1);

    // A z-order put on a display node directly (popups, tips) holds through later
    // re-adds of other children, which bring those only to the front of their own order.
    auto popup = leaf("popup");
    root->addChild(popup);
    popup->node()->setLocalZOrder(1100);
    root->addChild(a);
    root->addChild(c);
    EXPECT_EQ(names(*root), (Names{"top", "a", "c", "b", "popup"}));
    EXPECT_EQ(nodeNames(*root), names(*root));
    EXPECT_EQ(popup->sortingOrder(), 1100);
    root->removeChild(popup);

    // Moving to another parent takes it out of the first.
    auto other = std::make_shared<Component>();
    other->addChild(a);
    EXPECT_EQ(a->parent(), other.get());
    EXPECT_EQ(names(*root), (Names{"top", "c", "b"}));
    a->removeFromParent();
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->node()->getParent(), nullptr);
    root->removeChildAt(0);
    EXPECT_EQ(names(*root), (Names{"c", "b"}));
    root->removeChildren();
    EXPECT_EQ(root->numChildren(), 0);
}

TEST_F(UiTest, LookupsReturnNullForWhatIsAbsent) {
    auto main = open("Main", "MainScene");
    EXPECT_EQ(main->getChild("nope"), nullptr);
    EXPECT_EQ(main->getChildByPath("panel/nope"), nullptr);
    EXPECT_EQ(main->getChildByPath("textName/deeper"), nullptr);  // a leaf has no children
    EXPECT_EQ(root->find(""), nullptr);
    EXPECT_EQ(root->find("MainScene//panel"), nullptr);
    EXPECT_EQ(main->getController("c12"), nullptr);
    EXPECT_EQ(main->getTransition("attack1"), nullptr);
    EXPECT_EQ(main->getChildAs<List>("textName"), nullptr);
    ASSERT_NE(main->getChildAs<List>("list"), nullptr);
    EXPECT_EQ(root->find("MainScene/panel/btnOk"), main->getChildByPath("panel/btnOk"));
    EXPECT_EQ(root->find("MainScene/panel/btnOk")->path(), "MainScene/panel/btnOk");
    EXPECT_EQ(root->textAt("MainScene/panel/btnOk"), "确定");
    EXPECT_EQ(root->textAt("MainScene/none"), "");
    EXPECT_EQ(root->pageAt("MainScene", "guide"), 1);
    EXPECT_EQ(root->pageAt("MainScene", "none"), -1);
    EXPECT_EQ(main->getChild("list")->data().get("kind").asString(), "rows");
}

TEST_F(UiTest, TextsTemplatesColoursAndIcons) {
    auto main = open("Main", "MainScene");
    auto lev = main->getChild("textLev");
    EXPECT_EQ(lev->text(), "1级 0/10");
    lev->setVar("lev", 12).setVar("value", 3.5);
    EXPECT_EQ(lev->text(), "1级 0/10");  // shown after the flush
    lev->flushVars();
    EXPECT_EQ(lev->text(), "12级 3.5/10");
    EXPECT_EQ(lev->asCom(), nullptr);

    // A plain text becomes a template when a variable is set, as screens expect.
    auto name = main->getChild("textName");
    name->setText("{Num=0} of {count}");
    EXPECT_EQ(name->text(), "{Num=0} of {count}");
    name->setVar("count", 4);
    name->flushVars();
    EXPECT_EQ(name->text(), "0 of 4");

    auto rich = main->getChild("textRich");
    EXPECT_EQ(rich->text(), "[color=#FF0000]红[/color]字");
    EXPECT_EQ(rich->plainText(), "红字");

    EXPECT_EQ(main->getChild("textName")->color(), "#FFCC00");
    main->getChild("textName")->setColor("#00ff00");
    EXPECT_EQ(main->getChild("textName")->color(), "#00FF00");
    EXPECT_EQ(main->getChild("textName")->node()->getColor(), (Color3B{0, 255, 0}));
    main->getChild("textName")->setColor("green");  // not a colour: unchanged
    EXPECT_EQ(main->getChild("textName")->color(), "#00FF00");

    // A button shows its title and icon in its children.
    auto btn = main->getChild("btnBag");
    btn->setTitle("包");
    btn->setIcon("ui://demo/iconGold");
    EXPECT_EQ(btn->asCom()->getChild("title")->text(), "包");
    EXPECT_EQ(btn->asCom()->getChild("icon")->icon(), "ui://demo/iconGold");

    auto loader = main->getChild("icon")->asLoader();
    EXPECT_EQ(loader->resolvedItem(),
              (std::make_pair(std::string("demo"), std::string("iconGold"))));
    loader->setIcon("ui://demo/noSuchItem");
    EXPECT_EQ(loader->icon(), "ui://demo/noSuchItem");  // kept as text
    EXPECT_FALSE(loader->resolvedItem());
    loader->setIcon("ui://elsewhere/x");
    EXPECT_FALSE(loader->resolvedItem());
}

TEST_F(UiTest, PositionsRunDownwardAndFollowTheEngineNode) {
    auto panel = std::make_shared<Component>();
    panel->setSize(300, 200);
    panel->setPosition(100, 200);
    root->addChild(panel);
    auto w = leaf("w");
    w->setSize(40, 20);
    w->setPosition(10, 20);
    panel->addChild(w);

    // The top left of the child on screen, in design points.
    auto topLeft = [&] { return worldToUi(w->node()->convertToWorldSpace({0, w->height()})); };
    EXPECT_NEAR(topLeft().x, 110, 1e-9);
    EXPECT_NEAR(topLeft().y, 220, 1e-9);

    // Resizing the parent keeps the child's place from the top.
    panel->setSize(300, 500);
    EXPECT_NEAR(topLeft().y, 220, 1e-9);
    EXPECT_EQ(w->y(), 20);

    // An engine move up by 70 (y grows upward there) lowers the widget's y by 70.
    w->node()->runAction(moveBy(0.5, {0, 70}));
    run(1);
    EXPECT_NEAR(w->y(), -50, 1e-9);
    EXPECT_NEAR(w->x(), 10, 1e-9);

    // The pivot is where scale turns around; as an anchor it is where the position points.
    w->setPosition(0, 0);
    w->setPivot(0.5, 0.5);
    EXPECT_EQ(w->x(), 0);
    w->setScale(2);
    EXPECT_NEAR(topLeft().x, 100 - 20, 1e-9);
    EXPECT_NEAR(topLeft().y, 200 - 10, 1e-9);
    w->setScale(1);
    w->setPivot(0.5, 0.5, true);
    EXPECT_EQ(w->x(), 0);
    EXPECT_NEAR(topLeft().x, 100 - 20, 1e-9);

    w->setAlpha(0.5);
    EXPECT_EQ(w->alpha(), 0.5);
    w->node()->runAction(fadeOut(0.1));
    run(0.2);
    EXPECT_EQ(w->alpha(), 0);
}

TEST_F(UiTest, VisibilityFollowsGroupsPagesAndAncestors) {
    auto main = open("Main", "MainScene");
    auto c1 = main->getController("c1");
    auto onBag = main->getChild("onBag");
    EXPECT_TRUE(onBag->visible());
    EXPECT_FALSE(onBag->isShown());  // page condition: only on page 1
    int changes = 0;
    c1->onChanged([&](Controller& c) {
        ++changes;
        EXPECT_EQ(c.previousIndex(), 0);
    });
    c1->setSelectedPage("bag");
    EXPECT_EQ(c1->selectedIndex(), 1);
    EXPECT_TRUE(onBag->isShown());
    c1->setSelectedIndex(1);  // no change, no listener
    c1->setSelectedIndex(7);  // outside: nothing
    c1->setSelectedPage("nope");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(c1->selectedPage(), "bag");
    EXPECT_EQ(main->getController("guide")->selectedPage(), "1");

    auto inGroup = main->getChild("inGroup");
    EXPECT_TRUE(inGroup->isShown());
    main->getChild("grp")->setVisible(false);
    EXPECT_FALSE(inGroup->isShown());
    EXPECT_TRUE(inGroup->visible());
    main->getChild("grp")->setVisible(true);
    EXPECT_TRUE(inGroup->isShown());

    main->setVisible(false);
    EXPECT_FALSE(main->getChild("textName")->isShown());
    EXPECT_FALSE(root->shownAt("MainScene/textName"));
    main->setVisible(true);
    main->removeFromParent();
    EXPECT_FALSE(main->getChild("textName")->isShown());  // not on a root
}

TEST_F(UiTest, DumpShowsTheVisibleTree) {
    auto tip = open("Tip", "tip");
    tip->setText("+5 [color=#00FF00]金[/color]");
    auto panel = open("Main", "MainScene")->getChild("panel")->asCom();
    panel->getChild("check")->setVisible(false);
    panel->setGrayed(true);
    auto mainDump = dumpTree(*panel);
    EXPECT_EQ(mainDump,
              "panel [component] c1=0 grayed\n"
              "  btnOk [button] \"确定\"\n");
    EXPECT_EQ(root->dump().substr(0, 52), "tip [component] \"+5 [color=#00FF00]金[/color]\"\n  ti");
    EXPECT_NE(dumpTree(*panel, true).find("  check [button] hidden\n"), std::string::npos);
}

TEST_F(UiTest, WeakHandlesReadAsGoneOnceTheWindowIsDropped) {
    std::vector<WidgetRef> registry;  // as stores and pools keep widgets
    {
        auto wnd = open("Main", "b_bagSence");
        registry.push_back(wnd->getChild("btnBag"));
        registry.push_back(wnd->getChildByPath("panel/btnOk"));
        registry.push_back(wnd);
        EXPECT_FALSE(registry[0].expired());
        root->removeChild(wnd);
    }
    for (auto& r : registry) EXPECT_TRUE(r.expired());

    // A widget kept by someone after dispose is checkable.
    auto wnd = open("Main", "w2");
    WidgetPtr held = wnd->getChild("textName");
    wnd->dispose();
    EXPECT_TRUE(held->isDisposed());
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_EQ(wnd->numChildren(), 0);
    EXPECT_EQ(root->getChild("w2"), nullptr);
    EXPECT_FALSE(click(held));
    // A disposed widget cannot be added again.
    root->addChild(held);
    EXPECT_EQ(held->parent(), nullptr);
}

TEST_F(UiTest, InputsSlidersAndCheckButtons) {
    auto main = open("Main", "MainScene");
    auto input = main->getChild("textInput")->asTextInput();
    std::vector<std::string> seen;
    input->onChanged([&](TextInput& t) { seen.push_back("changed:" + t.text()); });
    input->onSubmit([&](TextInput& t) { seen.push_back("submit:" + t.text()); });
    input->setText("set by code");
    input->input("张三");
    input->submit();
    EXPECT_EQ(seen, (std::vector<std::string>{"changed:张三", "submit:张三"}));

    auto slider = main->getChild("slider")->asSlider();
    std::vector<double> moved;
    slider->onChanged([&](Slider& s) { moved.push_back(s.value()); });
    slider->setValue(10);
    slider->dragTo(70);
    slider->dragTo(250);
    EXPECT_EQ(moved, (std::vector<double>{70, 100}));
    EXPECT_EQ(slider->percent(), 1);

    auto check = root->find("MainScene/panel/check")->asButton();
    EXPECT_FALSE(check->selected());
    EXPECT_TRUE(root->click("MainScene/panel/check"));
    EXPECT_TRUE(check->selected());
    EXPECT_TRUE(root->click("MainScene/panel/check"));
    EXPECT_FALSE(check->selected());
}

}  // namespace
