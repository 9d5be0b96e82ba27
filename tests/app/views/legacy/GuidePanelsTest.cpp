// The guide panel's group lines, the customer-service form reaching the sample server,
// and the panels that only show their component.
#include "PanelsEnv.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/views/wndPanle/guidePanles.h"

namespace {

// Nothing is added to the shared environment; the name only groups these tests.
class GuidePanelsTest : public PanelsEnv {};

TEST_F(GuidePanelsTest, GroupLinesOnePerGroupInListOrder) {
    const auto groups = G_QQunNum;
    // The number in each line comes from the position in the list, and the 64-character second
    // part must not appear in the text. The list is global, so the old content is put back at the
    // end.
    G_QQunNum = {{"111", std::string(64, 'a')}, {"222", std::string(64, 'b')}, {"333", std::string(64, 'c')}};
    auto p = show("MainScene", "ComponentGonglue");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(textOf(p, "qqQuntext"), "QQ1群：111\nQQ2群：222\nQQ3群：333\n");
    G_QQunNum.clear();
    EXPECT_EQ(ComponentGonglue::groupsText(), "");
    G_QQunNum = groups;
}

TEST_F(GuidePanelsTest, FeedbackIsTrimmedSentAndConfirmedEvenWhenEmpty) {
    // Counting starts before the first tap, so the wait for two messages below covers both
    // submissions.
    countSentFromHere({"request_msgString"});
    auto p = show("MainScene", "ComponentKefu");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pageOf(p), 0);
    p->getChild("textName")->setText("  背包满了 \n");
    ASSERT_TRUE(testsupport::tapIn(p, "btnMain3"));
    EXPECT_TRUE(tipped("提交完成"));
    // Blanks alone trim down to nothing, yet the form is still sent.
    p->getChild("textName")->setText("   ");
    ASSERT_TRUE(testsupport::tapIn(p, "btnMain3"));
    ASSERT_TRUE(waitSent("request_msgString", 2));
    const auto s = sent("request_msgString");
    EXPECT_EQ(s[0].get("nType").asInt(), 1);
    EXPECT_EQ(s[0].get("dec").toString(), "背包满了");
    EXPECT_EQ(s[1].get("nType").asInt(), 1);
    // The empty text may arrive as nil or as an empty string, and both are accepted.
    EXPECT_TRUE(s[1].get("dec").isNil() || s[1].get("dec").toString().empty());
    // A review build shows the other page.
    const Value build = GshenheTyep;
    GshenheTyep = Value(2);
    // The panel is shown again because the page follows the build value at the time of showing.
    p = g_panleMgr->showWndPanle("ComponentKefu");
    EXPECT_EQ(pageOf(p), 1);
    GshenheTyep = build;
}

TEST_F(GuidePanelsTest, PlainPanelsShowTheirComponentAndClose) {
    for (const char* id : {"ComponentHeishi", "ComponentHunPo", "ComponentLevReward", "ComponentMainRw"}) {
        auto p = show("MainScene", id);
        ASSERT_NE(p, nullptr) << id;
        EXPECT_TRUE(p->visible());
        ASSERT_TRUE(testsupport::tapIn(p, "closeBtn")) << id;
        // With no panel left open, the next id in the loop starts from the same state.
        EXPECT_FALSE(g_panleMgr->openPanel().has_value()) << id;
    }
}

}  // namespace
