// The VIP panel, the card windows, the activity and red-packet windows and the seven-day
// and level rewards: their states from the server's counters and values, and one claim of
// each against the sample server with its answer applied.
#include "ShopEnv.h"

#include "app/gData/tbMsg/heroMsg.h"

#include "app/views/b_7DatePanle.h"
#include "app/views/b_frestCzPanle.h"
#include "app/views/b_vipPanle.h"
#include "app/views/b_yuekaPanle.h"
#include "app/views/b_zsPanle.h"
#include "public/define/define.h"

namespace {

class Rewards : public ShopEnv {};

// vipLevelOf gives the level reached and the points at which the next one begins: 9 points are
// level 0 with 10 ahead, and exactly 10 points are already level 1 with 50 ahead. At the top level
// there is no next one, so the threshold stays at 49000 even for 1e9 points.
TEST_F(Rewards, VipLevelIsOneReadingAtTheBoundary) {
    // VIPLev_D getMathExp: 10, 50, 150, 400, 1000, 2000, 4000, 9000, 16000, 25000, 36000, 49000.
    struct Case {
        double points;
        int64_t level;
        double threshold;
    } cases[] = {{0, 0, 10}, {9, 0, 10}, {10, 1, 50}, {49, 1, 50}, {50, 2, 150},
                 {24999, 8, 25000}, {25000, 9, 36000}, {49000, 11, 49000}, {1e9, 11, 49000}};
    for (const auto& c : cases) {
        const VipLevel v = vipLevelOf(c.points);
        EXPECT_EQ(v.level, c.level) << c.points;
        EXPECT_EQ(v.threshold, c.threshold) << c.points;
        // The level is read in three ways that must agree: vipLevelOf and mathRoleVIPlev take the
        // points as an argument, while getResOfVipLev works from the stored account, which is why
        // setVipPoints comes before it.
        EXPECT_EQ(g_viplevMsg->mathRoleVIPlev(c.points), c.level) << c.points;
        setVipPoints(c.points);
        EXPECT_EQ(g_baseMsg->getResOfVipLev().level, c.level) << c.points;
    }
    // Privilege 2 (the extra sweeps) at VIP 4: rows 2 and 4 carry nTypeID 2 with value1 2 and 4.
    setVipPoints(400);
    // The values of the rows reached add up instead of the highest one winning, so 400 points give
    // 2 + 4 = 6. At 50 points only row 2 is reached, and a sum kept from the higher level would
    // still read 6.
    EXPECT_EQ(g_viplevMsg->getVipValue(2), 6);
    setVipPoints(50);
    EXPECT_EQ(g_viplevMsg->getVipValue(2), 2) << "a new level sums again";
}

// The privilege list has one text per privilege, the one of the highest row reached: level 4 lists
// 4 extra sweeps, while getVipValue(2) sums to 6 at the same level.
TEST_F(Rewards, VipPanelPagesAndClaim) {
    // The sample account: 20 points, VIP 1.
    EXPECT_EQ(vipPrivileges(4), (std::vector<std::pair<int64_t, std::string>>{
                                    {1, "背包格子+5"}, {2, "每日额外扫荡4次"}, {3, "炼丹速度+10%"}}));
    auto vip = open<b_vipPanle>("b_vipPanle");
    ASSERT_TRUE(vip && vip->rootLayout);
    auto root = vip->rootLayout;
    EXPECT_EQ(text(root, "textVipLev"), "1");
    EXPECT_EQ(vip->maxNum, 11);
    run(0.5);
    auto page1 = rowOf(root, "vipList", 1);
    ASSERT_TRUE(page1);
    // Controller c2 of a VIP page holds the reward's state: 0 can be claimed, 1 is a level not yet
    // reached, 2 is claimed. The account at VIP 1 therefore starts with page 1 at 0 and page 2 at
    // 1, and the claim's answer moves page 1 to 2.
    EXPECT_EQ(pageOf(page1, "c2"), 0);
    EXPECT_EQ(pageOf(page1, "c1"), 0);
    EXPECT_EQ(text(page1, "vipRewardDec"), "元宝x50，强化石x5");
    ASSERT_TRUE(tap(page1, "btnvipReward"));
    ASSERT_TRUE(waitSent("request_msgString", 1));
    EXPECT_EQ(sent("request_msgString")[0].get("nType").asInt(), 203);
    EXPECT_EQ(sent("request_msgString")[0].get("value1").asInt(), 1);
    ASSERT_TRUE(pump([&] { return tipped("领取成功"); }));
    EXPECT_EQ(pageOf(rowOf(root, "vipList", 1), "c2"), 2);
    if (auto page2 = rowOf(root, "vipList", 2)) {
        EXPECT_EQ(pageOf(page2, "c2"), 1);
        EXPECT_EQ(pageOf(page2, "c1"), 1);
    }
}

TEST_F(Rewards, MonthCards) {
    using namespace std::string_literals;
    // The second card: no time, or a time on today's date, gives 0 days.
    struct Case {
        // Days are counted by calendar date, not in full 24 hours: the last case is 2 days and 22
        // hours ago and still gives 3. Both this case and the one an hour ago need kNow to lie
        // between 01:00 and 22:00 local time, or they would fall on another date.
        double bought;
        int64_t days;
    } cases[] = {{0, 0}, {kNow - 3600, 0}, {kNow - 86400, 1}, {kNow - 3 * 86400 + 7200, 3}};
    for (const auto& c : cases) {
        setOther(otherDBMsgID.yuekaBuyTime68, Value(c.bought));
        EXPECT_EQ(secondCardDays(), c.days) << c.bought;
    }
    // The loop leaves its last purchase time stored, so it is cleared before the window opens and
    // reads it.
    setOther(otherDBMsgID.yuekaBuyTime68, Value(0));

    auto card = open<b_yuekaPanle>("b_yuekaPanle");
    ASSERT_TRUE(card && card->rootLayout);
    auto root = card->rootLayout;
    // Controller c1 follows the month card: 0 without a card, 1 when today's claim is open, 2 once
    // the answer to the claim has arrived.
    EXPECT_EQ(pageOf(root, "c1"), 0);
    EXPECT_EQ(pageOf(root, "c4"), 0);
    // Without a month card both settings refuse and send nothing.
    ASSERT_TRUE(tap(root, "checkBtn"));
    EXPECT_TRUE(tipped("需要开启月卡"));
    // The edit comes first because sendFenjie sends nothing without one. With an edit made, the
    // silence can only come from the card not being held.
    card->touchFenjie(1);
    card->sendFenjie();
    // A request that must not come cannot be waited for, so the loop runs for a moment before the
    // list is checked to be empty.
    run(0.2);
    EXPECT_TRUE(sent("request_msgString").empty());

    // Held, claimed yesterday: after local midnight the claim is offered again.
    setOther(otherDBMsgID.yuekaNum, Value(20));
    setOther(otherDBMsgID.yuekaGetTimes, Value(kNow - 86400));
    // The values were written after the window opened, so setBtn is called by hand to draw them.
    card->setBtn();
    EXPECT_EQ(pageOf(root, "c1"), 1);
    EXPECT_EQ(text(root, "textDayNums"), "还剩20天");
    ASSERT_TRUE(tap(root, "btnget"));
    ASSERT_TRUE(pump([&] { return pageOf(root, "c1") == 2; })) << "the claim's answer";
    EXPECT_EQ(sent("request_msgString")[0].get("nType").asInt(), 209);

    // Quick settlement: the answer stores 1, which the dungeon engine reads.
    ASSERT_TRUE(tap(root, "checkBtn"));
    EXPECT_TRUE(tipped("开启快速结算"));
    ASSERT_TRUE(pump([&] { return g_baseMsg->getOther(Value(otherDBMsgID.yuekaFinishBat)).asInt(0) == 1; }));
    EXPECT_EQ(sent("request_msgString")[1].get("value1").asInt(), 1);
    EXPECT_GT(g_baseConTrol->getYuekaStatu().second, 0);

    // Decomposition: nothing sent without an edit; one edit sends the seven values.
    card->setFenjiePanle();
    // The claim and the settlement switch have already used this message, so the count is taken
    // here and the next request is found at index before.
    const size_t before = sent("request_msgString").size();
    card->sendFenjie();
    run(0.2);
    EXPECT_EQ(sent("request_msgString").size(), before);
    // Six edits still go out as one request. Turning the six on singly leaves item0 at 0, and the
    // seventh value sent is 0 as well.
    for (int k = 1; k <= 6; ++k) card->touchFenjie(k);
    EXPECT_EQ(text(root, "fenjiePanle/item0"), "0") << "all six on one by one";
    card->sendFenjie();
    ASSERT_TRUE(waitSent("request_msgString", before + 1));
    const Value list = sent("request_msgString")[before].get("valueList");
    EXPECT_EQ(list.len(), 7u);
    EXPECT_EQ(list.get(Value(6)).asInt(), 1);
    // The default of -1 tells a seventh value sent as 0 from one that is absent.
    EXPECT_EQ(list.get(Value(7)).asInt(-1), 0);
    // Sending clears the edit flag, so a further sendFenjie without a new edit stays silent.
    EXPECT_FALSE(card->isChange);
}

TEST_F(Rewards, LifetimeCards) {
    // The sample: card 2 held (Achivement_zskOpen at 2), card 1 not.
    auto zsk = open<b_zskPanle>("b_zskPanle");
    ASSERT_TRUE(zsk && zsk->rootLayout);
    auto root = zsk->rootLayout;
    auto c1 = std::dynamic_pointer_cast<pf::ui::Component>(root->getChild("panle1"));
    auto c2 = std::dynamic_pointer_cast<pf::ui::Component>(root->getChild("panle2"));
    // Holding a card and claiming from it are separate states: c3 is 1 for a held card, and c2
    // goes from 0 to 1 when the btnGet claim is answered.
    EXPECT_EQ(pageOf(c1, "c3"), 0);
    EXPECT_EQ(pageOf(c2, "c3"), 1);
    EXPECT_EQ(pageOf(c2, "c2"), 0);
    EXPECT_EQ(pageOf(c2, "c1"), 1);
    EXPECT_EQ(text(c2, "title"), "太初金卡");
    auto open2 = std::dynamic_pointer_cast<pf::ui::Component>(root->getChild("item2"));
    EXPECT_EQ(pageOf(open2, "c1"), 1);
    EXPECT_EQ(text(open2, "vipCZTitle"), "开启【太初金卡】");
    ASSERT_TRUE(tap(c2, "btnGet"));
    ASSERT_TRUE(pump([&] { return pageOf(c2, "c2") == 1; }));
    EXPECT_EQ(sent("request_msgString")[0].get("value1").asInt(), 402);
    // The opening reward in item2 is claimed apart from btnGet: its own c1 goes from 1 to 2.
    ASSERT_TRUE(tap(open2, "vipCZBtn"));
    ASSERT_TRUE(pump([&] { return pageOf(open2, "c1") == 2; }));
}

TEST_F(Rewards, ActivityStagesAndRedPackets) {
    EXPECT_EQ(activityTypes(), (std::vector<int64_t>{4, 3, 2, 1})) << "type 13 is not listed";
    struct Case {
        int64_t claimed, key;
    } cases[] = {{0, 2001}, {1, 2002}, {2, 2003}, {3, 2003}};
    // The key is type * 1000 plus the next stage, held at the last one: with type 2 and its three
    // stages, 1 claimed gives 2002, and 3 claimed stays at 2003 instead of moving to 2004.
    for (const auto& c : cases) {
        setCounter(achKey(g_TaskStatisticsType.Achivement_libaoHD, 2), c.claimed);
        EXPECT_EQ(activityStageKey(2), c.key) << c.claimed;
    }
    // Type 1 has six stages: past them the sixth stays.
    setCounter(achKey(g_TaskStatisticsType.Achivement_libaoHD, 1), 8);
    EXPECT_EQ(activityStageKey(1), 1006);
    // One stage claimed makes stage 2 the current one, which is the key 1002 that the claim below
    // must send.
    setCounter(achKey(g_TaskStatisticsType.Achivement_libaoHD, 1), 1);

    auto act = open<b_frestCzPanle>("b_frestCzPanle");
    ASSERT_TRUE(act && act->rootLayout);
    // Rows do not follow the order of activityTypes: that list begins with type 4, but row 1 shows
    // type 1, as the key it sends proves.
    auto type1 = rowOf(act->rootLayout, "list", 1);
    ASSERT_TRUE(type1);
    EXPECT_EQ(pageOf(type1, "c1"), 0) << "stage 2 of type 1 is finished (sample)";
    EXPECT_EQ(text(type1, "textDec"), "奖励：钻石x100");
    ASSERT_TRUE(tap(type1, "btn"));
    ASSERT_TRUE(waitSent("request_msgString", 1));
    EXPECT_EQ(sent("request_msgString")[0].get("value1").asInt(), 1002);
    // After the claim the same row moves on to stage 3, so its reward text changes. The row is
    // looked up afresh on each pass.
    ASSERT_TRUE(pump([&] { return text(rowOf(act->rootLayout, "list", 1), "textDec") == "奖励：钻石x150"; }));
    // A stage not finished leads to its window.
    auto type3 = rowOf(act->rootLayout, "list", 3);
    ASSERT_TRUE(tap(type3, "btn"));
    EXPECT_TRUE(g_WndMgr->getWnd("b_shop"));
    g_WndMgr->closeWnd("b_shop");
    act->close();

    // Red packets: exactly value2 activated heroes make a packet ready; hero 90000001
    // counts without a status.
    g_heroMsg->setAllHeroInfoTbMsg(Value::object({
        {90000001, Value::object({{"id", 90000001}})},
        {90000002, Value::object({{"id", 90000002}, {"status", 0}})},
        {90000003, Value::object({{"id", 90000003}, {"status", 1}})},
        {90000004, Value::object({{"id", 90000004}, {"status", -1}})},
        {90000005, Value::object({{"id", 90000005}})},
    }));
    // Heroes 90000001 (no status), 90000002 (status 0) and 90000003 (status 1) count. A status of
    // -1 does not, and neither does a missing status on 90000005, since that exception holds for
    // 90000001 alone.
    EXPECT_EQ(activatedHeroes(), 3);
    auto hb = open<b_frestHBPanle>("b_frestHBPanle");
    ASSERT_TRUE(hb && hb->rootLayout);
    auto root = hb->rootLayout;
    // Page 2 is an opened packet, 1 one that is ready, 0 one still short of heroes. Packet 2 needs
    // 3 and has exactly 3; packet 3 needs 5.
    EXPECT_EQ(pageOf(rowOf(root, "list", 1), "c1"), 2) << "opened (sample)";
    EXPECT_EQ(pageOf(rowOf(root, "list", 2), "c1"), 1) << "3 of 3";
    EXPECT_EQ(pageOf(rowOf(root, "list", 3), "c1"), 0);
    tips.clear();
    ASSERT_TRUE(tap(rowOf(root, "list", 3), "btn"));
    EXPECT_TRUE(tipped("需要激活5名英雄"));
    ASSERT_TRUE(tap(rowOf(root, "list", 1), "btn"));
    EXPECT_TRUE(tipped("红包已开启D"));
    // A refused opening leaves the packet ready.
    endpoint->loadScenario(R"({"rules": [{"message": "request_msgString", "nType": 1000,
        "error": {"status": -1, "szerror": "红包已被领取"}}]})");
    ASSERT_TRUE(tap(rowOf(root, "list", 2), "btn"));
    // Waiting for the refusal's tip proves the answer has been handled, so page 1 below is the
    // state after the refusal and not just before any answer.
    ASSERT_TRUE(pump([&] { return tipped("红包已被领取"); }));
    EXPECT_EQ(pageOf(rowOf(root, "list", 2), "c1"), 1);
    // The success answer opens it.
    sampleScenarioAgain();
    ASSERT_TRUE(tap(rowOf(root, "list", 2), "btn"));
    ASSERT_TRUE(pump([&] { return pageOf(rowOf(root, "list", 2), "c1") == 2; }));
}

