// The role growth panels, the equipment filter and the item details, hosted by the test
// host window, with the template role and its formulas from fakes: the filter's
// all-switch, the level-up rule against the dungeon progress, the refusals by level, and
// the detail that closes for an id without a record.
#include "LegacyHostEnv.h"
#include "RoleFake.h"
#include "app/gData/tbMsg/legacyPetSource.h"
#include "app/views/wndPanle/componentSaiXuan.h"
#include "app/views/wndPanle/roleGrowthPanles.h"
#include "platform/settings/Settings.h"
#include "support/Tap.h"

namespace {

struct FakeMath : legacyRoleMath {
    double mapLev = 7, coinPerLevel = 100;
    std::vector<std::pair<int64_t, int64_t>> requests;
    Cost mathLevUpNeedCoin(int64_t n) const override {
        // The cost is a text paired with its amount: 10 levels give "金币1000" and 1000. The cast
        // keeps decimals out of the text.
        return {"金币" + std::to_string(static_cast<int64_t>(n * coinPerLevel)), n * coinPerLevel};
    }
    // Returning the argument itself lets a test see which index a row asked for: addAtt3 reads
    // "+3".
    double mathMainAttAdd(int64_t i) const override { return static_cast<double>(i); }
    double mathJHNeedClNum() const override { return 5; }
    double mathZhuansNeedClNum() const override { return 8; }
    double getMapLev() const override { return mapLev; }
    double maxZhuanShengLev() const override { return 10; }
    void request_getRoleMsg(int64_t nType, int64_t value) override { requests.push_back({nType, value}); }
};

// math_ observes the fake that g_legacyRoleMath owns, and it dangles once TearDown resets that
// global.
class GrowthFilterPanelsTest : public LegacyHostEnv {
  protected:
    void SetUp() override {
        LegacyHostEnv::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(pf::loadModule("app.control.roleAttConTrol"), pf::LoadResult::Loaded);
        // The four growth panels share one package; the filter and the two details come from
        // others.
        for (const char* id : {"LvUpPanle", "jinhuaPanle", "zhuanshengPanle", "tuanfuPanle"}) host(id, "B_Role");
        host("componentSaiXuan", "b_bagSence");
        host("equDecItem", "d_node");
        host("goodsDecItem", "d_node");
        ASSERT_TRUE(addShipped("b_bagSence"));
        auto math = std::make_unique<FakeMath>();
        math_ = math.get();
        g_legacyRoleMath = std::move(math);
    }
    void TearDown() override {
        removeFakeRole();
        g_legacyRoleMath.reset();
        LegacyHostEnv::TearDown();
    }
    // Sets how many of one item the bag holds, which the material checks then read.
    void goods(int64_t id, int64_t n) { g_bagMsg->setGoodsTbMsg(Value::object({{"id", id}, {"number", n}})); }
    FakeMath* math_ = nullptr;
};

// The limit is 1.5 times the dungeon level and reaching it already refuses: 11 against 10.5 and 15
// against 15 fail, while 11 against 12 and 14 against 15 pass. Level 10 passes at dungeon level 1
// although 10 exceeds 1.5, because the rule starts above ten.
TEST(LevelUpRule, RefusedAboveTenAtOneAndAHalfTimesTheDungeonLevel) {
    // (role level, dungeon level, allowed)
    const std::vector<std::tuple<double, double, bool>> cases = {
        {10, 1, true}, {11, 7, false}, {11, 8, true}, {15, 10, false}, {14, 10, true}};
    for (const auto& [lev, map, ok] : cases) EXPECT_EQ(LvUpPanle::levelUpAllowed(lev, map), ok) << lev << " " << map;
}

TEST(AttributeData, OnlyNumbersBelowAThousandWrittenAsText) {
    EXPECT_EQ(attOfData(Value("5")), 5);
    EXPECT_EQ(attOfData(Value("999")), 999);
    // Value(5) is refused although 5 is in range, because it is a number and not text.
    for (const Value& v : {Value("1000"), Value(), Value(5), Value("a1"), Value("")})
        EXPECT_EQ(attOfData(v), std::nullopt) << v.toString();
}

TEST_F(GrowthFilterPanelsTest, FilterAllSwitchFollowsItsMembers) {
    auto panel = g_panleMgr->showWndPanle("componentSaiXuan");
    ASSERT_NE(panel, nullptr);
    bool changed = false;
    auto obj = std::static_pointer_cast<componentSaiXuan>(g_panleMgr->getPannelwd("componentSaiXuan"));
    // The callback writes to a local of this test; it receives the changed flag when the filter
    // closes.
    obj->setCallBack([&](bool c) { changed = c; });
    EXPECT_EQ(panel->x(), 51);
    for (int64_t n : {1, 7, 11, 17, 27}) EXPECT_EQ(G_saixuan.at(n), 1) << n;
    EXPECT_EQ(G_saixuan.count(10), 0u);  // an all-switch starts absent, counted as on

    // Items 11 to 16 are the members of switch 10. One member going off is enough to turn the
    // switch off, but it comes back only when all six are on.
    ASSERT_TRUE(testsupport::tapIn(panel, "item13"));  // a member off: the all-switch off
    EXPECT_EQ(text(panel, "item13"), "0");
    EXPECT_EQ(text(panel, "item10"), "0");
    EXPECT_EQ(componentSaiXuan::value(10), 0);
    ASSERT_TRUE(testsupport::tapIn(panel, "item14"));
    ASSERT_TRUE(testsupport::tapIn(panel, "item13"));  // 14 still off: the all-switch stays off
    EXPECT_EQ(text(panel, "item10"), "0");
    ASSERT_TRUE(testsupport::tapIn(panel, "item14"));  // all six on again
    EXPECT_EQ(text(panel, "item10"), "1");
    EXPECT_EQ(componentSaiXuan::value(10), 1);

    // Member 22 goes off first so that switch 20 is off too; the next tap then turns the switch on
    // and must bring 22 back with it.
    ASSERT_TRUE(testsupport::tapIn(panel, "item22"));
    ASSERT_TRUE(testsupport::tapIn(panel, "item20"));  // the all-switch on: every member on
    EXPECT_EQ(componentSaiXuan::value(20), 1);
    for (int64_t m = 21; m <= 26; ++m) {
        EXPECT_EQ(componentSaiXuan::value(m), 1) << m;
        EXPECT_EQ(text(panel, "item" + std::to_string(m)), "1") << m;
    }
    EXPECT_EQ(componentSaiXuan::value(1), 1);  // other groups untouched

    // The setting is given a known value first, so the 1 read after the tap can only come from
    // item100.
    pf::settings().setInt("sortEquYanse", 0);
    ASSERT_TRUE(testsupport::tapIn(panel, "item100"));
    EXPECT_EQ(pf::settings().getInt("sortEquYanse", 0), 1);
    ASSERT_TRUE(testsupport::tapIn(panel, "item101"));
    EXPECT_EQ(pf::settings().getInt("sortEquYanse", 0), 0);
    ASSERT_TRUE(testsupport::tapIn(panel, "closeBtn"));
    EXPECT_TRUE(changed);
}

TEST_F(GrowthFilterPanelsTest, FilterClosedUntouchedReportsNoChange) {
    auto panel = g_panleMgr->showWndPanle("componentSaiXuan");
    ASSERT_NE(panel, nullptr);
    // An optional tells a callback that never ran from one that reported false: an empty one does
    // not equal false, so the final check fails in that case.
    std::optional<bool> changed;
    std::static_pointer_cast<componentSaiXuan>(g_panleMgr->getPannelwd("componentSaiXuan"))
        ->setCallBack([&](bool c) { changed = c; });
    ASSERT_TRUE(testsupport::tapIn(panel, "closeBtn"));
    EXPECT_EQ(changed, false);
}

TEST_F(GrowthFilterPanelsTest, LevelUpCostsPagesAndTheDungeonRule) {
    installFakeRole(11);
    // At 100 coins a level, 1500 covers the 100 and 1000 for 1 and 10 levels but not the 5000 for
    // 50, so c1 and c2 stay at page 0 while c3 goes to page 1.
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.coin), Value(1500.0));  // 1 and 10 levels, not 50
    auto panel = g_panleMgr->showWndPanle("LvUpPanle");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text(panel, "res10"), "金币1000");
    EXPECT_EQ(pageOf(panel, "c1"), 0);
    EXPECT_EQ(pageOf(panel, "c2"), 0);
    EXPECT_EQ(pageOf(panel, "c3"), 1);
    EXPECT_EQ(text(panel, "textMaxLev"), "20级");
    EXPECT_EQ(text(panel, "addAtt3"), "+3");
    ASSERT_TRUE(testsupport::tapIn(panel, "btn10"));  // 11 >= 1.5 x 7
    EXPECT_TRUE(tipped("等级无法超过副本进度的1.5倍"));
    EXPECT_TRUE(math_->requests.empty());
    // The limit rises from 10.5 to 12, so level 11 passes. The panel is not reopened, which shows
    // that the rule is checked at each tap.
    math_->mapLev = 8;
    ASSERT_TRUE(testsupport::tapIn(panel, "btn10"));
    EXPECT_EQ(math_->requests, (std::vector<std::pair<int64_t, int64_t>>{{1, 10}}));
}

