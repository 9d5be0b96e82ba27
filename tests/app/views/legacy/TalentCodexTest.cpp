// The talent codex window, opened from the recast side panel's codex button: five tabs by
// codex group, rows in key order, the header numbers of the tab.
#include "LegacyHostEnv.h"
#include "app/views/tujianPanle.h"
#include "support/Tap.h"

namespace {

class TalentCodexTest : public LegacyHostEnv {
  protected:
    void SetUp() override {
        LegacyHostEnv::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(addShipped("b_qinglianScene"));
        host("Componentchongzhu", "B_World");
    }
    std::vector<int64_t> shownKeys(const std::shared_ptr<pf::ui::Component>& view) {
        std::vector<int64_t> keys;
        auto l = view ? view->getChildByPath("tjList") : nullptr;
        auto c = l ? l->asCom() : nullptr;
        if (c)
            for (const auto& row : c->children()) keys.push_back(row->data().asInt());
        return keys;
    }
};

TEST_F(TalentCodexTest, TabsShowTheirGroupInKeyOrder) {
    // The sample talents 1 to 26 are in group (key - 1) % 5 + 1.
    auto recast = g_panleMgr->showWndPanle("Componentchongzhu", {Value(true)});
    ASSERT_NE(recast, nullptr);
    ASSERT_TRUE(testsupport::tapIn(recast, "btnTj"));
    auto wnd = std::dynamic_pointer_cast<tujianPanle>(g_WndMgr->getWnd("tujianPanle"));
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(shownKeys(wnd->rootLayout), (std::vector<int64_t>{1, 6, 11, 16, 21, 26}));
    EXPECT_EQ(text(wnd->rootLayout, "textNameDD"), "第1-2重");
    auto first = rowOf(wnd->rootLayout, "tjList", 6);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(text(first, "title"), "聚气");
    EXPECT_EQ(text(first, "textNum"), "1个");

    ASSERT_TRUE(testsupport::tapIn(wnd->rootLayout, "btn3"));
    EXPECT_EQ(shownKeys(wnd->rootLayout), (std::vector<int64_t>{3, 8, 13, 18, 23}));
    EXPECT_EQ(text(wnd->rootLayout, "textNameDD"), "第5-6重");
    ASSERT_TRUE(testsupport::tapIn(wnd->rootLayout, "btn5"));
    EXPECT_EQ(text(wnd->rootLayout, "textNameDD"), "第9-10重");

    // An open starts again at tab 1.
    wnd->openWnd({});
    EXPECT_EQ(wnd->curTouchType, 1);
    EXPECT_EQ(tujianPanle::groupRows().at(3), (std::vector<int64_t>{3, 8, 13, 18, 23}));
}

}  // namespace
