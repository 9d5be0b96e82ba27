// The equipment strengthen popup: the iron cost, the level cap, the two panels, the result
// shown, the callback kept for a successful attempt, and the request reaching the server.
#include <array>

#include "LegacyHostEnv.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/views/panle/equQHItem.h"

namespace {

TEST(StrengthenRules, CostCapAndEffectValue) {
    // (level, iron per level, cost)
    const std::vector<std::array<double, 3>> costs = {{0, 1.5, 2}, {3, 1.5, 6}, {11, 1.5, 18}, {0, 2, 2}, {4, 0.1, 1}};
    for (const auto& [l, v, c] : costs) EXPECT_DOUBLE_EQ(equQHItem::cost(static_cast<int64_t>(l), v), c) << l << " " << v;
    EXPECT_EQ(equQHItem::maxLevel(0), 12);
    EXPECT_EQ(equQHItem::maxLevel(8), 12);
    EXPECT_EQ(equQHItem::maxLevel(7), 15);
    EXPECT_FALSE(equQHItem::mathEquSkillValue(0, 1, 1, 1, 0));
    EXPECT_FALSE(equQHItem::mathEquSkillValue(50001, 1, 1, 1, 0));
}

class StrengthenPopupTest : public LegacyHostEnv {
  protected:
    void SetUp() override {
        LegacyHostEnv::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(addShipped("a_mainSence"));
        ASSERT_EQ(pf::loadModule("app.views.panle.equQHItem"), pf::LoadResult::Loaded);
        countSentFromHere({"request_getGoodsMsg"});
    }
    void piece(int64_t id, int64_t cfg, int64_t qh, int64_t affix = 0) {
        stores->equ[id] = Value::object(
            {{"id", id}, {"cfgID", cfg}, {"qhLev", qh}, {"curLev", 10}, {"yanse", 2}, {"hecID", affix}});
    }
    void iron(int64_t n) { g_bagMsg->setGoodsTbMsg(Value::object({{"id", equQHItem::kIron}, {"number", n}})); }
    std::string at(const std::string& path) const {
        auto w = g_equQHItem->root() ? g_equQHItem->root()->getChildByPath(path) : nullptr;
        return w ? w->text() : "<none>";
    }
    bool shown(const std::string& path) const {
        auto w = g_equQHItem->root() ? g_equQHItem->root()->getChildByPath(path) : nullptr;
        return w && w->visible();
    }
};

TEST_F(StrengthenPopupTest, PanelsCostAndTheRequest) {
    piece(601, 62000002, 3);
    iron(5);
    equQHContorlRe(601, 0);
    ASSERT_TRUE(g_equQHItem->root());
    EXPECT_EQ(at("euqPanle1/qhLev"), "+3");
    EXPECT_EQ(at("euqPanle2/qhLev"), "+4");
    EXPECT_EQ(at("euqPanle1/euqName"), "玄武甲");
    EXPECT_EQ(at("resItem/textNum"), "6");
    EXPECT_EQ(at("resItem0/textNum"), "5");
    // Effect 40010 (outside 40004..40007): 5 + (10 x 1 + (3 - 1) x 2) x 2 = 33 into the plain text.
    EXPECT_EQ(g_equQHItem->root()->getChildByPath("euqPanle1")->asCom()->getController("c1")->selectedIndex(), 0);
    EXPECT_NE(at("euqPanle1/skillText").find("33"), std::string::npos) << at("euqPanle1/skillText");
    // Not enough iron: the tip and nothing sent; with enough, operation 12 and the piece.
    ASSERT_TRUE(testsupport::tapIn(g_equQHItem->root(), "btn"));
    EXPECT_TRUE(tipped("精铁不足"));
    iron(6);
    ASSERT_TRUE(testsupport::tapIn(g_equQHItem->root(), "btn"));
    ASSERT_TRUE(waitSent("request_getGoodsMsg", 1));
    EXPECT_EQ(sent("request_getGoodsMsg")[0].get("nType").asInt(), 12);
    EXPECT_EQ(sent("request_getGoodsMsg")[0].get("id").asInt(), 601);
    EXPECT_TRUE(g_equQHItem->root()->visible());  // the popup stays

    // A set effect (40004) goes to the set text with its icon.
    piece(602, 62000001, 0);
    equQHContorlRe(602, 0);
    EXPECT_EQ(g_equQHItem->root()->getChildByPath("euqPanle1")->asCom()->getController("c1")->selectedIndex(), 1);
    EXPECT_NE(at("euqPanle1/skillAttHurt"), "");
    ASSERT_TRUE(testsupport::tapIn(g_equQHItem->root(), "colseBtn"));
    EXPECT_FALSE(g_equQHItem->root());
}

TEST_F(StrengthenPopupTest, CapTwelveOrFifteenWithAffixSeven) {
    piece(603, 62000002, 12);
    equQHContorlRe(603, 0);
    EXPECT_EQ(at("euqPanle1/qhLev"), "+12");
    EXPECT_EQ(at("euqPanle2/qhLev"), "+12");
    EXPECT_FALSE(shown("resItem"));
    EXPECT_FALSE(shown("btn"));
    piece(603, 62000002, 12, 7);
    equQHContorlRe(603, 0);
    EXPECT_EQ(at("euqPanle2/qhLev"), "+13");
    EXPECT_TRUE(shown("btn"));
    piece(603, 62000002, 15, 7);
    equQHContorlRe(603, 0);
    EXPECT_EQ(at("euqPanle2/qhLev"), "+15");
    EXPECT_FALSE(shown("btn"));
}

TEST_F(StrengthenPopupTest, ResultsCallbackAndAccessoryRefusal) {
    piece(604, 62000002, 1);
    int runs = 0;
    g_equQHItem->openWnd(604, 0, [&](equQHItem&) { ++runs; });
    EXPECT_FALSE(g_equQHItem->root()->getTransition("t4")->playing());
    EXPECT_TRUE(g_equQHItem->root()->getTransition("t5")->playing());
    equQHContorlRe(604, 2);  // a failure: page 2, no success transition, no callback
    EXPECT_EQ(g_equQHItem->root()->getController("c3")->selectedIndex(), 2);
    EXPECT_FALSE(g_equQHItem->root()->getTransition("t4")->playing());
    EXPECT_EQ(runs, 0);
    equQHContorlRe(604, 1);  // the callback stays stored across opens without one
    EXPECT_TRUE(g_equQHItem->root()->getTransition("t4")->playing());
    EXPECT_EQ(runs, 1);
    g_equQHItem->closeWnd();
    equQHContorlRe(604, 1);  // closed: the callback is gone
    EXPECT_EQ(runs, 1);
    g_equQHItem->closeWnd();

    piece(605, 62000006, 0);  // an accessory
    equQHContorlRe(605, 0);
    EXPECT_TRUE(tipped("饰品部位装备无法强化"));
    EXPECT_FALSE(g_equQHItem->root());
}

}  // namespace
