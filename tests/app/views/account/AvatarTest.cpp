// The portrait collection: ownership, defaults, list order, and the window fetching, buying
// and equipping through the sample server.
#include "AccountEnv.h"

#include "app/gData/tbMsg/heroMsg.h"
#include "app/views/b_headSence.h"
#include "public/define/define.h"

namespace {

// Checks portrait ownership twice: first through the free functions on the data held after the
// login, then through the window and the sample server's answers. The first two tests change
// counts with setheadMsg and read the result back at once, with no window open. The window test is
// one chain of fetch, buy and equip, where each step starts from the state the previous answer
// left. Requests are therefore read by position: the first fetches, the second buys and the third
// equips.
class Avatar : public AccountEnv {};

TEST_F(Avatar, OwnershipDefaultsAndOrder) {
    // The sample login's ownership: 1001 x1, 1002 x1, 3001 x5.
    EXPECT_EQ(headProgress(1001), (std::pair<int64_t, int64_t>{1, 1})) << "num 0 shows 1 of 1";
    // One piece of the three needed, so 1002 is not owned yet; its state page below is 3, for
    // sale.
    EXPECT_EQ(headProgress(1002), (std::pair<int64_t, int64_t>{1, 3}));
    EXPECT_TRUE(headOwned(2001));
    EXPECT_TRUE(headOwned(3001));
    EXPECT_FALSE(headOwned(1003));
    g_headMsg->setheadMsg(Value::object({{"id", 3001}, {"value", 9}}));
    EXPECT_TRUE(headOwned(3001)) << "more than num";
    EXPECT_EQ(headEquipped(1), 1001);
    EXPECT_EQ(headEquipped(2), 2004);
    EXPECT_EQ(headEquipped(3), 0);
    // Equal orderD by id; 1004 (orderD 0) unlisted.
    EXPECT_EQ(headListOf(1), (std::vector<int64_t>{1001, 1002, 1003}));
    // The list follows orderD before the id, which is why 2004 stands ahead of 2001.
    EXPECT_EQ(headListOf(2), (std::vector<int64_t>{2004, 2001}));
    EXPECT_EQ(headListOf(3), (std::vector<int64_t>{3001}));
    struct Case {
        int64_t id;
        int page;
    } cases[] = {{1001, 2}, {1002, 3}, {1003, 1}, {2004, 2}, {2001, 0}, {3001, 0}};
    // Page 2 is the entry in use, 0 owned but not in use, 3 for sale, and 1 neither owned nor for
    // sale.
    for (const auto& c : cases) EXPECT_EQ(headStatePage(c.id), c.page) << c.id;
}

TEST_F(Avatar, AnUnlistedEntryStillCountsInTheHeroAttributes) {
    // 1004 (orderD 0, 2 pieces, attack +5) is in no list, but held whole it adds to heroes.
    EXPECT_EQ(headListOf(1), (std::vector<int64_t>{1001, 1002, 1003}));
    // The role data is reloaded before each reading, so that a changed piece count enters the sum;
    // key 4 is the attack.
    auto attack = [] {
        g_heroMsg->reloadRoleAll();
        g_heroMsg->getAttValue(kHero1, 4);
        return g_heroMsg->getAttValueAll(kHero1).get(4).asNumber(0);
    };
    // One piece of two gives nothing yet, so this reading is the baseline and the hero's own
    // attack drops out of the comparison.
    g_headMsg->setheadMsg(Value::object({{"id", 1004}, {"value", 1}}));
    const double without = attack();
    g_headMsg->setheadMsg(Value::object({{"id", 1004}, {"value", 2}}));
    EXPECT_DOUBLE_EQ(attack(), without + 5);
    EXPECT_EQ(headListOf(1), (std::vector<int64_t>{1001, 1002, 1003})) << "still unlisted";
}

TEST_F(Avatar, WindowFetchesBuysAndEquips) {
    auto wnd = open<b_headSence>("b_headSence");
    ASSERT_TRUE(wnd && wnd->rootLayout);
    auto root = wnd->rootLayout;
    ASSERT_TRUE(waitSent("request_headShop", 1));
    EXPECT_EQ(sent("request_headShop")[0].get("nType").asInt(), 1);
    // The answer arrives over later frames, so the rows can be read only once the root is visible
    // and row 1001 exists.
    ASSERT_TRUE(pump([&] { return root->visible() && rowOf(root, "headList", 1001) != nullptr; }));
    EXPECT_EQ(wnd->touchHeadCfgID, 1001);
    EXPECT_EQ(pageOf(root, "c1"), 2) << "the equipped avatar";
    EXPECT_EQ(text(rowOf(root, "headList", 1001), "textSP"), "1/1");
    EXPECT_EQ(pageOf(rowOf(root, "headList", 1001), "c1"), 1);
    EXPECT_EQ(pageOf(rowOf(root, "headList", 1002), "c3"), 1) << "for sale";
    EXPECT_EQ(text(root, "textName"), "初始头像");

    // The equipped avatar's button sends nothing.
    run(0.2);
    EXPECT_EQ(sent("request_headShop").size(), 1u);

    // 1002 is for sale: buy.
    ASSERT_TRUE(testsupport::tap(rowOf(root, "headList", 1002)));
    EXPECT_EQ(pageOf(root, "c1"), 3);
    EXPECT_EQ(text(root, "textRes"), "300");
    EXPECT_EQ(pageOf(rowOf(root, "headList", 1002), "c2"), 1);
    EXPECT_EQ(pageOf(rowOf(root, "headList", 1001), "c2"), 0);
    ASSERT_TRUE(tap(root, "btn"));
    ASSERT_TRUE(waitSent("request_headShop", 2));
    EXPECT_EQ(sent("request_headShop")[1].get("nType").asInt(), 2);
    EXPECT_EQ(sent("request_headShop")[1].get("id").asInt(), 1002);
    // Buying does not equip: the page goes from 3 to 0, not to 2.
    ASSERT_TRUE(pump([&] { return pageOf(root, "c1") == 0; })) << "owned after the answer";
    EXPECT_TRUE(tipped("获得剑士"));

    // Frames: 2001 is owned; equipping it makes it the one in use.
    ASSERT_TRUE(tap(root, "btn2"));
    EXPECT_EQ(pageOf(root, "c2"), 1);
    run(0.1);
    ASSERT_TRUE(testsupport::tap(rowOf(root, "kuangList", 2001)));
    EXPECT_EQ(pageOf(root, "c1"), 0);
    ASSERT_TRUE(tap(root, "btn"));
    ASSERT_TRUE(waitSent("request_headShop", 3));
    EXPECT_EQ(sent("request_headShop")[2].get("nType").asInt(), 3);
    ASSERT_TRUE(pump([&] { return pageOf(root, "c1") == 2; }));
    EXPECT_EQ(headEquipped(2), 2001);
    EXPECT_TRUE(tipped("更换完成"));
    // A row's c1 numbers its pages differently from the root's c1: in use is 1 here and 2 there,
    // owned is 2 here and 0 there.
    EXPECT_EQ(pageOf(rowOf(root, "kuangList", 2001), "c1"), 1);
    EXPECT_EQ(pageOf(rowOf(root, "kuangList", 2004), "c1"), 2) << "the old frame is owned";
}

}  // namespace
