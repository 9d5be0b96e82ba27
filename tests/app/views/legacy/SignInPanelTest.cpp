// The sign-in calendar side panel in the hub (its MainBtns_D row), against the sample
// server: the row states, the make-up limit and a sign-in answered by the server.
#include "app/common/panleMgr.h"
#include "app/views/shop/ShopEnv.h"
#include "app/views/wndPanle/Component7Day.h"
#include "public/define/define.h"
#include "support/Tap.h"

namespace {

class SignInPanelTest : public ShopEnv {
  protected:
    void SetUp() override {
        ShopEnv::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(hubPanels({"app.gData.tbMsg.qianDaoInfoMsg"}));
        g_WndMgr->openWnd("MainScene");
        countSentFromHere({"request_getqianDaoMsg"});
    }
    // Today is day 5; day 2 is signed.
    void signInState() {
        setCounter(achKey(g_TaskStatisticsType.Achivement_qiandao, 1), 5);
        deliver("response_getqianDaoMsg",
                wire("response_getqianDaoMsg",
                     Value::object({{"status", 1},
                                    {"nType", 0},
                                    {"qdaoInfo", Value::array({Value::object({{"id", 2}, {"status", 1}})})}})));
    }
    std::shared_ptr<pf::ui::Component> panel() {
        auto obj = g_panleMgr->getPannelwd("Component7Day");
        return obj ? obj->rootLayout : nullptr;
    }
    int page(int64_t day) {
        auto row = rowOf(panel(), "qdList", day);
        auto c = row ? row->getController("c1") : nullptr;
        return c ? c->selectedIndex() : -1;
    }
};

TEST_F(SignInPanelTest, RowStatesButtonsAndAServerSignIn) {
    signInState();
    ASSERT_NE(g_panleMgr->showWndPanle("Component7Day"), nullptr);
    auto list = std::dynamic_pointer_cast<pf::ui::List>(panel()->getChild("qdList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->numItems(), 30);
    // Not reached, signed, today, missed, first match in that order.
    const std::vector<std::pair<int64_t, int>> pages = {{1, 1}, {2, 2}, {3, 1}, {5, 0}, {6, 3}, {7, 3}};
    for (const auto& [day, want] : pages) EXPECT_EQ(page(day), want) << "day " << day;
    EXPECT_EQ(rowOf(panel(), "qdList", 7)->getChild("title")->text(), "第7天：钻石x50");

    // The video of a missed day, with today's one make-up used: refused (1 + privilege 9 = 1).
    setCounter(g_TaskStatisticsType.Daily_qianDaoBuNum, 1);
    ASSERT_TRUE(testsupport::tapIn(rowOf(panel(), "qdList", 3), "btnMain2"));
    EXPECT_TRUE(tipped("每天只能补签1次"));

    // Today's sign-in goes to the server; its answer marks day 5 signed.
    ASSERT_TRUE(testsupport::tapIn(rowOf(panel(), "qdList", 5), "btnMain0"));
    ASSERT_TRUE(waitSent("request_getqianDaoMsg", 1));
    EXPECT_EQ(sent("request_getqianDaoMsg")[0].get("nType").asInt(), 1);
    EXPECT_TRUE(sent("request_getqianDaoMsg")[0].get("id").isNil() ||
                sent("request_getqianDaoMsg")[0].get("id").asInt() == 0);
    ASSERT_TRUE(pump([&] { return page(5) == 2; }));
    EXPECT_TRUE(tipped("签到成功"));
}

TEST_F(SignInPanelTest, DayCounterZeroLeavesEveryRowUnreached) {
    setCounter(achKey(g_TaskStatisticsType.Achivement_qiandao, 1), 0);
    ASSERT_NE(g_panleMgr->showWndPanle("Component7Day"), nullptr);
    for (int64_t day = 1; day <= 6; ++day) EXPECT_EQ(page(day), 3) << day;
    EXPECT_FALSE(testsupport::tapIn(rowOf(panel(), "qdList", 1), "btnMain0"));  // not shown
    EXPECT_FALSE(testsupport::tapIn(rowOf(panel(), "qdList", 1), "btnMain2"));
    run(0.5);
    EXPECT_TRUE(sent("request_getqianDaoMsg").empty());
}

}  // namespace
