// Clicks through the engine's hit testing, and listeners that drop what they click.
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace pf;
using namespace pf::ui;
using uitest::UiTest;

namespace {

TEST_F(UiTest, TouchesReachTheFrontmostTouchableWidget) {
    auto main = open("Main", "MainScene");
    auto btn = main->getChild("btnBag");  // (10, 1300) 100 x 60
    int clicks = 0;
    btn->onClick([&] { ++clicks; });

    struct Case {
        const char* what;
        bool tipTouchable;
        bool backdrop;
        bool backdropShown;
        bool reaches;
    };
    const Case cases[] = {
        {"nothing above", true, false, false, true},
        {"untouchable tip above", false, false, false, true},
        {"touchable tip above", true, true, false, false},
        {"backdrop above", false, true, true, false},
        {"hidden backdrop", false, true, false, true},
    };
    for (const auto& c : cases) {
        clicks = 0;
        WidgetPtr tip, backdrop;
        if (c.backdrop) {
            backdrop = open("Backdrop", "ComFrame");
            backdrop->setVisible(c.backdropShown);
        }
        if (c.tipTouchable || !c.backdrop) {
            tip = open("Tip", "tipsItem");
            tip->setPosition(0, 1290);  // over the button
            tip->setTouchable(c.tipTouchable);
            if (std::string(c.what) == "nothing above") tip->setVisible(false);
        }
        Tap t = click(btn);
        EXPECT_EQ(bool(t), c.reaches) << c.what;
        // A touch taken by another widget names it.
        if (!c.reaches)
            EXPECT_EQ(t.why, std::string("taken by ") + (c.tipTouchable ? "tipsItem/title" : "ComFrame/bg"))
                << c.what;
        EXPECT_EQ(clicks, c.reaches ? 1 : 0) << c.what;
        if (tip) tip->removeFromParent();
        if (backdrop) backdrop->removeFromParent();
    }

    // A tap on the button's title text counts as the button's click.
    auto title = btn->asCom()->getChild("title");
    title->setSize(50, 20);
    clicks = 0;
    EXPECT_TRUE(click(title));
    EXPECT_EQ(clicks, 1);

    // A widget without an area, or whose centre lies off the screen, cannot be tapped.
    clicks = 0;
    title->setSize(0, 20);
    EXPECT_EQ(click(title).why, "no area (size 0)");
    btn->setPosition(800, 1300);
    EXPECT_EQ(click(btn).why, "off screen at (850, 1330)");
    btn->setPosition(10, 1300);
    btn->setVisible(false);
    EXPECT_EQ(click(btn).why, "hidden");
    btn->setVisible(true);
    EXPECT_EQ(clicks, 0);
    title->setSize(50, 20);

    // A touch that ends away from the widget is no click.
    clicks = 0;
    auto& ev = director().getEventDispatcher();
    ev.dispatchTouch(TouchPhase::Began, 1, {20, 1310});
    ev.dispatchTouch(TouchPhase::Ended, 1, {300, 700});
    EXPECT_EQ(clicks, 0);

    // A window catches touches on its whole area unless it is not opaque; the root
    // itself lets them through.
    main->getChild("bg")->setTouchable(false);
    TapResult r = tapAt(700, 700);
    EXPECT_EQ(r.target, main);
    main->setOpaque(false);
    r = tapAt(700, 700);
    EXPECT_FALSE(r.claimed);
    EXPECT_EQ(r.target, nullptr);
    r = tapAt(100, 1350);
    EXPECT_EQ(r.target, btn);
}

TEST_F(UiTest, ClickListenersAddReplaceAndBubble) {
    auto main = open("Main", "MainScene");
    auto panel = main->getChild("panel");
    std::vector<std::string> order;
    auto ok = root->find("MainScene/panel/btnOk");
    ok->onClick([&](const WidgetPtr& w) { order.push_back("a:" + w->name()); });
    ok->onClick([&] { order.push_back("b"); });
    panel->onClick([&](const WidgetPtr& w) { order.push_back("panel:" + w->name()); });
    EXPECT_TRUE(root->click("MainScene/panel/btnOk"));
    EXPECT_EQ(order, (std::vector<std::string>{"a:btnOk", "b", "panel:panel"}));

    // One handler in place of all (button binding).
    order.clear();
    ok->setClick([&] { order.push_back("only"); });
    ok->dispatchClick();
    EXPECT_EQ(order, (std::vector<std::string>{"only", "panel:panel"}));
    EXPECT_EQ(root->click("MainScene/nothing").why, "no widget at MainScene/nothing");
    main->setVisible(false);
    EXPECT_FALSE(root->click("MainScene/panel/btnOk"));
}

TEST_F(UiTest, ListenerMayDisposeItsOwnWidgetOrWindow) {
    auto main = open("Main", "MainScene");
    auto ok = root->find("MainScene/panel/btnOk");
    int later = 0, parent = 0;
    main->getChild("panel")->onClick([&] { ++parent; });
    ok->onClick([&](const WidgetPtr& self) { self->dispose(); });
    ok->onClick([&] { ++later; });
    EXPECT_TRUE(root->click("MainScene/panel/btnOk"));
    EXPECT_TRUE(ok->isDisposed());
    EXPECT_EQ(later, 0);   // the rest of its listeners do not run
    EXPECT_EQ(parent, 0);  // and the click does not bubble out of a detached widget
    EXPECT_EQ(root->find("MainScene/panel/btnOk"), nullptr);

    // Closing the whole window from a button inside it.
    WidgetRef weakMain = main;
    main->getChild("btnBag")->onClick([&] {
        root->removeChild(main);
        main.reset();
    });
    EXPECT_TRUE(root->click("MainScene/btnBag"));
    EXPECT_TRUE(weakMain.expired());
    EXPECT_EQ(root->numChildren(), 0);

    // A controller listener that disposes its component.
    auto other = open("Main", "other");
    other->getController("c1")->onChanged([&](Controller&) { other->dispose(); });
    other->getController("c1")->setSelectedIndex(2);
    EXPECT_TRUE(other->isDisposed());
}

}  // namespace