TEST_F(GrowthFilterPanelsTest, EvolutionAndRebirthRefusals) {
    installFakeRole(15);
    // The amounts equal the 5 and 8 the fake asks for, so the level is the only reason left for a
    // refusal.
    goods(12003006, 5);
    goods(12003007, 8);
    auto panel = g_panleMgr->showWndPanle("jinhuaPanle");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text(panel, "texteed"), "等级达到20级");
    ASSERT_TRUE(testsupport::tapIn(panel, "btn1"));
    EXPECT_TRUE(tipped("需要等级达到20"));
    // The role is replaced while the panel stays open, and the same button now goes through at
    // exactly level 20.
    installFakeRole(20);
    ASSERT_TRUE(testsupport::tapIn(panel, "btn1"));

    panel = g_panleMgr->showWndPanle("zhuanshengPanle");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text(panel, "textNeedLev"), "角色达到120级");
    EXPECT_EQ(pageOf(panel, "c1"), 0);
    EXPECT_EQ(pageOf(panel, "c2"), 1);  // fewer than 1,000 recast herbs
    ASSERT_TRUE(testsupport::tapIn(panel, "btn1"));
    EXPECT_TRUE(tipped("需要等级达到120"));
    // The single entry is the evolution at level 20; neither refused tap sent anything.
    EXPECT_EQ(math_->requests, (std::vector<std::pair<int64_t, int64_t>>{{2, 0}}));
}