TEST_F(Rewards, SevenDaysAndLevelRows) {
    // Three login days (sample), day 1 claimed.
    const int pages[] = {1, 0, 0, 2, 2, 2, 2};
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(sevenDayPage(d), pages[d - 1]) << d;
    auto days = open<b_7DatePanle>("b_7DatePanle");
    ASSERT_TRUE(days && days->rootLayout);
    auto card2 = std::dynamic_pointer_cast<pf::ui::Component>(days->rootLayout->getChildByPath("list/item2"));
    EXPECT_EQ(text(card2, "title"), "第二天");
    EXPECT_EQ(pageOf(days->rootLayout, "c1"), 2);
    ASSERT_TRUE(tap(card2, "btn"));
    ASSERT_TRUE(pump([&] { return pageOf(card2, "c1") == 1; })) << "the 7DayLogin confirmation";
    EXPECT_EQ(sent("request_msgString")[0].get("value1").asInt(), 2);
    days->close();

    // Level rows at level 20 (rows every 5 levels): row 4 (level 20) is open, row 5 locked.
    struct Case {
        int64_t key, free, fund, fundOwned;
        // c1 is the free column and c2 the fund column, each 0 claimable, 1 claimed, 2 locked. c3
        // and c4 are 1 exactly when c1 and c2 are 0, so they mark what can be claimed now.
        int c1, c2, c3, c4;
    } cases[] = {
        {4, 0, 0, 0, 0, 2, 1, 0},  // open, no fund: second column locked
        {4, 0, 0, 1, 0, 0, 1, 1},  // fund owned: both claimable
        {4, 1, 0, 1, 1, 0, 0, 1},  // free claimed, second still claimable
        {4, 0, 1, 1, 0, 1, 1, 0},
        {5, 0, 0, 1, 2, 2, 0, 0},  // level 25 > 20: locked
    };
    for (const auto& c : cases) {
        // levRowPages reads the stored counters and the fund value, so every case writes all three
        // and nothing carries over from the case before.
        setCounter(achKey(g_TaskStatisticsType.Achivement_levRewad, c.key), c.free);
        setCounter(achKey(g_TaskStatisticsType.Achivement_levZSRewad, c.key), c.fund);
        setOther(otherDBMsgID.BuyLevReward, Value(c.fundOwned));
        const LevRowPages p = levRowPages(c.key);
        EXPECT_EQ((std::vector<int>{p.c1, p.c2, p.c3, p.c4}), (std::vector<int>{c.c1, c.c2, c.c3, c.c4}))
            << c.key << " " << c.free << c.fund << c.fundOwned;
    }
    // The last case leaves the fund owned; it is cleared so that the window opens without it.
    setOther(otherDBMsgID.BuyLevReward, Value(0));
    auto lev = open<b_levPanle>("b_levPanle");
    ASSERT_TRUE(lev && lev->rootLayout);
    EXPECT_EQ(pageOf(lev->rootLayout, "c1"), 0);
    auto row1 = rowOf(lev->rootLayout, "levWarldList", 1);
    ASSERT_TRUE(row1);
    EXPECT_EQ(pageOf(row1, "c1"), 0);
    ASSERT_TRUE(tap(row1, "touch1"));
    ASSERT_TRUE(pump([&] { return pageOf(rowOf(lev->rootLayout, "levWarldList", 1), "c1") == 1; }));
    // Level rewards are claimed through request_getShopMsg with the row as id, unlike the rewards
    // above, which use request_msgString.
    const Value claim = sent("request_getShopMsg")[0];
    EXPECT_EQ(claim.get("nType").asInt(), 100);
    EXPECT_EQ(claim.get("id").asInt(), 1);
    EXPECT_EQ(claim.get("value").asInt(), 1);
}

