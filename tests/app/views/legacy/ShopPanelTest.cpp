// The diamond shop side panel: the stock requested when it is missing, prices by cost
// kind, the bought and free rows, and the daily refresh limit.
#include "PanelsEnv.h"
#include "app/gData/tbMsg/shopMsg.h"
#include "app/views/wndPanle/ComponentShop.h"
#include "app/views/wndPanle/panleStores.h"

namespace {

class ShopPanelTest : public PanelsEnv {
  protected:
    // Places 1 to 3: shop_D rows 1 (coins), 2 (free), 3 (diamonds, bought).
    void stock() {
        // One stock record: its place in the shop, the shop_D row, the kind of cost, and 1 in sold
        // when it has been bought.
        auto rec = [](int64_t place, int64_t cfg, int64_t cost, int64_t sold) {
            return Value::object({{"id", place}, {"cfgID", cfg}, {"CostType", cost}, {"sellStatus", sold}});
        };
        // The stock arrives as a server answer, so it passes through the same handler as a real
        // one.
        answer("response_getShopMsg",
               Value::object({{"status", 1},
                              {"nType", 2},
                              {"shopInfo", Value::array({rec(1, 1, 1, 0), rec(2, 2, 2, 0), rec(3, 3, 0, 1)})}}));
    }
};

// Doubles the base price, so a coin price that goes through this store can be told from the
// configured one.
struct DoubleCoin : shopCoinMath {
    Value mathShopCoin(const Value& base) const override { return Value(base.asNumber() * 2); }
};

TEST_F(ShopPanelTest, AMissingStockHidesThePanelAndIsRequested) {
    countSentFromHere({"request_getShopMsg"});
    // With no stock the panel object is still returned but stays hidden, and a request with nType
    // 0 asks for the goods.
    g_ShopMsg->setShopTbMsgAll(Value::table());
    auto p = show("MainScene", "ComponentShop");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->visible());
    ASSERT_TRUE(waitSent("request_getShopMsg", 1));
    EXPECT_EQ(sent("request_getShopMsg")[0].get("nType").asInt(), 0);
}

TEST_F(ShopPanelTest, PricesSelectionBoughtAndRefresh) {
    // Installed before the panel opens, because the prices are drawn on opening.
    g_shopCoinMath = std::make_unique<DoubleCoin>();
    countSentFromHere({"request_getShopMsg"});
    stock();
    auto p = show("MainScene", "ComponentShop");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->visible());
    const std::vector<std::pair<int64_t, std::string>> prices = {{1, "3k"}, {2, "免费"}, {3, "200"}};
    for (const auto& [place, want] : prices) EXPECT_EQ(textOf(rowOf(p, "shopList", place), "textRes"), want) << place;
    EXPECT_EQ(textOf(rowOf(p, "shopList", 1), "title"), "金币x1000");
    // Page 1 marks the selected row. Opening selects place 1, and textRes2 repeats the price of
    // the selected place.
    EXPECT_EQ(pageOf(rowOf(p, "shopList", 1)), 1);
    EXPECT_EQ(textOf(p, "textRes2"), "3k");
    // Selecting place 3 moves the mark; it is bought, so the buy is refused.
    ASSERT_TRUE(pf::ui::click(rowOf(p, "shopList", 3)));
    EXPECT_EQ(pageOf(rowOf(p, "shopList", 1)), 0);
    EXPECT_EQ(pageOf(rowOf(p, "shopList", 3)), 1);
    // The panel's own page follows the selected place: 1 here because place 3 is already bought.
    EXPECT_EQ(pageOf(p), 1);
    EXPECT_EQ(textOf(p, "textRes2"), "200");
    ASSERT_TRUE(testsupport::tapIn(p, "btnBuy"));
    EXPECT_TRUE(tipped("已购买"));
    // Every open selects place 1 again.
    p = g_panleMgr->showWndPanle("ComponentShop");
    // The selection decides what btnBuy buys. Had place 3 stayed selected, the next tap would be
    // refused again instead of sending a request.
    EXPECT_EQ(std::static_pointer_cast<ComponentShop>(g_panleMgr->getPannelwd("ComponentShop"))->touchIndex, 1);
    ASSERT_TRUE(testsupport::tapIn(p, "btnBuy"));
    ASSERT_TRUE(waitSent("request_getShopMsg", 1));
    // The first recorded request is the purchase of place 1, so the refused tap on place 3 sent
    // nothing. A purchase uses nType 1, a refresh 2.
    EXPECT_EQ(sent("request_getShopMsg")[0].get("nType").asInt(), 1);
    EXPECT_EQ(sent("request_getShopMsg")[0].get("id").asInt(), 1);

    // The refresh: refused at the limit, refused without diamonds, else sent.
    setCounter(g_TaskStatisticsType.Daily_reloadShopNum, ComponentShop::refreshLimit());
    // A count equal to the limit is already refused, not only one above it.
    ASSERT_TRUE(testsupport::tapIn(p, "btnMain3"));
    EXPECT_TRUE(tipped("今日刷新次数已满" + std::to_string(ComponentShop::refreshLimit()) + "次"));
    setCounter(g_TaskStatisticsType.Daily_reloadShopNum, 0);
    // One diamond below the price is refused; exactly the price, set below, is enough.
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.diamond), Value(tbGameConst.reloadShop - 1));
    ASSERT_TRUE(testsupport::tapIn(p, "btnMain3"));
    EXPECT_TRUE(tipped("钻石不足"));
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.diamond), Value(tbGameConst.reloadShop));
    ASSERT_TRUE(testsupport::tapIn(p, "btnMain3"));
    ASSERT_TRUE(waitSent("request_getShopMsg", 2));
    EXPECT_EQ(sent("request_getShopMsg")[1].get("nType").asInt(), 2);
    // The price store is a global that would otherwise stay in place for the tests that follow.
    g_shopCoinMath.reset();
}

}  // namespace
