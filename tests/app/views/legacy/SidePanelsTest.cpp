// The vault, dungeon choice, treasure, achievement and attribute description side panels
// in their hosts, each with one action answered by the sample server.
#include "PanelsEnv.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/views/wndPanle/Component1Baoku.h"
#include "app/views/wndPanle/ComponentBaozang.h"
#include "app/views/wndPanle/panleStores.h"

namespace {

// Capacity 1000 x level, upgrade cost 500 x level; the coins held are set by the test.
struct FakeVault : batVaultMath {
    double coins = 0;
    // Used when the caller passes no level, so a test must keep it in step with the level in the
    // server's list.
    int64_t level = 1;
    Value mathBatMaxRes(int64_t, std::optional<int64_t> l) const override {
        // Level 2 holds 2000, shown as "2k", and the next level 3000; the upgrade from level 2
        // costs 1000.
        return Value(1000.0 * static_cast<double>(l.value_or(level)));
    }
    Value mathBatMaxNeedCoin(int64_t, int64_t l) const override { return Value(500.0 * static_cast<double>(l)); }
    double baokuRes(int64_t) const override { return coins; }
};

class SidePanelsTest : public PanelsEnv {
  protected:
    // The vault store is a global, so it is dropped after each test and the next one starts
    // without it.
    void TearDown() override {
        g_batVaultMath.reset();
        PanelsEnv::TearDown();
    }
    // Delivers a treasure list as a server answer. Each pair is a status and a start time, and ids
    // count up from 1 in the order given. Status -1 means collected and 1 means doubled.
    void treasures(const std::vector<std::pair<int64_t, Value>>& statusAndStart) {
        Value list = Value::table();
        int64_t id = 0;
        for (const auto& [status, start] : statusAndStart) {
            ++id;
            Value rec = Value::object({{"id", id}, {"nameCfgID", id}, {"goodsID", 11000001}, {"number", 10 * id}});
            // Status 0 and a nil start are left out of the record, so the panel has to cope with
            // the missing fields.
            if (status != 0) rec.set("status", Value(status));
            if (!start.isNil()) rec.set("startTime", start);
            list.push(rec);
        }
        answer("response_getBaozangMsg", Value::object({{"status", 1}, {"nType", 0}, {"baozInfo", list}}));
    }
};

TEST_F(SidePanelsTest, VaultShowsItsLevelAndUpgradesThroughTheServer) {
    auto vault = std::make_unique<FakeVault>();
    vault->coins = 1500;
    // Ownership moves to the global, so this plain pointer is the test's way to change the fake
    // later. It is valid until TearDown resets the store.
    auto* fake = vault.get();
    g_batVaultMath = std::move(vault);
    setIntegerList(tbIntegerKEy.baokulev, {2});
    fake->level = 2;
    countSentFromHere({"request_geBatMsg"});
    auto p = show("B_FbBat", "Component1Baoku");
    ASSERT_NE(p, nullptr);
    // While the vault is open its host window stands on page 1 of c2; closing the panel puts it
    // back to 0.
    EXPECT_EQ(pageOf(host("B_FbBat"), "c2"), 1);
    EXPECT_EQ(textOf(p, "textLev"), "lv.2");
    EXPECT_EQ(textOf(p, "textMaxNUm"), "2k");
    EXPECT_EQ(textOf(p, "textCurNum"), "1.5k");
    EXPECT_EQ(textOf(p, "textnext"), "3k");
    EXPECT_EQ(textOf(p, "textRes"), "1k");
    // The bar shows a percentage: 1500 of 2000 is 75.
    EXPECT_DOUBLE_EQ(std::dynamic_pointer_cast<pf::ui::ProgressBar>(p->getChild("barExp"))->value(), 75);

    // Too few coins: the shortage tip, nothing sent.
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.coin), Value(999));
    // The upgrade costs 1000 at level 2, so 999 coins is one short.
    ASSERT_TRUE(testsupport::tapIn(p, "btn"));
    EXPECT_TRUE(tipped("金币不足"));
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.coin), Value(5000));
    ASSERT_TRUE(testsupport::tapIn(p, "btn"));
    // The server raises the level; its answer draws the panel again.
    setIntegerList(tbIntegerKEy.baokulev, {3});
    // Changed before the server's answer is handled, so that the redraw already sees level 3.
    fake->level = 3;
    ASSERT_TRUE(waitSent("request_geBatMsg", 1));
    // Exactly one request: the tap with too few coins sent none.
    EXPECT_EQ(sent("request_geBatMsg").size(), 1u);
    EXPECT_EQ(sent("request_geBatMsg")[0].get("nType").asInt(), 101);
    EXPECT_EQ(sent("request_geBatMsg")[0].get("id").asInt(), 1);  // no argument, no mapType
    // The tip comes with the server's answer, so the texts below are read only after it has
    // appeared.
    ASSERT_TRUE(pump([&] { return tipped("宝库等级+1"); }));
    EXPECT_EQ(textOf(p, "textLev"), "lv.3");
    EXPECT_EQ(textOf(p, "textnext"), "4k");
    g_panleMgr->closeWndPanle(true);
    EXPECT_EQ(pageOf(host("B_FbBat"), "c2"), 0);
}