TEST_F(Rewards, OfferPanels) {
    struct Case {
        int64_t counter, row;
    } cases[] = {{0, 911}, {2, 913}, {5, 916}, {6, 916}, {9, 916}};
    for (const auto& c : cases) {
        setCounter(achKey(g_TaskStatisticsType.Achivement_libao, 2), c.counter);
        // Series 2 starts at row 911 and adds the counter up to its sixth stage: 2 gives 913, 5
        // gives 916, and anything higher stays at 916.
        EXPECT_EQ(materialPackRow(2), c.row) << c.counter;
    }
    // Series 1 stands at stage 2 (sample): row 903, whose text is empty, so the panel keeps
    // what it showed; series 2 at counter 9 shows its sixth stage.
    auto cl = open<b_clLibaoPanle>("b_clLibaoPanle");
    ASSERT_TRUE(cl && cl->rootLayout);
    EXPECT_EQ(cl->key, 903);
    EXPECT_EQ(text(cl->rootLayout, "title"), "强化材料礼包3阶");
    // This relies on the counter of 9 left by the last case above, which is what selects row 916.
    cl->setList(2);
    EXPECT_EQ(cl->key, 916);
    EXPECT_EQ(text(cl->rootLayout, "n303D"), "宠物材料礼包，第6阶");
    EXPECT_EQ(pageOf(cl->rootLayout, "c2"), 1);
    cl->setList(1);
    // Series 1 is selected again, but its empty text does not overwrite the label, so the text of
    // series 2 remains.
    EXPECT_EQ(text(cl->rootLayout, "n303D"), "宠物材料礼包，第6阶");
    auto entry = rowOf(cl->rootLayout, "list", 1);
    ASSERT_TRUE(entry);
    EXPECT_EQ(text(entry, "text"), "强化石 x30");
    ASSERT_TRUE(pf::ui::click(entry));
    EXPECT_EQ(pageOf(cl->rootLayout, "c3"), 1);
    cl->close();

    auto flk = open<b_flkPanle>("b_flkPanle");
    ASSERT_TRUE(flk && flk->rootLayout);
    EXPECT_EQ(pageOf(std::dynamic_pointer_cast<pf::ui::Component>(flk->rootLayout->getChild("npanle1")), "c1"), 1);
    EXPECT_EQ(pageOf(std::dynamic_pointer_cast<pf::ui::Component>(flk->rootLayout->getChild("npanle2")), "c1"), 0);
    flk->close();

    auto xs = open<b_xinshuoCzPanle>("b_xinshuoCzPanle");
    ASSERT_TRUE(xs && xs->rootLayout);
    EXPECT_EQ(pageOf(xs->rootLayout, "c1"), 0);
    EXPECT_EQ(text(xs->rootLayout, "list1/item2/title"), "新手护甲");
    EXPECT_EQ(text(xs->rootLayout, "list2/item1/title"), "钻石");
    setOther(otherDBMsgID.newPlayerLibao, Value(1));
    // The value is written straight to the store while the window is open, so setBtn is needed to
    // turn the page.
    xs->setBtn();
    EXPECT_EQ(pageOf(xs->rootLayout, "c1"), 1);
    xs->close();

    auto zs = open<b_zsPanle>("b_zsPanle");
    ASSERT_TRUE(zs && zs->rootLayout);
    EXPECT_EQ(text(zs->rootLayout, "list/item2/titleD"), "300元宝 + 额外30元宝");
}

}  // namespace