TEST_F(GrowthFilterPanelsTest, EquipmentDetailWithoutARecordCloses) {
    // The item detail is opened first to show that asking for equipment hides it even when the
    // equipment detail itself does not stay.
    auto goodsPanel0 = g_panleMgr->showWndPanle("goodsDecItem", {Value(12000027)});
    ASSERT_NE(goodsPanel0, nullptr);
    auto equ = g_panleMgr->showWndPanle("equDecItem", {Value(987654)});
    // Either no panel or a hidden one counts as closed.
    EXPECT_TRUE(!equ || !equ->visible());
    EXPECT_FALSE(goodsPanel0->visible());
    auto goodsPanel = g_panleMgr->showWndPanle("goodsDecItem", {Value(12000027), Value(3), Value(true)});
    ASSERT_NE(goodsPanel, nullptr);
    // The manager is still usable after the failed detail and reports the item detail as the open
    // panel.
    EXPECT_EQ(g_panleMgr->openPanel(), "goodsDecItem");
}

// The item detail hands its button flag to the detail it draws: the popup's button shows
// for a true flag, hides for a false one and keeps its state without one.
TEST_F(GrowthFilterPanelsTest, ItemDetailPassesItsButtonFlag) {
    ASSERT_TRUE(pf::ui::PackageRegistry::instance().addPackageFile(
        std::string(GAME_SOURCE_DIR) + "/tests/app/views/legacy/fixtures/b_goodsDecHost.json"));
    // This replaces the host set in SetUp for the same id, so the detail is drawn in the fixture's
    // component with its btn child.
    host("goodsDecItem", "b_goodsDecHost");
    struct Case {
        Value flag;
        bool shown;
    };
    // The order matters: a case without a flag expects the state left by the case before it, first
    // hidden after false, then shown after true.
    const Case cases[] = {{Value(false), false}, {Value(), false}, {Value(true), true}, {Value(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag.toString());
        auto panel = g_panleMgr->showWndPanle("goodsDecItem", {Value(12000027), Value(3), c.flag});
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(textOf(panel, "textNum"), "数量：3");
        EXPECT_EQ(panel->getChild("btn")->visible(), c.shown);
    }
}

}  // namespace
