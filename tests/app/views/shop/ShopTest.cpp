// The currency shop: the list the role level offers (level tiers frozen at the first
// build), remaining purchases by sell type, prices with the VIP and Tuesday discounts, and
// the screen opened from the hub: the stock fetch, a purchase against the sample server,
// the sold-out tip with no request and the detail panel.
#include "ShopEnv.h"

#include "app/gData/tbMsg/liandanMsg.h"
#include "app/views/b_shop.h"
#include "public/define/define.h"

namespace {

class Shop : public ShopEnv {
  protected:
    std::vector<int64_t> listedKeys() {
        std::vector<int64_t> keys;
        for (const auto& e : g_ShopMsg->getShopListMsg()) keys.push_back(e.key);
        return keys;
    }
    double amountOf(int64_t key) {
        for (const auto& e : g_ShopMsg->getShopListMsg())
            if (e.key == key) return e.amount;
        return -1;
    }
};

TEST_F(Shop, ListHoldsTheHighestTierReachedAndStaysAfterALevelUp) {
    struct Case {
        int64_t level;
        std::vector<int64_t> keys;
    } cases[] = {
        {9, {1, 2, 3, 10, 11, 12}},       // below row 4's openLev 10: no tier
        {10, {1, 2, 3, 4, 10, 11, 12}},   // exactly row 4's openLev
        {20, {1, 2, 3, 5, 10, 11, 12}},   // exactly row 5's: row 4 goes
        {75, {1, 2, 3, 9, 10, 11, 12}},
    };
    for (const auto& c : cases) {
        g_ShopMsg = std::make_unique<ShopMsg>();
        setLevel(c.level);
        EXPECT_EQ(listedKeys(), c.keys) << c.level;
        // Row 1 (sell type 3): numbers 1000 + level x levRation 100.
        EXPECT_EQ(amountOf(1), 1000 + 100.0 * c.level) << c.level;
    }
    setLevel(80);
    EXPECT_EQ(listedKeys(), (std::vector<int64_t>{1, 2, 3, 9, 10, 11, 12}));
    EXPECT_EQ(amountOf(1), 1000 + 100.0 * 75) << "the amounts of the first build stay";
    ASSERT_NE(g_ShopMsg->getShopListMsgByID(4), nullptr);
    EXPECT_EQ(g_ShopMsg->getShopListMsgByID(4)->key, 9);
    EXPECT_EQ(g_ShopMsg->getShopListMsgByID(8), nullptr);
}

TEST_F(Shop, RemainingAndPriceBySellType) {
    // Stock: row 2 bought 3 of sellNum2 3; row 11 has no record (sellNum2 10).
    g_ShopMsg->setShopTbMsgAll(Value::object({{2, Value::object({{"id", 2}, {"buyNums", 3}})}}));
    EXPECT_EQ(g_ShopMsg->isHaveNums(2), 0);
    EXPECT_EQ(g_ShopMsg->isHaveNums(11), 10);
    g_ShopMsg->setShopTbMsg(Value::object({{"id", 11}, {"buyNums", 12}}));
    EXPECT_EQ(g_ShopMsg->isHaveNums(11), 0) << "never negative";

    // Row 3, the bag expansion: sellNum 20 against bagBuyBum; price 100 + bought x BagBuyZs.
    struct Bag {
        int64_t bought;
        double left, price;
    } bags[] = {{0, 20, 100}, {1, 19, 150}, {20, 0, 1100}, {23, 0, 1250}};
    for (const auto& b : bags) {
        setOther(otherDBMsgID.bagBuyBum, Value(b.bought));
        EXPECT_EQ(g_ShopMsg->isHaveNums(3), b.left) << b.bought;
        EXPECT_EQ(g_ShopMsg->price(3), b.price) << b.bought;
    }

    // Row 10 sells recipe 20001: one until the recipe is held.
    EXPECT_EQ(g_ShopMsg->isHaveNums(10), 1);
    g_liandanMsg->setLianDanMsg(Value(20001), Value::object({{"id", 20001}}));
    EXPECT_EQ(g_ShopMsg->isHaveNums(10), 0);

    // Discounts: VIP 9 (value1 9 of VIPLev_D row 9) and Tuesday's 30 add; row 3 and the
    // recipe keep their own prices.
    setOther(otherDBMsgID.bagBuyBum, Value(0));
    struct Price {
        double time, points;
        double row1, row11, row3, row10;
    } prices[] = {
        {kNow, 0, 50, 71, 100, 300},
        {kNow, 25000, 50 * (1 - 0.09), 71 * (1 - 0.09), 100, 300},
        {kTuesday, 0, 50 * (1 - 0.3), 71 * (1 - 0.3), 100, 300},
        {kTuesday, 25000, 50 * (1 - 0.09 - 0.3), 71 * (1 - 0.09 - 0.3), 100, 300},
        {kTuesday, 24999, 50 * (1 - 0.3), 71 * (1 - 0.3), 100, 300},  // VIP 8
    };
    for (const auto& p : prices) {
        g_setCursvTime(p.time);
        setVipPoints(p.points);
        EXPECT_EQ(g_ShopMsg->price(1), p.row1) << p.time << " " << p.points;
        EXPECT_EQ(g_ShopMsg->price(11), p.row11) << p.time << " " << p.points;
        EXPECT_EQ(g_ShopMsg->price(3), p.row3);
        EXPECT_EQ(g_ShopMsg->price(10), p.row10);
    }
    EXPECT_EQ(shopPriceText(50 * (1 - 0.09 - 0.3)), "30.5");
    EXPECT_EQ(shopPriceText(71 * (1 - 0.3)), "49.7");
    EXPECT_EQ(shopPriceText(70), "70");
}

TEST_F(Shop, OpenedFromTheHubFetchesThenBuysAndRefusesSoldOut) {
    auto shop = open<b_shop>("b_shop");
    ASSERT_TRUE(shop && shop->rootLayout);
    auto root = shop->rootLayout;
    ASSERT_TRUE(waitSent("request_getShopMsg", 1));
    EXPECT_EQ(sent("request_getShopMsg")[0].get("nType").asInt(-1), 0);
    ASSERT_TRUE(pump([&] { return rowOf(root, "shopList", 1) != nullptr; }));
    // The stock answer: row 2 (position 2) is sold out, row 12 (position 7) is locked at 15...
    auto row2 = rowOf(root, "shopList", 2);
    EXPECT_EQ(pageOf(row2, "c1"), 1);
    auto first = rowOf(root, "shopList", 1);
    EXPECT_EQ(pageOf(first, "c1"), 0);
    EXPECT_EQ(text(first, "textBuyNums"), "今日可购5次");
    EXPECT_EQ(text(first, "item/textNum"), "x3000");
    EXPECT_EQ(text(first, "itemRes"), "50");
    EXPECT_EQ(text(rowOf(root, "shopList", 3), "textBuyNums"), "限购20个");

    // Sold out: the tip in colour 1 and no request.
    tips.clear();
    ASSERT_TRUE(tap(row2, "btn"));
    EXPECT_TRUE(tipped("今日该物品已售罄"));
    EXPECT_EQ(tips.back().colour, 1);
    run(0.2);
    EXPECT_EQ(sent("request_getShopMsg").size(), 1u);

    // The bag expansion at position 3: the sample server answers with one bought.
    ASSERT_TRUE(tap(rowOf(root, "shopList", 3), "btn"));
    ASSERT_TRUE(waitSent("request_getShopMsg", 2));
    EXPECT_EQ(sent("request_getShopMsg")[1].get("id").asInt(), 3);
    EXPECT_EQ(shop->curBuyIndex, 3);
    ASSERT_TRUE(pump([&] { return text(rowOf(root, "shopList", 3), "textBuyNums") == "限购19个"; }));
    EXPECT_EQ(text(rowOf(root, "shopList", 3), "itemRes"), "150");

    // The detail panel of a locked row (row 12, position 7, openLev 15 at level 20: open; at
    // level 12 it is locked and says so).
    setLevel(12);
    shop->setListItem(7);
    shop->touchItem(7);
    auto dec = std::dynamic_pointer_cast<pf::ui::Component>(root->getChild("decPanle"));
    EXPECT_EQ(pageOf(root, "c1"), 1);
    EXPECT_EQ(text(dec, "title"), "改名卡");
    EXPECT_EQ(text(dec, "textType"), "15级后可购买");
    EXPECT_EQ(text(dec, "textNum"), "数量：1");
}

}  // namespace
