// The older hero detail panel in the test host: attribute points, sets and equipment slots,
// rune slots with the rune bag and its refusals, the hammer cost of a removal, the skill
// list and the story; each action reaches the sample server as request_heroDecMsg.
#include <array>

#include "LegacyHostEnv.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/views/panle/heroDecPanle.h"
#include "public/define/define.h"

namespace {

constexpr int64_t kHero = 90000004;  // reset counter level 4

TEST(HeroDecRules, ResetCostSlotLevelsAndRuneValue) {
    // (earlier resets, diamonds)
    const std::vector<std::array<int64_t, 2>> costs = {{0, 20}, {1, 30}, {4, 60}, {7, 90}, {8, 100}, {9, 100}, {30, 100}};
    for (const auto& [n, cost] : costs) EXPECT_EQ(heroDecPanle::resetCost(n), cost) << n;
    // (slot, player level, open)
    const std::vector<std::array<int64_t, 3>> slots = {{1, 0, 1}, {2, 2, 0}, {2, 3, 1}, {3, 4, 0},
                                                       {3, 5, 1}, {4, 6, 0}, {4, 7, 1}, {5, 99, 0}};
    for (const auto& [s, lev, open] : slots)
        EXPECT_EQ(heroDecPanle::slotOpenByLevel(static_cast<int>(s), lev), open == 1) << s << " at " << lev;
    EXPECT_DOUBLE_EQ(heroDecPanle::runeValue(12.34, 10, 0, 0), 13.5);
    EXPECT_DOUBLE_EQ(heroDecPanle::runeValue(12.34, 10, 0, 0, false), 12.3);
    EXPECT_DOUBLE_EQ(heroDecPanle::runeValue(10, 0, 0, 0.5), 15);
}

class HeroDetailPanelTest : public LegacyHostEnv {
  protected:
    void SetUp() override {
        LegacyHostEnv::SetUp();
        if (HasFatalFailure()) return;
        for (const char* m : {"app.views.panle.heroDecPanle", "app.views.panle.ComponentAttHurt"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        g_baseConTrol->setBaseMsg(Value(g_resCfgId.diamond), Value(1000));
        countSentFromHere({"request_heroDecMsg", "request_getGoodsMsg"});
    }
    void open(int64_t hero = kHero) {
        panel = hosted("b_heroDec", "heroDecPanle");
        ASSERT_TRUE(panel);
        g_heroDecPanle->openWnd(panel, hero, [this] { ++closed; });
    }
    void hero(Value record) { stores->heroes[kHero] = std::move(record); }
    std::shared_ptr<pf::ui::Component> point(int kind) {
        return panel->getChildByPath("attPointList/item" + std::to_string(kind))->asCom();
    }
    std::shared_ptr<pf::ui::Component> panel;
    int closed = 0;
};

TEST_F(HeroDetailPanelTest, PointsMaximumAddRemoveSaveTotals) {
    stores->level = 1;
    hero(Value::object({{"bJihuo", 1}, {"tianfuMsg", eight({4, 0, 0, 0, 0, 0, 0, 0})}}));
    open();
    // Level 1, no star-link bonus: no point to spend.
    EXPECT_EQ(g_heroDecPanle->mathMAxAttPiont(), 0);
    ASSERT_TRUE(testsupport::tapIn(point(1), "bthAdd"));
    EXPECT_TRUE(tipped("已无空闲属性点"));
    EXPECT_EQ(g_heroDecPanle->pending()[0], 0);

    stores->level = 4;
    stores->starLink90006 = 2;  // (4 - 1) x 2 + 2 = 8
    open();
    EXPECT_EQ(textOf(panel, "tianfuFreeNum"), "4/8");
    EXPECT_EQ(textOf(point(1), "title"), "攻击+20");  // 4 points x levRation 5
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(testsupport::tapIn(point(2), "bthAdd"));
    ASSERT_TRUE(testsupport::tapIn(point(2), "BtnDDD"));
    ASSERT_TRUE(testsupport::tapIn(point(1), "bthAdd"));
    EXPECT_EQ(g_heroDecPanle->pending()[1], 2);
    EXPECT_EQ(textOf(point(2), "tfNum"), "2");
    EXPECT_EQ(textOf(point(2), "title2"), "+6");
    EXPECT_EQ(textOf(panel, "tianfuFreeNum"), "1/8");
    // Kind 6 shows its minus sign; a kind with nothing pending shows nothing and a removal there is ignored.
    ASSERT_TRUE(testsupport::tapIn(point(6), "bthAdd"));
    EXPECT_EQ(textOf(point(6), "title2"), "-5");
    ASSERT_TRUE(testsupport::tapIn(point(6), "BtnDDD"));
    EXPECT_EQ(textOf(point(6), "title2"), "");
    ASSERT_TRUE(testsupport::tapIn(point(6), "BtnDDD"));
    EXPECT_EQ(g_heroDecPanle->pending()[5], 0);

    ASSERT_TRUE(testsupport::tapIn(panel, "tfQdBtn"));
    ASSERT_TRUE(waitSent("request_heroDecMsg", 1));
    const Value save = sent("request_heroDecMsg")[0];
    EXPECT_EQ(save.get("nType").asInt(), heroDecPanle::kSavePoints);
    EXPECT_EQ(save.get("id").asInt(), kHero);
    EXPECT_EQ(valuesOf(save), (std::vector<int64_t>{5, 2, 0, 0, 0, 0, 0, 0}));

    // Drawn afresh: nothing pending, so a save sends nothing.
    open();
    ASSERT_TRUE(testsupport::tapIn(panel, "tfQdBtn"));
    run(0.3);
    EXPECT_EQ(sent("request_heroDecMsg").size(), 1u);
}

TEST_F(HeroDetailPanelTest, ResetAsksItsCostAndSendsOnConfirm) {
    hero(Value::object({{"bJihuo", 1}}));
    setCounter(achKey(g_TaskStatisticsType.Achivement_reloadAtt, kHero % 100), 4);
    open();
    ASSERT_TRUE(testsupport::tapIn(panel, "tfCZBtn"));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], "是否花费60元宝重置属性点");
    confirm();
    ASSERT_TRUE(waitSent("request_heroDecMsg", 1));
    EXPECT_EQ(sent("request_heroDecMsg")[0].get("nType").asInt(), heroDecPanle::kResetPoints);

