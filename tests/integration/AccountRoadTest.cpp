// The account screens by taps from the rich sample account's hub against the sample server:
// the settings page, the portrait collection (from the head bar's portrait) and the ranking
// board (the hub's first feature button) open with the server's answers and act.
#include "SampleEnv.h"

#include "app/common/WndMgr.h"

namespace {

class AccountRoad : public SampleLogin {
  protected:
    std::string scenarioFile() const override { return "rich.json"; }
    void SetUp() override {
        SampleLogin::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(loginToHub());
        settle(60);
        ASSERT_TRUE(closeOfflinePanel());
    }
    static pf::ui::WidgetPtr at(const char* wnd, const std::string& path) {
        auto w = g_WndMgr->getWnd(wnd);
        return w && w->rootLayout ? w->rootLayout->getChildByPath(path) : nullptr;
    }
    bool onTop(const char* wnd) {
        return pump([wnd] { return g_WndMgr->getTopWndID() == std::optional<std::string>(wnd); });
    }
    std::string textAt(const char* wnd, const std::string& path) {
        auto w = at(wnd, path);
        return w ? w->text() : "<missing>";
    }
};

TEST_F(AccountRoad, SettingsAvatarsAndRankingFromTheHub) {
    // Settings: the statistics of the logged-in account, a switch, back to the hub.
    ASSERT_TRUE(tapIn("MainScene", "btnSet"));
    ASSERT_TRUE(onTop("b_setSence"));
    EXPECT_EQ(textAt("b_setSence", "textCreateID").rfind("ID：", 0), 0u);
    const std::string music = textAt("b_setSence", "item100");
    ASSERT_TRUE(tapIn("b_setSence", "item100"));
    EXPECT_NE(textAt("b_setSence", "item100"), music);
    ASSERT_TRUE(tapIn("b_setSence", "item100"));
    ASSERT_TRUE(tapIn("b_setSence", "closeBtn"));
    ASSERT_TRUE(onTop("MainScene"));

    // The portrait collection from the head bar: fetched, listed, a frame equipped.
    ASSERT_TRUE(g_WndMgr->headPanle);
    ASSERT_TRUE(testsupport::tapIn(g_WndMgr->headPanle, "headItem"));
    ASSERT_TRUE(onTop("b_headSence"));
    ASSERT_TRUE(pump([] {
        auto w = g_WndMgr->getWnd("b_headSence");
        return w && w->rootLayout && w->rootLayout->visible();
    }));
    EXPECT_EQ(textAt("b_headSence", "textName"), "初始头像");
    ASSERT_TRUE(tapIn("b_headSence", "btn2"));
    settle(5);
    auto frames = at("b_headSence", "kuangList");
    ASSERT_TRUE(frames && frames->asCom());
    pf::ui::WidgetPtr row2001;
    for (const auto& r : frames->asCom()->children())
        if (r->data().isNumber() && r->data().asInt() == 2001) row2001 = r;
    ASSERT_TRUE(testsupport::tap(row2001));
    ASSERT_TRUE(tapIn("b_headSence", "btn"));
    ASSERT_TRUE(pump([] {
        auto w = g_WndMgr->getWnd("b_headSence");
        auto c = w && w->rootLayout ? w->rootLayout->getController("c1") : nullptr;
        return c && c->selectedIndex() == 2;
    }));
    ASSERT_TRUE(tapIn("b_headSence", "closeBtn"));
    ASSERT_TRUE(onTop("MainScene"));

    // The ranking board: the list and the own row from the server, a player's detail.
    ASSERT_TRUE(tapIn("MainScene", "mainlist/item/btn1"));
    ASSERT_TRUE(onTop("b_rankPanle"));
    ASSERT_TRUE(pump([] {
        auto l = at("b_rankPanle", "rankList");
        return l && l->visible() && l->asCom() && l->asCom()->children().size() == 3;
    }));
    auto first = at("b_rankPanle", "rankList")->asCom()->children().front();
    EXPECT_EQ(first->asCom()->getChild("textRank")->text(), "1");
    ASSERT_TRUE(testsupport::tap(first));
    ASSERT_TRUE(pump([] {
        auto w = g_WndMgr->getWnd("b_rankPanle");
        auto c = w && w->rootLayout ? w->rootLayout->getController("c1") : nullptr;
        return c && c->selectedIndex() == 1;
    }));
    ASSERT_TRUE(tapIn("b_rankPanle", "closeBtn"));
    ASSERT_TRUE(onTop("MainScene"));
}

}  // namespace