TEST_F(SidePanelsTest, DungeonChoiceRefusesALockedMapAndSendsAnOpenOne) {
    countSentFromHere({"request_geBatMsg"});
    // The first map needs level 10, so level 5 shows it locked, with the condition in place of the
    // reward.
    setLevel(5);
    auto p = show("B_FbBat", "ComponentFb");
    ASSERT_NE(p, nullptr);
    auto row = rowOf(p, "fbList", 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(textOf(row, "title"), "迷雾森林(5层)");
    EXPECT_EQ(textOf(row, "textReWard"), "角色等级：10级后开启");
    EXPECT_EQ(pageOf(row), 1);
    ASSERT_TRUE(pf::ui::click(row->getChild("btnMain3")));
    EXPECT_TRUE(tipped("副本未开启"));
    // Gives a request sent by mistake time to be recorded; otherwise the empty list would prove
    // little.
    run(0.3);
    EXPECT_TRUE(sent("request_geBatMsg").empty());

    setLevel(20);
    // The rows are drawn on opening, so the panel is shown again for the new level and the row is
    // looked up anew.
    p = g_panleMgr->showWndPanle("ComponentFb");
    row = rowOf(p, "fbList", 1);
    EXPECT_EQ(textOf(row, "textReWard"), "");
    EXPECT_EQ(pageOf(row), 0);
    ASSERT_TRUE(testsupport::tapIn(row, "btnMain3"));
    EXPECT_FALSE(g_panleMgr->openPanel().has_value());  // the choice closes the panel
    ASSERT_TRUE(waitSent("request_geBatMsg", 1));
    EXPECT_EQ(sent("request_geBatMsg")[0].get("nType").asInt(), 3);
    EXPECT_EQ(sent("request_geBatMsg")[0].get("id").asInt(), 1);
    ASSERT_TRUE(pump([&] { return tipped("进入迷雾森林"); }));
}

TEST_F(SidePanelsTest, TreasureIndexRowsCountdownAndACollection) {
    countSentFromHere({"request_getBaozangMsg"});
    // 1 collected; 2 exploring for 100 of its 1800 s; 3 ahead.
    treasures({{-1, Value(kNow - 900)}, {0, Value(kNow - 100)}, {0, Value()}});
    // The current treasure is the first one not yet collected, here number 2.
    EXPECT_EQ(ComponentBaozang::currentIndex(), 2);
    auto p = show("MainScene", "ComponentBaozang");
    ASSERT_NE(p, nullptr);
    // Page 1 is a collected treasure, 0 the current one and 2 one still ahead.
    const std::vector<std::pair<int64_t, int>> pages = {{1, 1}, {2, 0}, {3, 2}};
    for (const auto& [i, want] : pages) EXPECT_EQ(pageOf(rowOf(p, "bzList", i)), want) << i;
    EXPECT_EQ(textOf(rowOf(p, "bzList", 2), "title"), "2.沉船残骸");
    auto dec = p->getChild("decPanle")->asCom();
    EXPECT_EQ(textOf(dec, "textName"), "2.沉船残骸");
    EXPECT_EQ(pageOf(dec), 0);
    // 1800 - 100 leaves 1700 s, which is 28 minutes 20 seconds.
    EXPECT_EQ(textOf(dec, "textTime"), "探索中...28分20秒");
    // The remaining time follows the server clock, which the test moves by one second; the run
    // only lets the panel's timer redraw it.
    g_setCursvTime(kNow + 1);
    run(1.05);
    EXPECT_EQ(textOf(dec, "textTime"), "探索中...28分19秒");
    // The bar counts the seconds explored, 100 + 1, not a percentage.
    EXPECT_DOUBLE_EQ(std::dynamic_pointer_cast<pf::ui::ProgressBar>(dec->getChild("bar1"))->value(), 101);
    // Not doubled yet: the doubling page; a doubled one refuses with a tip.
    EXPECT_EQ(pageOf(dec, "c3"), 1);

    ASSERT_TRUE(testsupport::tapIn(dec, "btnget"));
    ASSERT_TRUE(waitSent("request_getBaozangMsg", 1));
    // Collecting uses nType 2 with the treasure's id. The request goes out although 1699 s are
    // still left.
    EXPECT_EQ(sent("request_getBaozangMsg")[0].get("nType").asInt(), 2);
    EXPECT_EQ(sent("request_getBaozangMsg")[0].get("id").asInt(), 2);
}

TEST_F(SidePanelsTest, TreasureEdgeCases) {
    // Every treasure collected: the index past the end, every row collected, the empty page.
    treasures({{-1, Value(kNow)}, {-1, Value(kNow)}});
    auto p = show("MainScene", "ComponentBaozang");
    // With two records, both collected, the index is 3, one past the last, so code that uses it
    // must expect no record there.
    EXPECT_EQ(ComponentBaozang::currentIndex(), 3);
    EXPECT_EQ(pageOf(rowOf(p, "bzList", 1)), 1);
    EXPECT_EQ(pageOf(rowOf(p, "bzList", 2)), 1);
    EXPECT_EQ(pageOf(p), 1);
    // A doubled record without a start counts as explored and refuses a second doubling.
    treasures({{1, Value()}});
    p = g_panleMgr->showWndPanle("ComponentBaozang");
    auto dec = p->getChild("decPanle")->asCom();
    EXPECT_EQ(pageOf(p), 0);
    // Page 1 of the description means the exploration is over, which is how a missing start time
    // is read.
    EXPECT_EQ(pageOf(dec), 1);
    // Page 0 of c3 stands for a doubled treasure; one not yet doubled shows page 1.
    EXPECT_EQ(pageOf(dec, "c3"), 0);
    ASSERT_TRUE(testsupport::tapIn(dec, "btnShuang"));
    EXPECT_TRUE(tipped("已经是双倍"));
    // The doublings of the day used up: the used-up page.
    setCounter(g_TaskStatisticsType.Daily_baozangDoubleNum, tbGameConst.bzShuangNum);
    p = g_panleMgr->showWndPanle("ComponentBaozang");
    EXPECT_EQ(pageOf(p->getChild("decPanle"), "c2"), 1);
}

TEST_F(SidePanelsTest, TheCollectionAnswerReopensThePanel) {
    countSentFromHere({"request_getBaozangMsg"});
    treasures({{0, Value(kNow - 900)}, {0, Value()}});
    auto p = show("MainScene", "ComponentBaozang");
    ASSERT_TRUE(testsupport::tapIn(p->getChild("decPanle")->asCom(), "btnget"));
    // The tip marks the server's answer; before it the panel still stands on treasure 1.
    ASSERT_TRUE(pump([&] { return tipped("探索完毕"); }));
    auto panel = std::dynamic_pointer_cast<ComponentBaozang>(g_panleMgr->getPannelwd("ComponentBaozang"));
    ASSERT_NE(panel, nullptr);
    // The reopened panel has moved on to treasure 2, and row 1 now shows as collected in the same
    // view.
    EXPECT_EQ(panel->index(), 2);
    EXPECT_EQ(pageOf(rowOf(p, "bzList", 1)), 1);
}

TEST_F(SidePanelsTest, AchievementsSortedRewardsAndAClaim) {
    countSentFromHere({"request_getChengjiuMsg"});
    // A record's id and its cfgID differ on purpose, so that the sort order below shows which of
    // the two is used.
    auto rec = [](int64_t id, int64_t cfg, int64_t count, int64_t max) {
        return Value::object({{"id", id}, {"cfgID", cfg}, {"count", count}, {"maxCount", max}});
    };
    answer("response_getChengjiuMsg",
           Value::object({{"status", 1},
                          {"nType", 0},
                          {"chengjiuInfo", Value::array({rec(11, 1, 10, 10), rec(12, 3, 1, 1), rec(13, 2, 0, 3)})}}));
    auto p = show("MainScene", "ComponentCJpanle");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(textOf(p, "textTitle"), "成就第1章节：");
    EXPECT_EQ(textOf(p, "textReward2"), "2.【钻石】x50");
    EXPECT_EQ(textOf(p, "textReward4"), "4.【新手长剑】");  // equipment: no count
    EXPECT_EQ(pageOf(p), 1);  // one achievement still open
    auto list = std::dynamic_pointer_cast<pf::ui::List>(p->getChild("cjList"));
    ASSERT_EQ(list->numItems(), 3);
    EXPECT_EQ(textOf(rowOf(p, "cjList", 12), "title"), "通关第一张地图(当前：1)");
    // Complete at 1 of 1, so its row is on page 1; record 13 stands at 0 of 3 and stays on page 0.
    EXPECT_EQ(pageOf(rowOf(p, "cjList", 12)), 1);
    EXPECT_EQ(pageOf(rowOf(p, "cjList", 13)), 0);
    // Drawn in cfgID order, highest first.
    std::vector<int64_t> order;
    for (const auto& c : list->children()) order.push_back(c->data().asInt());
    // The cfgIDs of records 12, 13 and 11 are 3, 2 and 1. Sorting by record id would give 13, 12,
    // 11 instead.
    EXPECT_EQ(order, (std::vector<int64_t>{12, 13, 11}));

    // Every achievement complete: page 0, where the chapter reward is claimed.
    answer("response_getChengjiuMsg",
           Value::object({{"status", 1}, {"nType", 2}, {"chengjiuInfo", Value::array({rec(13, 2, 3, 3)})}}));
    // Record 13 now stands at 3 of 3, and opening the panel again draws it from the updated store.
    p = g_panleMgr->showWndPanle("ComponentCJpanle");
    EXPECT_EQ(pageOf(p), 0);
    ASSERT_TRUE(testsupport::tapIn(p, "btnMain3"));
    ASSERT_TRUE(waitSent("request_getChengjiuMsg", 1));
    // The chapter reward is claimed with nType 1; the tip appears once the server has answered.
    EXPECT_EQ(sent("request_getChengjiuMsg")[0].get("nType").asInt(), 1);
    ASSERT_TRUE(pump([&] { return tipped("领取奖励"); }));
}

TEST_F(SidePanelsTest, AttributeDescriptionShowsItsComponentWithTitle) {
    auto p = show("B_Role", "ComponentAttDec");
    ASSERT_NE(p, nullptr);
    // The panel is placed inside the host window's wndPanle1 child, not directly on the window.
    EXPECT_EQ(p->parent(), host("B_Role")->getChild("wndPanle1").get());
    EXPECT_EQ(textOf(p, "title"), "属性说明");
    EXPECT_EQ(textOf(p, "dec1"), "攻击：每点提高造成的伤害");
    ASSERT_TRUE(testsupport::tapIn(p, "closeBtn"));
    // The close button must also clear the manager's record of the open panel, not just hide the
    // view.
    EXPECT_FALSE(g_panleMgr->openPanel().has_value());
}

}  // namespace