    // Not enough diamonds: the shortage tip of the resource check, nothing sent.
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.diamond), Value(10));
    ASSERT_TRUE(testsupport::tapIn(panel, "tfCZBtn"));
    confirm();
    run(0.3);
    EXPECT_EQ(sent("request_heroDecMsg").size(), 1u);
}

TEST_F(HeroDetailPanelTest, SlotsSetsBadgesAndLockedHeader) {
    stores->equ[501] = Value::object({{"id", 501}, {"cfgID", 62000001}, {"equTTMsg", eight({7})}});
    stores->equ[502] = Value::object({{"id", 502}, {"cfgID", 62000002}, {"equTTMsg", eight({7})}});
    stores->equ[503] = Value::object({{"id", 503}, {"cfgID", 62000005}, {"equTTMsg", eight({9})}});
    stores->bagPieces[5] = 2;
    hero(Value::object({{"euqMsg", eight({501, 502, 0, 503, 0, 0, 0, 999})}}));
    open();
    EXPECT_EQ(panel->getController("c1_Jihuo")->selectedIndex(), 1);
    EXPECT_EQ(textOf(panel, "need"), "通关第4章开启");
    EXPECT_TRUE(panel->getChild("equItem1")->visible());
    EXPECT_FALSE(panel->getChild("equItem3")->visible());
    EXPECT_FALSE(panel->getChild("equItem8")->visible());  // no record of 999
    EXPECT_FALSE(panel->getChild("euqNUm3")->visible());   // no bag piece for slot 3
    EXPECT_TRUE(panel->getChild("euqNUm5")->visible());
    auto sets = panel->getChild("euqTTList")->asCom();
    ASSERT_EQ(sets->numChildren(), 2);
    std::map<int64_t, std::string> counts;
    for (const auto& row : sets->children()) counts[row->data().asInt()] = textOf(row->asCom(), "num");
    EXPECT_EQ(counts, (std::map<int64_t, std::string>{{7, "2"}, {9, "1"}}));
    ASSERT_TRUE(testsupport::tap(sets->getChildAt(0)));
    EXPECT_EQ(panel->getController("c5")->selectedIndex(), 1);
    ASSERT_TRUE(testsupport::tapIn(panel, "clockBtn"));
    EXPECT_EQ(closed, 1);
}

