// The battle AI settings popup: three radio choices per behaviour (a new one reaching the
// sample server), the auto-mode switch behind its map gate, the explanation box and the
// quick-mode buttons.
#include "PanelsEnv.h"
#include "app/views/panle/b_SetPanle.h"
#include "platform/settings/Settings.h"

namespace {

// Drives the shipped settings popup by clicks and taps against an in-memory store, then checks
// button pages, tips, saved settings and sent requests. The fixture installs the store before
// opening the window and keeps a raw pointer to it, so a test can read what the popup wrote.
// Choices land in a map, while the switches are logged as text in call order, which lets one
// comparison check values and sequence together.
struct FakeAI : b_SetPanle::Store {
    std::map<int64_t, int64_t> choice;
    std::vector<std::string> calls;
    int64_t getbatAISetMsg(int64_t b) const override {
        // A behaviour without a stored choice reads as 0, which matches none of its buttons, so
        // btn11 starts on page 0.
        auto it = choice.find(b);
        return it == choice.end() ? 0 : it->second;
    }
    void setTbAISetMsg2(int64_t b, int64_t v) override { choice[b] = v; }
    void setISAI(int64_t on) override { calls.push_back("ai " + std::to_string(on)); }
    void setBtn000(int64_t on) override { calls.push_back("auto " + std::to_string(on)); }
    void setBtn111(int64_t on) override { calls.push_back("box " + std::to_string(on)); }
    int64_t aiMap2() const override { return 3; }
};

class BatAISetPanelTest : public PanelsEnv {
  protected:
    void SetUp() override {
        PanelsEnv::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it has to be checked
        // here.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(addShipped("b_senceBat"));
        ASSERT_EQ(pf::loadModule("app.views.panle.b_SetPanle"), pf::LoadResult::Loaded);
        auto s = std::make_unique<FakeAI>();
        // Taken before the move below; it dangles once TearDown resets the store.
        ai = s.get();
        ai->choice[2] = 3;
        b_SetPanle::store = std::move(s);
        // Saved values outlive a window, and the later check for an absent btn000 needs a clean
        // start.
        pf::settings().remove("btn000");
        pf::settings().remove("btn111");
        g_WndMgr->openWnd("MainScene");
        g_b_SetPanle->openWnd();
        ASSERT_TRUE(g_b_SetPanle->rootLayout);
    }
    void TearDown() override {
        // The window closes while its store still exists; the null check covers a SetUp that
        // stopped early.
        if (g_b_SetPanle) g_b_SetPanle->closeWnd();
        b_SetPanle::store.reset();
        PanelsEnv::TearDown();
    }
    std::shared_ptr<pf::ui::Widget> btn(const std::string& name) {
        auto root = g_b_SetPanle->rootLayout;
        auto w = root->getChild(name);
        return w ? w : root->getChildByPath("groupAI/" + name);
    }
    FakeAI* ai = nullptr;
};

TEST_F(BatAISetPanelTest, ChoicesActAsRadioButtonsAndANewOneIsSent) {
    countSentFromHere({"request_batAISet"});
    EXPECT_EQ(pageOf(btn("btn23")), 1);
    EXPECT_EQ(pageOf(btn("btn21")), 0);
    EXPECT_EQ(pageOf(btn("btn11")), 0);
    ASSERT_TRUE(pf::ui::click(btn("btn23")));  // the stored choice: nothing
    ASSERT_TRUE(pf::ui::click(btn("btn21")));
    EXPECT_EQ(pageOf(btn("btn23")), 0);
    EXPECT_EQ(pageOf(btn("btn21")), 1);
    EXPECT_EQ(ai->choice[2], 1);
    ASSERT_TRUE(waitSent("request_batAISet", 1));
    // Extra time for a wrongly sent request from the btn23 press to show up in the count.
    run(0.3);
    ASSERT_EQ(sent("request_batAISet").size(), 1u);
    EXPECT_EQ(sent("request_batAISet")[0].get("id").asInt(), 2);
    EXPECT_EQ(sent("request_batAISet")[0].get("value").asInt(), 1);
}

TEST_F(BatAISetPanelTest, AutoModeGateSwitchesAndQuickMode) {
    // Furthest map 1, gate 3: refused, unchanged.
    EXPECT_EQ(pageOf(btn("btn000")), 1);
    ASSERT_TRUE(pf::ui::click(btn("btn000")));
    EXPECT_TRUE(tipped("通关第3个副本后开启"));
    EXPECT_EQ(pageOf(btn("btn000")), 1);
    setOther(otherDBMsgID.maxMapID, Value(4));
    ASSERT_TRUE(pf::ui::click(btn("btn000")));
    // Page 0 is off here, the reverse of btn111.
    EXPECT_EQ(pageOf(btn("btn000")), 0);
    EXPECT_TRUE(tipped("自动模式关闭"));
    EXPECT_EQ(pf::settings().getInt("btn000", -1), -1);  // a 0 is not written here
    ASSERT_TRUE(pf::ui::click(btn("btn000")));
    EXPECT_TRUE(tipped("自动模式开启"));
    EXPECT_EQ(pf::settings().getInt("btn000", -1), 1);
    // The explanation box: page 1 means off.
    EXPECT_EQ(pageOf(btn("btn111")), 0);
    ASSERT_TRUE(pf::ui::click(btn("btn111")));
    EXPECT_TRUE(tipped("说明框关闭"));
    EXPECT_EQ(pf::settings().getInt("btn111", -1), 1);
    ASSERT_TRUE(pf::ui::click(btn("btn111")));
    EXPECT_TRUE(tipped("说明框开启"));
    // The refused first press left no entry.
    EXPECT_EQ(ai->calls, (std::vector<std::string>{"auto 0", "auto 1", "box 1", "box 0"}));
    ASSERT_TRUE(testsupport::tapIn(g_b_SetPanle->rootLayout, "btnOpen"));
    EXPECT_TRUE(tipped("保存设置"));
    EXPECT_FALSE(g_b_SetPanle->rootLayout);
    EXPECT_EQ(ai->calls.back(), "ai 1");
}

}  // namespace
