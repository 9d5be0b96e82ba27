// Red-dot badges: counts kept per tag, widgets registered per window and followed while
// their window exists, weak handles, and the typed flags.
#include "TilesEnv.h"

namespace {

class Badges : public TilesEnv {
  protected:
    // A badge widget put up by an open window.
    std::shared_ptr<pf::ui::Component> badgeOn(const std::string& wndId, const std::string& component = "MaoPao") {
        auto wnd = g_WndMgr->getWnd(wndId);
        EXPECT_TRUE(wnd && wnd->rootLayout) << wndId;
        auto w = pf::ui::UIRoot::createObject("d_node", component)->asCom();
        w->setName("tipBat");
        wnd->rootLayout->addChild(w);
        return w;
    }
    static bool playing(const std::shared_ptr<pf::ui::Component>& b) {
        auto t = b->getTransition("numAct");
        return t && t->playing();
    }
};

TEST_F(Badges, ACountStoredEarlyShowsWhenTheWidgetRegisters) {
    ports::g_gNodeConTrol.showNewNumberNode("mail", Value(5));
    openWindow("b_jjc");
    auto b = badgeOn("b_jjc");
    EXPECT_FALSE(playing(b));
    g_gNodeConTrol->setItemCallback(GMaoPaoNumTag.mail, "b_jjc", 1, b);
    EXPECT_TRUE(b->visible());
    EXPECT_EQ(b->text(), "5");
    EXPECT_TRUE(playing(b));

    struct Case {
        int count;
        bool shown;
        const char* text;
    };
    const Case cases[] = {{100, true, "..."}, {99, true, "99"}, {0, false, ""}, {-3, false, ""}};
    for (const auto& c : cases) {
        g_gNodeConTrol->showNewNumberNode(GMaoPaoNumTag.mail, Value(c.count));
        EXPECT_EQ(b->visible(), c.shown) << c.count;
        if (c.shown) EXPECT_EQ(b->text(), c.text);
    }
    // "..." is only shown: the stored count stays.
    g_gNodeConTrol->showNewNumberNode(GMaoPaoNumTag.mail, Value(150));
    openWindow("b_fudiSence");
    auto other = badgeOn("b_fudiSence");
    g_gNodeConTrol->setItemCallback(GMaoPaoNumTag.mail, "b_fudiSence", 1, other);
    EXPECT_EQ(other->text(), "...");
}

TEST_F(Badges, NumActPlaysOncePerChange) {
    openWindow("b_jjc");
    auto b = badgeOn("b_jjc");
    g_gNodeConTrol->setItemCallback(GMaoPaoNumTag.tipJJcBat, "b_jjc", 1, b);
    EXPECT_FALSE(playing(b));
    g_gNodeConTrol->showNewNumberNode(GMaoPaoNumTag.tipJJcBat, Value(2));
    EXPECT_TRUE(playing(b));
    // A repeat of the same count leaves the dot as it is; a new count plays it again.
    b->getTransition("numAct")->stop();
    g_gNodeConTrol->showNewNumberNode(GMaoPaoNumTag.tipJJcBat, Value(2));
    EXPECT_TRUE(playing(b));  // stopped from outside: played again
    pf::director().runFor(0.3, 0.05);
    g_gNodeConTrol->showNewNumberNode(GMaoPaoNumTag.tipJJcBat, Value(3));
    EXPECT_TRUE(playing(b));
    EXPECT_EQ(b->text(), "3");
}

TEST_F(Badges, WidgetsWithoutTitleAreOnlyShownOrHidden) {
    openWindow("b_jjc");
    auto wnd = g_WndMgr->getWnd("b_jjc");
    auto plain = std::make_shared<pf::ui::Component>();
    plain->setName("dot");
    wnd->rootLayout->addChild(plain);
    g_gNodeConTrol->setItemCallback(GMaoPaoNumTag.tipBat, "b_jjc", 2, plain);
    EXPECT_FALSE(plain->visible());
    g_gNodeConTrol->showNewNumberNode(GMaoPaoNumTag.tipBat, Value(4));
    EXPECT_TRUE(plain->visible());
    EXPECT_EQ(plain->text(), "");
}

TEST_F(Badges, OnlyTheWindowsThatExistFollowAndClosedOnesStayDead) {
    openWindow("b_fudiSence");
    auto island = badgeOn("b_fudiSence");
    g_gNodeConTrol->setItemCallback(GMaoPaoNumTag.tipBat, "b_fudiSence", 1, island);
    openWindow("b_jjc");  // replaces the island window, which is dropped
    auto arena = badgeOn("b_jjc");
    g_gNodeConTrol->setItemCallback(GMaoPaoNumTag.tipBat, "b_jjc", 1, arena);
    ASSERT_FALSE(g_WndMgr->getWnd("b_fudiSence"));
    g_gNodeConTrol->showNewNumberNode(GMaoPaoNumTag.tipBat, Value(6));
    EXPECT_EQ(arena->text(), "6");
    EXPECT_NE(island->text(), "6");  // its window is gone: left alone

    // The island opens again with a new widget under the same keys; the old one is never
    // taken for live.
    const pf::ui::WidgetRef oldArena = arena;
    openWindow("b_fudiSence");
    auto again = badgeOn("b_fudiSence");
    g_gNodeConTrol->setItemCallback(GMaoPaoNumTag.tipBat, "b_fudiSence", 1, again);
    EXPECT_EQ(again->text(), "6");
    arena.reset();
    g_gNodeConTrol->showNewNumberNode(GMaoPaoNumTag.tipBat, Value(8));
    EXPECT_EQ(again->text(), "8");
    EXPECT_TRUE(oldArena.expired() || oldArena.lock()->isDisposed());
}

TEST_F(Badges, TypedFlagsCallTheirFunctionOnAChangeOnly) {
    int called = 0;
    ports::g_gNodeConTrol.setMaoPaoMsg("Daliy", 1);  // no entry: nothing stored
    EXPECT_EQ(g_gNodeConTrol->getMaoPaoMsgFunc(G_MaoPaoMsgType.Daliy), Value(0));
    g_gNodeConTrol->setMaoPaoMsgFunc(G_MaoPaoMsgType.Daliy, [&] { ++called; });
    ports::g_gNodeConTrol.setMaoPaoMsg("Daliy", 1);
    ports::g_gNodeConTrol.setMaoPaoMsg("Daliy", 1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(g_gNodeConTrol->getMaoPaoMsgFunc(G_MaoPaoMsgType.Daliy), Value(1));
    g_gNodeConTrol->setMaoPaoMsg(G_MaoPaoMsgType.Daliy, Value(0));
    EXPECT_EQ(called, 2);
    EXPECT_EQ(g_gNodeConTrol->getMaoPaoMsgFunc(G_MaoPaoMsgType.loginReward), Value(0));
}

}  // namespace