TEST_F(HeroDetailPanelTest, RuneSlotTextsAndHammerCost) {
    stores->level = 4;
    hero(Value::object({{"fuwen", eight({81000001, 0, 0, 0, 0, 0})}}));
    open();
    EXPECT_EQ(textOf(panel, "mwItem2/title"), "点击镶嵌");
    EXPECT_EQ(textOf(panel, "wfDec2"), "无");
    EXPECT_EQ(textOf(panel, "mwItem3/title"), "5级开启");
    EXPECT_EQ(textOf(panel, "mwItem4/title"), "7级开启");
    EXPECT_EQ(textOf(panel, "mwItem5/title"), "");
    EXPECT_EQ(pageOf(panel, "mwItem1", "c1"), 2);
    EXPECT_EQ(textOf(panel, "mwItem1/name"), "攻击符文");

    // A level-1 rune leaves without hammers or a question.
    ASSERT_TRUE(testsupport::tapIn(panel, "mwItem1"));
    ASSERT_TRUE(waitSent("request_heroDecMsg", 1));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(sent("request_heroDecMsg")[0].get("nType").asInt(), heroDecPanle::kRemoveRune);
    EXPECT_EQ(valuesOf(sent("request_heroDecMsg")[0]), std::vector<int64_t>{1});

    // A level-2 rune needs one hammer: none held gives the tip, one held asks first.
    hero(Value::object({{"fuwen", eight({81000003, 0, 0, 0, 0, 0})}}));
    open();
    ASSERT_TRUE(testsupport::tapIn(panel, "mwItem1"));
    EXPECT_TRUE(tipped("拆卸该铭文需要消耗1个锤子"));
    EXPECT_TRUE(dialogs.empty());
    g_bagMsg->setGoodsTbMsg(Value::object({{"id", heroDecPanle::kHammer}, {"number", 1}}));
    ASSERT_TRUE(testsupport::tapIn(panel, "mwItem1"));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], "拆卸该铭文需要消耗1个锤子");
    confirm();
    ASSERT_TRUE(waitSent("request_heroDecMsg", 2));
}

