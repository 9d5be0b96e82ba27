// The daily trial side panel: the level head, the task order and texts, a claim answered
// by the sample server, and the exchange behind its confirm dialog.
#include "PanelsEnv.h"
#include "app/gData/tbMsg/dalitInfoMsg.h"
#include "app/views/wndPanle/ComponentLilian.h"

namespace {

// trials() plays the server's list answer, so the panel is filled the way a real load fills it.
class TrialPanelTest : public PanelsEnv {
  protected:
    void trials() {
        // The status key is added only when it is not 0, so unclaimed trials lack it altogether
        // and the panel must treat a missing key as unclaimed.
        auto rec = [](int64_t id, int64_t cfg, int64_t count, int64_t max, int64_t status) {
            Value r = Value::object({{"id", id}, {"cfgID", cfg}, {"count", count}, {"maxCount", max}, {"reward", 1}});
            if (status) r.set("status", Value(status));
            return r;
        };
        answer("response_geDaliyMsg",
               Value::object({{"status", 1},
                              {"nType", 0},
                              {"daliyInfo", Value::array({rec(1, 2, 1, 3, 0), rec(2, 1, 5, 5, 0), rec(3, 1, 2, 2, 1),
                                                          rec(4, 1, 0, 2, 0), rec(5, 3, 1, 1, 0)})}}));
    }
};

// The spans are 100, 200 and 300, so levels begin at 100, 300 and 600: 350 is level 2 with 350 -
// 300 = 50 into it. At level 3 the span is 0, while the surplus still counts, 900 - 600 = 300.
// Code that divides by the span must allow for that 0.
TEST_F(TrialPanelTest, TrialLevelsFromTheExperience) {
    // (experience, level, span, into)
    const struct {
        double exp;
        int64_t level;
        double span, into;
    } cases[] = {{0, 0, 100, 0}, {99, 0, 100, 99}, {100, 1, 200, 0}, {350, 2, 300, 50}, {600, 3, 0, 0}, {900, 3, 0, 300}};
    for (const auto& c : cases) {
        const auto l = g_dalitInfoMsg->mathDalitLev(c.exp);
        EXPECT_EQ(l.level, c.level) << c.exp;
        EXPECT_DOUBLE_EQ(l.span, c.span) << c.exp;
        EXPECT_DOUBLE_EQ(l.into, c.into) << c.exp;
    }
    const auto top = g_dalitInfoMsg->mathDalitLev(600);
    EXPECT_DOUBLE_EQ(top.att.at(1), 15);
    EXPECT_DOUBLE_EQ(top.att.at(2), 5);
    EXPECT_EQ(g_dalitInfoMsg->mathDalitMaxLev(), 50);
}

TEST_F(TrialPanelTest, HeadOrderTextsAndAClaim) {
    countSentFromHere({"request_geDaliyMsg"});
    // 350 experience gives level 2 in the head line.
    setOther(otherDBMsgID.daliyExp, Value(350));
    trials();
    auto p = show("MainScene", "ComponentLilian");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(textOf(p, "lilianLev"), "每日任务：2/50级");
    EXPECT_EQ(textOf(p, "ReAttNext"), "下一级奖励：力量+10");
    EXPECT_EQ(textOf(p, "ReAtt1"), "力量:5");
    EXPECT_EQ(textOf(p, "ReAtt3"), "智慧:0");
    auto panel = std::static_pointer_cast<ComponentLilian>(g_panleMgr->getPannelwd("ComponentLilian"));
    // Unclaimed first; then cfgID; then id.
    EXPECT_EQ(panel->ids(), (std::vector<int64_t>{2, 4, 1, 5, 3}));
    // The number in front is the trial's id and not its place, as trial 1 stands third.
    EXPECT_EQ(textOf(rowOf(p, "lilianList", 1), "title"), "1.完成(1/3)次副本");
    EXPECT_EQ(textOf(rowOf(p, "lilianList", 5), "title"), "5.今日登录(1/1)，在线(1/1)");
    EXPECT_EQ(textOf(rowOf(p, "lilianList", 1), "textReWard"), "金币x500");
    // Page 1 is unfinished (1 of 3), page 0 can be claimed (5 of 5), and page 2 is claimed.
    const std::vector<std::pair<int64_t, int>> pages = {{1, 1}, {2, 0}, {3, 2}};
    for (const auto& [id, want] : pages) EXPECT_EQ(pageOf(rowOf(p, "lilianList", id)), want) << id;

    ASSERT_TRUE(testsupport::tapIn(rowOf(p, "lilianList", 2), "btnMain3"));
    ASSERT_TRUE(waitSent("request_geDaliyMsg", 1));
    EXPECT_EQ(sent("request_geDaliyMsg")[0].get("nType").asInt(), 1);
    EXPECT_EQ(sent("request_geDaliyMsg")[0].get("id").asInt(), 2);
    // The claim answer re-fills that row in place; the order stays until the next load.
    ASSERT_TRUE(pump([&] { return pageOf(rowOf(p, "lilianList", 2)) == 2; }));
    EXPECT_EQ(panel->ids().front(), 2);

    // The exchange asks first; nothing is sent before the video.
    ASSERT_TRUE(testsupport::tapIn(rowOf(p, "lilianList", 1), "btnDel"));
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back(), "是否播放广告更换该任务");
    run(0.3);
    // Still just the claim from above: opening the dialog must not send the exchange.
    EXPECT_EQ(sent("request_geDaliyMsg").size(), 1u);
}

}  // namespace
