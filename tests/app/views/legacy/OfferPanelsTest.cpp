// The offer-list side panels and the new-player pack in the test host, against the sample
// server: places by sort, the daily limit with the VIP privilege, voucher offers that never
// sell out, the cool-down of the free list, and the pack's bought flag from the server.
#include "LegacyHostEnv.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/views/wndPanle/ComponentCZhi.h"
#include "public/define/define.h"
#include "support/Tap.h"

namespace {

class OfferPanelsTest : public LegacyHostEnv {
  protected:
    void SetUp() override {
        LegacyHostEnv::SetUp();
        if (HasFatalFailure()) return;
        for (const char* id : {"ComponentCZhi", "ComponentCZhi_xsmf", "ComponentCzhixinshou"}) host(id, "B_World");
        countSentFromHere({"request_msgString"});
    }
    void claimedToday(int64_t offer, int64_t n) {
        setCounter(taskConTrol::dailyKey(g_TaskStatisticsType.Daily_CzhiReward, Value(offer)), n);
    }
    std::shared_ptr<pf::ui::Component> row(const std::shared_ptr<pf::ui::Component>& panel, int64_t key) {
        return rowOf(panel, "list", key);
    }
};

TEST_F(OfferPanelsTest, DailyLimitVoucherOffersAndAPayment) {
    const double m = 2 + g_viplevMsg->getVipValue(6);  // num 2 of offer 1101 + privilege 6
    claimedToday(1101, static_cast<int64_t>(m) - 1);
    claimedToday(1102, 50);  // a voucher offer with num 0 never sells out
    auto panel = g_panleMgr->showWndPanle("ComponentCZhi");
    ASSERT_NE(panel, nullptr);
    auto obj = std::static_pointer_cast<ComponentCZhi>(g_panleMgr->getPannelwd("ComponentCZhi"));
    EXPECT_EQ(obj->offers(), (std::vector<int64_t>{1102, 1101}));
    auto free = row(panel, 1101);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(pageOf(free, "c1"), 0);
    EXPECT_EQ(pageOf(free, "c2"), 1);
    EXPECT_EQ(text(free, "btnMain3"), "免费");
    EXPECT_EQ(text(free, "NumText"), "(" + std::to_string(static_cast<int64_t>(m) - 1) + "/" +
                                         std::to_string(static_cast<int64_t>(m)) + ")");
    EXPECT_EQ(text(free, "textReWard"), "金币x500，经验x200");
    auto paid = row(panel, 1102);
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(pageOf(paid, "c1"), 0);
    EXPECT_EQ(text(paid, "btnMain3"), "代金卷3");

    claimedToday(1101, static_cast<int64_t>(m));
    g_panleMgr->showWndPanle("ComponentCZhi");
    free = row(panel, 1101);
    EXPECT_EQ(pageOf(free, "c1"), 3);
    ASSERT_TRUE(testsupport::tap(free));  // the row of a sold-out offer
    EXPECT_TRUE(tipped("今日已售罄"));

    ASSERT_TRUE(testsupport::tapIn(paid, "btnMain3"));  // no vouchers
    EXPECT_TRUE(tipped("需要代金卷3张"));
    g_bagMsg->setGoodsTbMsg(Value::object({{"id", 12000010}, {"number", 3}}));
    ASSERT_TRUE(testsupport::tapIn(paid, "btnMain3"));
    ASSERT_TRUE(waitSent("request_msgString", 1));
    EXPECT_EQ(sent("request_msgString")[0].get("nType").asInt(), 2000);
    EXPECT_EQ(sent("request_msgString")[0].get("value1").asInt(), 1102);
}

TEST_F(OfferPanelsTest, FreeListCoolsDownUntilTheTimeIsUp) {
    // The last claim exactly coolTime (3600 s) back: still cooling, with nothing left.
    setCounter(achKey(g_TaskStatisticsType.Achivement_ADSTime, 1501), static_cast<int64_t>(g_getCursvTime()) - 3600);
    auto panel = g_panleMgr->showWndPanle("ComponentCZhi_xsmf");
    ASSERT_NE(panel, nullptr);
    auto r = row(panel, 1501);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(pageOf(r, "c3"), 1);
    EXPECT_EQ(text(r, "textReWard"), "钻石x50");
    run(1.1);
    EXPECT_EQ(pageOf(r, "c3"), 0);

    setCounter(achKey(g_TaskStatisticsType.Achivement_ADSTime, 1501), static_cast<int64_t>(g_getCursvTime()) - 100);
    g_panleMgr->showWndPanle("ComponentCZhi_xsmf");
    EXPECT_EQ(pageOf(row(panel, 1501), "c3"), 1);
}

TEST_F(OfferPanelsTest, NewPlayerPackFollowsItsBoughtFlag) {
    auto panel = g_panleMgr->showWndPanle("ComponentCzhixinshou");
    ASSERT_NE(panel, nullptr);
    auto list = std::dynamic_pointer_cast<pf::ui::List>(panel->getChild("list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->numItems(), 4);
    EXPECT_EQ(text(rowOf(panel, "list", 1), "title"), "1.钻石");
    EXPECT_EQ(text(rowOf(panel, "list", 1), "textReWard"), "钻石x50");
    EXPECT_EQ(pageOf(panel, "c1"), 0);
    setOther(otherDBMsgID.xinshouLib, Value(1));  // the server's change reaches the shown panel
    EXPECT_EQ(pageOf(panel, "c1"), 1);
    ASSERT_TRUE(testsupport::tapIn(panel, "btnMain3"));
    EXPECT_TRUE(tipped("已购买过"));
    EXPECT_TRUE(sent("request_msgString").empty());
}

}  // namespace