TEST_F(HeroDetailPanelTest, RuneBagSelectionAndInlayRefusals) {
    stores->level = 7;
    stores->runes = {{81000003, 1}, {81000001, 2}};
    // Slot 2 empty; slot 3 holds a rune of the same attID (4) as 81000001.
    hero(Value::object({{"fuwen", eight({81000002, 0, 81000001, 81000005, 0, 0})}}));
    open();
    ASSERT_TRUE(testsupport::tapIn(panel, "mwItem2"));
    EXPECT_EQ(panel->getController("c2")->selectedIndex(), 1);
    auto bag = std::dynamic_pointer_cast<pf::ui::List>(panel->getChild("fuwenList"));
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->numItems(), 60);
    EXPECT_EQ(g_heroDecPanle->bagRunes(), (std::vector<int64_t>{81000001, 81000003}));
    auto entry = [&](int p) { return rowOf(panel, "fuwenList", p); };
    ASSERT_TRUE(entry(1) && entry(3));
    EXPECT_EQ(entry(3)->getController("c2")->selectedIndex(), 1);  // beyond the runes: empty
    EXPECT_FALSE(entry(3)->hasClickListener());

    // Tapping one entry twice leaves nothing selected and stops its animation.
    ASSERT_TRUE(testsupport::tap(entry(1)));
    EXPECT_EQ(g_heroDecPanle->selectedRune(), 1);
    EXPECT_TRUE(entry(1)->getChild("rune")->node()->getActionByTag(1009));
    ASSERT_TRUE(testsupport::tap(entry(1)));
    EXPECT_FALSE(g_heroDecPanle->selectedRune());
    EXPECT_FALSE(entry(1)->getChild("rune")->node()->getActionByTag(1009));
    EXPECT_DOUBLE_EQ(entry(1)->getChild("rune")->scaleX(), 1);

    ASSERT_TRUE(testsupport::tap(entry(1)));
    ASSERT_TRUE(testsupport::tapIn(panel, "showFwItemBtn"));
    EXPECT_TRUE(tipped("已镶嵌有同类符文"));
    stores->rank81 = true;  // the same inlay now goes into slot 2
    ASSERT_TRUE(testsupport::tapIn(panel, "showFwItemBtn"));
    ASSERT_TRUE(waitSent("request_heroDecMsg", 1));
    EXPECT_EQ(sent("request_heroDecMsg")[0].get("nType").asInt(), heroDecPanle::kInlay);
    EXPECT_EQ(valuesOf(sent("request_heroDecMsg")[0]), (std::vector<int64_t>{81000001, 2}));

    // Slots 1 to 4 filled, unlock 81 closed: no free slot.
    stores->rank81 = false;
    hero(Value::object({{"fuwen", eight({81000002, 81000004, 81000005, 81000002, 0, 0})}}));
    ASSERT_TRUE(testsupport::tapIn(panel, "showFwItemBtn"));
    EXPECT_TRUE(tipped("没有空闲铭文槽"));
    stores->runes.clear();
    ASSERT_TRUE(testsupport::tapIn(panel, "showFwItemBtn"));
    EXPECT_TRUE(tipped("数量不足"));
    EXPECT_EQ(sent("request_heroDecMsg").size(), 1u);
}

// The rune bag is rebuilt each time it opens and when a rune runs out; the selection stays
// until the player changes it, so the inlay after a rebuild takes the rune chosen before.
TEST_F(HeroDetailPanelTest, RuneBagSelectionStaysAcrossRebuilds) {
    stores->level = 7;
    stores->runes = {{81000003, 1}, {81000001, 2}};
    hero(Value::object({{"fuwen", eight({81000002, 0, 0, 0, 0, 0})}}));
    open();
    ASSERT_TRUE(testsupport::tapIn(panel, "mwItem2"));
    auto entry = [&](int p) { return rowOf(panel, "fuwenList", p); };
    ASSERT_TRUE(entry(2));
    ASSERT_TRUE(testsupport::tap(entry(2)));
    ASSERT_EQ(g_heroDecPanle->selectedRune(), 2);

    // Closed and opened again: rebuilt, still position 2, drawn selected.
    ASSERT_TRUE(testsupport::tapIn(panel, "colseFWbtn"));
    EXPECT_EQ(panel->getController("c2")->selectedIndex(), 0);
    ASSERT_TRUE(testsupport::tapIn(panel, "mwItem2"));
    EXPECT_EQ(g_heroDecPanle->selectedRune(), 2);
    ASSERT_TRUE(entry(2));
    EXPECT_EQ(entry(2)->getController("c1")->selectedIndex(), 1);
    EXPECT_EQ(entry(1)->getController("c1")->selectedIndex(), 0);

    // A rune of the bag runs out: the list is rebuilt, the selection stays.
    stores->runes = {{81000003, 1}, {81000001, 0}};
    g_heroDecPanle->reloadBagMWListItemOne(81000001);
    EXPECT_EQ(g_heroDecPanle->bagRunes(), (std::vector<int64_t>{81000003}));
    EXPECT_EQ(g_heroDecPanle->selectedRune(), 2);
    stores->runes = {{81000003, 1}, {81000001, 2}};
    g_heroDecPanle->reloadBagMWListItemOne(81000001);
    ASSERT_TRUE(testsupport::tapIn(panel, "showFwItemBtn"));
    ASSERT_TRUE(waitSent("request_heroDecMsg", 1));
    EXPECT_EQ(valuesOf(sent("request_heroDecMsg")[0]), (std::vector<int64_t>{81000003, 2}));

    // Tapping the selected entry unselects it: the change the selection waits for.
    ASSERT_TRUE(testsupport::tap(entry(2)));
    EXPECT_FALSE(g_heroDecPanle->selectedRune());
}

