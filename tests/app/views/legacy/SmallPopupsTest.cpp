// The small legacy popups: the blessing choice, the offline summary of a spirit, the message
// box to the server and the help text, each built over its backdrop on the UI root.
#include "LegacyHostEnv.h"
#include "app/views/panle/b_JLDrop.h"
#include "app/views/panle/sendmsgItem.h"
#include "app/views/panle/setHelptem.h"
#include "app/views/panle/zhifuItem.h"

namespace {

Value drop(int64_t id, int64_t n) { return Value::object({{"id", id}, {"addNumber", n}}); }

// The id sorts ascending and, within one id, the amount descending. Here 12000001 occurs with
// amounts 1 and 9, so the 9 comes first although it was given later, and 11000002 leads despite
// being last in the input.
TEST(OfflineDropOrder, ByIdThenByAmountFromTheMost) {
    const auto out = b_JLDrop::sorted({drop(12000002, 1), drop(12000001, 1), drop(12000001, 9), drop(11000002, 3)});
    std::vector<std::pair<int64_t, int64_t>> got;
    for (const auto& e : out) got.emplace_back(e.get("id").asInt(), e.get("addNumber").asInt());
    EXPECT_EQ(got, (std::vector<std::pair<int64_t, int64_t>>{{11000002, 3}, {12000001, 9}, {12000001, 1}, {12000002, 1}}));
}

class SmallPopupsTest : public LegacyHostEnv {
  protected:
    void SetUp() override {
        LegacyHostEnv::SetUp();
        // A fatal assertion inside the base SetUp returns only from that function, so the failure
        // has to be checked here before the modules are loaded on a half-built environment.
        if (HasFatalFailure()) return;
        for (const char* m : {"app.views.panle.zhifuItem", "app.views.panle.b_JLDrop", "app.views.panle.sendmsgItem",
                              "app.views.panle.setHelptem", "app.views.panle.skillLevUpPanle"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        // The shipped package, not the plain view of the hub the tiles' fixture finds first.
        ASSERT_TRUE(addShipped("a_mainSence"));
        // Counting starts once set-up is done, so index 0 in the tests is the first request of the
        // test itself.
        countSentFromHere({"request_getZhufuMsg", "request_msgString"});
    }
    static std::string at(const std::shared_ptr<pf::ui::Component>& c, const std::string& path) {
        auto w = c ? c->getChildByPath(path) : nullptr;
        return w ? w->text() : "<none>";
    }
};

TEST_F(SmallPopupsTest, BlessingChoiceSendsAndStaysOpen) {
    stores->blessings = {{1, 3}, {2, 1}, {3, 2}};
    g_zhifuItem->openWnd();
    // Holding the pointer keeps the component object alive after the window closes, so
    // isDisposed() can still be asked of it below.
    auto p = g_zhifuItem->panel();
    ASSERT_TRUE(p);
    EXPECT_EQ(at(p, "zfItem1/title"), "生命祝福");
    EXPECT_EQ(at(p, "zfItem2/dec"), "攻击提高10%");
    EXPECT_EQ(p->getChildByPath("zfItem3/icon")->icon(), "ui://y_goods/zf_shouhu");
    EXPECT_EQ(p->sortingOrder(), G_tishiLocalZOrder + 4);
    ASSERT_TRUE(testsupport::tapIn(p, "zfItem2/btn"));
    ASSERT_TRUE(waitSent("request_getZhufuMsg", 1));
    EXPECT_EQ(sent("request_getZhufuMsg")[0].get("id").asInt(), 2);
    EXPECT_EQ(sent("request_getZhufuMsg")[0].get("nType").asInt(), 1);
    EXPECT_FALSE(p->isDisposed());
    // selectItem plays the slot's transition, then closes.
    g_zhifuItem->selectItem(2);
    // Still open straight after the call, because the close waits for the transition; the half
    // second run below lets it finish.
    EXPECT_FALSE(p->isDisposed());
    run(0.5);
    EXPECT_TRUE(p->isDisposed());
    // A touch on the backdrop beside the panel closes as well.
    g_zhifuItem->openWnd();
    pf::ui::tapAt(20, 20);
    EXPECT_FALSE(g_zhifuItem->panel());
}

TEST_F(SmallPopupsTest, OfflineSummaryTimeCoinsAndRows) {
    // 3725 seconds is 1 x 3600 + 2 x 60 + 5, hence 1 hour, 2 minutes, 5 seconds. An empty drop
    // list must still open the panel, with no rows.
    g_b_JLDrop->openWnd(3725, 1500, {});
    auto p = g_b_JLDrop->panel();
    ASSERT_TRUE(p);
    EXPECT_EQ(at(p, "nTime"), "1小时2分5秒(离线)");
    EXPECT_EQ(std::dynamic_pointer_cast<pf::ui::List>(p->getChild("list"))->numItems(), 0);
    g_b_JLDrop->openWnd(60, 10, {drop(12000002, 1), drop(11000002, 30)});
    // Fetched again after the second open, so the checks don't depend on the earlier panel object
    // being reused.
    p = g_b_JLDrop->panel();
    EXPECT_EQ(std::dynamic_pointer_cast<pf::ui::List>(p->getChild("list"))->numItems(), 2);
    EXPECT_TRUE(rowOf(p, "list", 11000002));
    ASSERT_TRUE(testsupport::tapIn(p, "btn"));
    EXPECT_TRUE(p->isDisposed());
}

TEST_F(SmallPopupsTest, MessageBoxRefusesEmptyAndSendsText) {
    g_sendmsgItem->openWnd();
    auto p = g_sendmsgItem->panel();
    ASSERT_TRUE(p);
    ASSERT_TRUE(testsupport::tapIn(p, "Button"));
    EXPECT_TRUE(tipped("请输入信息"));
    auto input = std::dynamic_pointer_cast<pf::ui::TextInput>(p->getChild("dec"));
    ASSERT_TRUE(input);
    // The quote, semicolon and dashes must arrive in the request unchanged, neither escaped nor
    // stripped.
    input->input("你好 ' ; --");
    ASSERT_TRUE(testsupport::tapIn(p, "Button"));
    ASSERT_TRUE(waitSent("request_msgString", 1));
    EXPECT_EQ(sent("request_msgString")[0].get("nType").asInt(), 2);
    // The first counted request carries the typed text, which also shows that the earlier tap on
    // the empty field sent nothing ahead of it.
    EXPECT_EQ(sent("request_msgString")[0].get("dec").asString(), "你好 ' ; --");
    // Sending clears the field but leaves the window up; the frame's own button closes it.
    EXPECT_EQ(input->text(), "");
    EXPECT_FALSE(p->isDisposed());
    ASSERT_TRUE(testsupport::tapIn(p, "frame/closeBtn"));
    EXPECT_TRUE(p->isDisposed());
}

TEST_F(SmallPopupsTest, HelpTextOfRowOneWithoutAnId) {
    g_setHelptem->openWnd();
    auto p = g_setHelptem->panel();
    ASSERT_TRUE(p);
    EXPECT_EQ(at(p, "list/item1"), "英雄可以通过升级、进阶和装备变得更强。");
    EXPECT_FALSE(std::dynamic_pointer_cast<pf::ui::List>(p->getChild("list"))->scrollItemToViewOnClick());
    // Opened over the window already showing, without a close between: the text must switch to row
    // 2, and the panel is read anew for each check.
    g_setHelptem->openWnd(2);
    EXPECT_EQ(at(g_setHelptem->panel(), "list/item1"), "每个英雄可以携带一只宠物，宠物会在战斗中释放技能。");
    ASSERT_TRUE(testsupport::tapIn(g_setHelptem->panel(), "closeItem/closeBtn"));
    EXPECT_FALSE(g_setHelptem->panel());
}

}  // namespace