// The own hero drawn in a read-only panel: a slot below its opening level keeps its
// "N级开启" text; the open empty slot reads nothing and takes no tap.
TEST_F(HeroDetailPanelTest, ReadOnlyOwnSlotsKeepTheirOpeningLevel) {
    stores->level = 4;
    hero(Value::object({{"fuwen", eight({81000001, 0, 0, 0, 0, 0})}}));
    open();
    auto readOnly = hosted("b_heroDec", "heroDecPanle");
    ASSERT_TRUE(readOnly);
    const Value record = Value::object({{"fuwen", eight({81000001, 0, 0, 0, 0, 0})}});
    for (int s = 1; s <= 6; ++s) g_heroDecPanle->setFuwenPanleIndex(s, readOnly, record);
    EXPECT_EQ(textOf(readOnly, "mwItem3/title"), "5级开启");
    EXPECT_EQ(textOf(readOnly, "mwItem4/title"), "7级开启");
    EXPECT_EQ(textOf(readOnly, "mwItem5/title"), "");
    EXPECT_EQ(textOf(readOnly, "mwItem2/title"), "");
    EXPECT_EQ(textOf(readOnly, "wfDec2"), "无");
    EXPECT_FALSE(readOnly->getChildByPath("mwItem2")->hasClickListener());
}

TEST_F(HeroDetailPanelTest, SkillListDetailAndStory) {
    // Hero 1: its four own skills, then 95000201 and 95000202 from skillatt.
    stores->heroes[90000001] = Value::object({{"bJihuo", 1}});
    stores->quality[95000101] = 2;
    stores->used = {0, 95000101, 0, 0};
    open(90000001);
    EXPECT_EQ(heroDecPanle::heroSkillIds(90000001),
              (std::vector<int64_t>{95000101, 95000102, 95000103, 95000104, 95000201, 95000202}));
    EXPECT_EQ(textOf(panel, "storyTitle"), "剑士的誓言");
    ASSERT_TRUE(testsupport::tapIn(panel, "useSkill2"));
    EXPECT_EQ(panel->getController("c1")->selectedIndex(), 1);
    EXPECT_EQ(g_heroDecPanle->shownSkill(), 95000101);
    EXPECT_EQ(textOf(panel, "skillDec/need"), "(主动技能-魔法满释放)");
    EXPECT_EQ(pageOf(panel, "skillDec", "c1"), 2);  // in use: take it off
    ASSERT_TRUE(testsupport::tapIn(panel, "skillDec/btn"));
    ASSERT_TRUE(waitSent("request_heroDecMsg", 1));
    EXPECT_EQ(sent("request_heroDecMsg")[0].get("nType").asInt(), heroDecPanle::kSkillOff);
    EXPECT_EQ(valuesOf(sent("request_heroDecMsg")[0]), std::vector<int64_t>{2});
    // A skill not collected shows page 1 and its button does nothing.
    ASSERT_TRUE(testsupport::tap(rowOf(panel, "skillList", 95000102)));
    EXPECT_EQ(pageOf(panel, "skillDec", "c1"), 1);
    EXPECT_EQ(textOf(panel, "skillDec/need"), "");

    // The story goes by the hero id modulo 10.
    open(90000012);
    EXPECT_EQ(textOf(panel, "storyTitle"), "法师的书卷");
}

TEST_F(HeroDetailPanelTest, DamagePopupAndGoodsLoad) {
    stores->loaded = false;
    open();
    ASSERT_TRUE(waitSent("request_getGoodsMsg", 3));
    ASSERT_TRUE(testsupport::tapIn(panel, "attHurtBtn"));
    auto popupPanel = g_ComponentAttHurt->panel();
    ASSERT_TRUE(popupPanel);
    EXPECT_EQ(popupPanel->x(), 96);
    EXPECT_EQ(popupPanel->y(), 346);
    ASSERT_TRUE(testsupport::tapIn(popupPanel, "closeBtn"));
    EXPECT_TRUE(popupPanel->isDisposed());
}

}  // namespace
