// The idle battle screen on the sample account: its pet cards and texts, the enemy field
// (march, escapes, the pool, kills), boss challenges won and lost, the level panel's taps,
// the idle reward clock and the kill statistics panel. The march and the battle tick run on
// the stepped engine clock.
#include <algorithm>
#include <cmath>

#include "app/control/batGJ/batContorlGJ.h"
#include "app/control/batGJ/batGJSkillEngine.h"
#include "app/control/batGJ/batTbMsgGJ.h"
#include "app/control/batGJ/batWndContorlGJ.h"
#include "app/gData/tbMsg/fubenFZMsg.h"
#include "app/control/taskConTrol.h"
#include "app/common/itemPoolContorl.h"
#include "app/views/B_mapFuben3.h"
#include "app/views/pets/PetEnv.h"

namespace {

class IdleScreen : public PetEnv {
  protected:
    void SetUp() override {
        PetEnv::SetUp();
        if (HasFatalFailure()) return;
        for (const char* m : {"app.control.batGJ.init", "app.gData.tbMsg.fubenFZMsg"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        g_setCursvTime(1766836800);
        for (auto& [name, a] : answers("request_fangzhiInfo", Value::object({{"nType", 0}}))) deliver(name, a);
        countSentFromHere({"request_fangzhiInfo"});
        g_WndMgr->openWnd("B_mapFuben3");
        wnd = std::dynamic_pointer_cast<B_mapFuben3>(g_WndMgr->getWnd("B_mapFuben3"));
        ASSERT_TRUE(wnd);
        v = wnd->rootLayout;
        tips.clear();
    }
    // Ticks until an enemy that enters has appeared (its item's show transition).
    static constexpr int kShown = 7;
    void step(int ticks) {
        for (int i = 0; i < ticks; ++i) pf::director().step(batContorlGJ::kTick);
    }
    // The fight held still, the field left to the march alone: every enemy but `keep` far up.
    void marchOnly(std::initializer_list<std::pair<int, std::pair<double, double>>> keep) {
        step(kShown);
        g_batContorlGJ->batStatus = gameStatus::stop;
        for (const auto& e : wnd->itemPool())
            if (e.status == 1) e.item->setPosition(300, -100000);
        for (const auto& [id, at] : keep) wnd->getItem(id)->setPosition(at.first, at.second);
    }
    int inUse() const {
        return static_cast<int>(std::count_if(wnd->itemPool().begin(), wnd->itemPool().end(),
                                              [](const B_mapFuben3::PoolEntry& e) { return e.status == 1; }));
    }
    std::shared_ptr<pf::ui::Component> levelRow(int64_t level) {
        auto list = v->getChildByPath("mapLevPanle/mapList");
        auto l = std::dynamic_pointer_cast<pf::ui::List>(list);
        if (!l) return nullptr;
        l->scrollToView(static_cast<int>(level - wnd->starIndex - 1), false, true);
        const int c = l->itemIndexToChildIndex(static_cast<int>(level - wnd->starIndex - 1));
        if (c < 0 || c >= l->numChildren()) return nullptr;
        return l->getChildAt(c)->asCom();
    }
    std::shared_ptr<B_mapFuben3> wnd;
    std::shared_ptr<pf::ui::Component> v;
};

TEST_F(IdleScreen, OpensWithThePlacedPetsAndTheFirstWave) {
    EXPECT_EQ(pageOf(v->getChildByPath("petItem1")->asCom(), "c1"), 0);
    EXPECT_EQ(pageOf(v->getChildByPath("petItem2")->asCom(), "c1"), 0);
    for (int s = 3; s <= 10; ++s) EXPECT_EQ(pageOf(v->getChildByPath("petItem" + std::to_string(s))->asCom(), "c1"), 1);
    EXPECT_EQ(text(v, "petItem1/textLev"), "Lv.10");
    EXPECT_EQ(text(v, "textFBName"), "【简单】第12层");
    EXPECT_EQ(pageOf(v, "c1"), 0);
    EXPECT_EQ(pageOf(v, "c4"), 0);
    EXPECT_EQ(pageOf(v, "c7"), 1);
    EXPECT_EQ(text(v, "textTimeD"), "已挂机：30分0秒");
    EXPECT_TRUE(g_batTbMsgGJ->getBatInfo(11) && g_batTbMsgGJ->getBatInfo(12));
    EXPECT_FALSE(g_batTbMsgGJ->getBatInfo(13));
    EXPECT_EQ(wnd->itemPool().size(), 20u);
    EXPECT_EQ(inUse(), 20) << "the first wave at once";
    step(25);
    EXPECT_EQ(wnd->marching(), static_cast<size_t>(std::count_if(
                                   wnd->itemPool().begin(), wnd->itemPool().end(), [](const auto& e) {
                                       const gjRole* r = g_batTbMsgGJ->getBatInfo(e.id);
                                       return e.status == 1 && r && !r->dead();
                                   })));
    EXPECT_EQ(text(v, "textNextTime"), "下一波倒计时：13秒");
    EXPECT_EQ(text(v, "textDps").rfind("DPS：", 0), 0u);
    // The idle clock grows a second a second.
    step(20);
    EXPECT_EQ(text(v, "textTimeD"), "已挂机：30分0秒") << "the server clock stands still here";
    g_setCursvTime(1766836800 + 5);
    step(20);
    EXPECT_EQ(text(v, "textTimeD"), "已挂机：30分5秒");
}

TEST_F(IdleScreen, EscapesAfterTheirTicksThroughTheNearerExit) {
    marchOnly({{101, {100, 420}}, {102, {500, 226}}, {103, {300, 300}}});
    step(10);
    EXPECT_EQ(wnd->getItem(103)->x(), 300) << "no side step above y 566";
    step(170);
    ASSERT_TRUE(wnd->getItem(101));
    EXPECT_TRUE(g_batTbMsgGJ->getBatInfo(101));
    step(1);
    EXPECT_EQ(wnd->getItem(101), nullptr) << "y 420 escapes on the 181st tick";
    EXPECT_EQ(g_batTbMsgGJ->getBatInfo(101), nullptr) << "its record goes at once";
    EXPECT_EQ(pageOf(v, "c5"), 1) << "left of 360: the left exit";
    EXPECT_EQ(inUse(), 19);
    // y 226 escapes on the 246th tick of its march; the tick of the escape before it skipped
    // the rest of its pass, so here on the 247th.
    step(65);
    EXPECT_TRUE(wnd->getItem(102));
    step(1);
    EXPECT_EQ(wnd->getItem(102), nullptr);
    EXPECT_EQ(pageOf(v, "c6"), 1);
}

TEST_F(IdleScreen, TheTwentyFirstGroupGetsANewItemThatServesLater) {
    g_batContorlGJ->showEnemyNext();
    EXPECT_EQ(wnd->itemPool().size(), 40u);
    EXPECT_EQ(inUse(), 40);
    wnd->toEndEnemy(105);
    EXPECT_EQ(inUse(), 39);
    for (int i = 0; i < 8; ++i) g_batContorlGJ->showEnemyNext();
    g_batContorlGJ->showEnemyNext();  // group 0 again: place 5 comes back into a freed item
    EXPECT_EQ(wnd->itemPool().size(), 200u);
    EXPECT_TRUE(wnd->getItem(105));
    // A reopening clears the field: no item stays taken for a record that is gone.
    wnd->openWnd({});
    EXPECT_EQ(wnd->itemPool().size(), 20u);
    EXPECT_EQ(inUse(), 20);
}

TEST_F(IdleScreen, ABossWinIsReportedOnceAndTheAnswerReturnsToWaves) {
    ASSERT_TRUE(tap(v, "btnTz"));
    EXPECT_TRUE(wnd->isBoss);
    EXPECT_EQ(pageOf(v, "c4"), 1);
    const std::pair<double, double> spots[] = {{143, 245}, {475, 245}, {475, 245}};
    for (int i = 0; i < 3; ++i) {
        auto b = wnd->getItem(101 + i);
        ASSERT_TRUE(b);
        EXPECT_EQ(std::make_pair(b->x(), b->y()), spots[i]) << i;
    }
    step(kShown);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(g_batTbMsgGJ->getBatInfo(101 + i));
        EXPECT_EQ(g_batTbMsgGJ->getBatInfo(101 + i)->att[batAtt::hp], (2 + 3 * 13) * 15)
            << "a boss of level 13";
    }
    g_batContorlGJ->batStatus = gameStatus::stop;
    for (int id : {101, 102}) {
        g_batTbMsgGJ->getBatInfo(id)->number = 1;
        g_batContorlGJ->deadContorl(id, 11);
    }
    step(20);
    EXPECT_EQ(std::count(tips.begin(), tips.end(), RecordedTip{"挑战成功，进入下一层", 1}), 1);
    ASSERT_TRUE(waitSent("request_fangzhiInfo", 1));
    step(20);
    const auto got = sent("request_fangzhiInfo");
    ASSERT_EQ(got.size(), 1u) << "one report per challenge";
    EXPECT_EQ(got[0].get("nType").asNumber(), 5);
    EXPECT_EQ(got[0].get("id").asNumber(), 13);
    for (auto& [name, a] : answers("request_fangzhiInfo", Value::object({{"nType", 5}, {"id", 13}}))) deliver(name, a);
    EXPECT_FALSE(wnd->isBoss);
    EXPECT_EQ(text(v, "textFBName"), "【简单】第13层");
    EXPECT_EQ(inUse(), 20);
}

TEST_F(IdleScreen, AGroupRefilledWhileItsPredecessorExplodesKeepsItsPicture) {
    step(kShown);
    g_batContorlGJ->batStatus = gameStatus::stop;  // no pet strikes in between
    // Place 101 is wiped out: its explosion plays for 6 frames of 0.08 s.
    g_batTbMsgGJ->getBatInfo(101)->number = 1;
    g_batContorlGJ->deadContorl(101, 11);
    ASSERT_TRUE(g_batTbMsgGJ->getBatInfo(101)->dead());
    // 0.3 s later its group refills (group 0 comes round again) and the new enemy appears.
    step(6);
    g_batContorlGJ->curEnemyTeam = 0;
    g_batContorlGJ->showEnemyNext();
    step(kShown);
    ASSERT_TRUE(g_batTbMsgGJ->getBatInfo(101));
    EXPECT_FALSE(g_batTbMsgGJ->getBatInfo(101)->dead());
    // Past the old explosion's end the new enemy is still shown, and it marches on.
    step(10);
    auto item = wnd->getItem(101);
    ASSERT_TRUE(item) << "the explosion's end took the new enemy's item";
    EXPECT_TRUE(item->visible());
    EXPECT_EQ(inUse(), 20);
    EXPECT_EQ(pageOf(item, "dead"), 0);
    const double y = item->y();
    g_batContorlGJ->endStatus = 0;
    step(4);
    EXPECT_EQ(wnd->getItem(101), item);
    EXPECT_DOUBLE_EQ(item->y(), y + 12) << "4 march ticks of 3";
}

TEST_F(IdleScreen, ABossExplodingWhenTheReplyReopensTheWindowLeavesTheNewWaveShown) {
    ASSERT_TRUE(tap(v, "btnTz"));
    ASSERT_TRUE(wnd->isBoss);
    step(kShown);
    g_batContorlGJ->batStatus = gameStatus::stop;
    // The first boss group wiped out wins when its explosion (0.48 s) ends; a second one is
    // wiped out 0.4 s after it, so it still explodes when the server's reply reopens the
    // window on the waves.
    g_batTbMsgGJ->getBatInfo(101)->number = 1;
    g_batContorlGJ->deadContorl(101, 11);
    step(8);
    g_batTbMsgGJ->getBatInfo(102)->number = 1;
    g_batContorlGJ->deadContorl(102, 11);
    // The waves go on with group 0, whose place 2 is id 102 again.
    g_batContorlGJ->curEnemyTeam = 0;
    int ticks = 0;
    while (wnd->isBoss && ticks < 8) {
        step(1);
        ++ticks;
    }
    ASSERT_FALSE(wnd->isBoss) << "the reply came within the second explosion";
    step(kShown + 10);
    EXPECT_EQ(inUse(), 20) << "the boss's explosion freed no wave item";
    for (const auto& e : wnd->itemPool()) {
        EXPECT_EQ(wnd->getItem(e.id), e.item) << e.id;
        EXPECT_TRUE(e.item->visible()) << e.id;
        EXPECT_TRUE(g_batTbMsgGJ->getBatInfo(e.id)) << e.id;
    }
}

TEST_F(IdleScreen, ABossAtTheBottomLosesTheChallenge) {
    wnd->goTiaozhan();
    ASSERT_TRUE(wnd->isBoss);
    step(kShown);
    g_batContorlGJ->batStatus = gameStatus::stop;
    for (int id = 101; id <= 103; ++id) wnd->getItem(id)->setY(245);
    step(239);
    EXPECT_TRUE(wnd->isBoss);
    step(1);
    EXPECT_EQ(tips.back(), (RecordedTip{"挑战失败", 2})) << "a boss from y 245 reaches the bottom on tick 240";
    EXPECT_FALSE(wnd->isBoss);
    EXPECT_EQ(text(v, "textFBName"), "【简单】第12层");
    EXPECT_EQ(inUse(), 20);
}

TEST_F(IdleScreen, LevelTaps) {
    ASSERT_TRUE(tap(v, "btnSelect"));
    EXPECT_EQ(pageOf(v, "c2"), 1);
    EXPECT_EQ(text(v, "mapLevPanle/textType"), "当前：【简单】第12层");
    auto row12 = levelRow(12);
    ASSERT_TRUE(row12);
    EXPECT_EQ(pageOf(row12, "c1"), 2);
    ASSERT_TRUE(tap(row12, "btnLev1"));
    EXPECT_TRUE(dialogs.empty()) << "the current level: nothing";
    ASSERT_TRUE(tap(levelRow(14), "btnLev1"));
    EXPECT_EQ(tips.back().text, "请先挑战前面层");
    auto row13 = levelRow(13);
    EXPECT_EQ(pageOf(row13, "c1"), 1);
    EXPECT_EQ(pageOf(row13, "c2"), 1);
    ASSERT_TRUE(tap(row13, "btnLev1"));
    EXPECT_EQ(dialogs.back(), "挑战限时BOSS,成功后可进入该层");
    ASSERT_TRUE(tap(levelRow(5), "btnLev1"));
    EXPECT_EQ(dialogs.back(), "是否进入该层战斗");
    confirm();
    ASSERT_TRUE(waitSent("request_fangzhiInfo", 1));
    EXPECT_EQ(sent("request_fangzhiInfo")[0].get("nType").asNumber(), 6);
    EXPECT_EQ(sent("request_fangzhiInfo")[0].get("id").asNumber(), 5);
    // The answer to it opens the screen again at that level, panels closed.
    EXPECT_EQ(text(v, "textFBName"), "【简单】第11层");
    EXPECT_EQ(pageOf(v, "c2"), 0);
    ASSERT_TRUE(tap(v, "btnSelect"));
    ASSERT_TRUE(tap(v, "mapLevPanle/btnType2"));
    auto row601 = levelRow(601);
    ASSERT_TRUE(row601);
    EXPECT_EQ(text(row601, "btnLev1"), "暂未开放");
    EXPECT_EQ(pageOf(row601, "c2"), 1);
    dialogs.clear();
    tips.clear();
    ASSERT_TRUE(tap(row601, "btnLev1"));
    EXPECT_TRUE(dialogs.empty() && tips.empty());
    ASSERT_TRUE(tap(v, "mapLevPanle/btnCLose"));
    EXPECT_EQ(pageOf(v, "c2"), 0);
}

TEST_F(IdleScreen, TheLastLevelOpenedStopsTheChallenge) {
    g_fubenFZMsg->setfubenFzTbMsgOne(Value("maxMapLev"), Value(600));
    ASSERT_TRUE(tap(v, "btnTz"));
    EXPECT_EQ(tips.back().text, "目前已挑战达到最大层");
    EXPECT_FALSE(wnd->isBoss);
}

TEST_F(IdleScreen, TitleDifficultyButtonsAndPanels) {
    g_fubenFZMsg->setfubenFzTbMsgOne(Value("mapLev"), Value(1600));
    g_fubenFZMsg->setfubenFzTbMsgOne(Value("mapType"), Value(3));
    wnd->openWnd({});
    EXPECT_EQ(text(v, "textFBName"), "【地狱】第600层");
    EXPECT_EQ(pageOf(v, "c1"), 2);
    ASSERT_TRUE(tap(v, "selectBtn2"));
    EXPECT_EQ(g_fubenFZMsg->getfubenFzMapType(), 2) << "the button's own difficulty, never 0";
    EXPECT_EQ(pageOf(v, "c1"), 1);

    ASSERT_TRUE(tap(v, "btnStartBat"));
    EXPECT_EQ(pageOf(v, "c2"), 3);
    EXPECT_EQ(text(v, "guajiPanle/textTime"), "已挂机：30分0秒");
    step(60);
    EXPECT_DOUBLE_EQ(wnd->guajiSeconds(), 1803) << "one second a second";
    EXPECT_EQ(text(v, "guajiPanle/textTime"), "已挂机：30分3秒");
    ASSERT_TRUE(tap(v, "guajiPanle/btnCLose"));
    step(60);
    EXPECT_DOUBLE_EQ(wnd->guajiSeconds(), 1803) << "stopped on close";

    ASSERT_TRUE(tap(v, "btnDps"));
    EXPECT_EQ(pageOf(v, "c2"), 2);
    EXPECT_TRUE(shown(v, "dpsDecPanle/petCountList/item1"));
    EXPECT_FALSE(shown(v, "dpsDecPanle/petCountList/item3"));
    ASSERT_TRUE(tap(v, "btnDps"));
    EXPECT_EQ(pageOf(v, "c2"), 0);
    ASSERT_TRUE(tap(v, "btnDps"));
    ASSERT_TRUE(tap(v, "dpsDecPanle/btnCz"));
    EXPECT_EQ(pageOf(v, "c2"), 0);
    EXPECT_EQ(tips.back().text, "已重置统计，请10秒后再来查看");
    EXPECT_EQ(g_batTbMsgGJ->getCountTime(), 0);
}

TEST_F(IdleScreen, APlacementAnswerRebuildsThePetsAndClosingDropsTheField) {
    for (auto& [name, a] : answers("request_fangzhiInfo", Value::object({{"nType", 2}}))) deliver(name, a);
    EXPECT_EQ(pageOf(v->getChildByPath("petItem3")->asCom(), "c1"), 0);
    EXPECT_TRUE(g_batTbMsgGJ->getBatInfo(13));
    g_WndMgr->openWnd("MainScene");
    wnd.reset();
    v.reset();
    step(2);
    EXPECT_FALSE(g_WndMgr->getWnd("B_mapFuben3"));
    EXPECT_FALSE(g_batWndContorlGJ->view()) << "the window's handle ends with it";
    step(20);  // the tick ended with the window's nodes: nothing runs into it
}

}  // namespace

namespace {

TEST_F(IdleScreen, PetCardsOpenThePickerOrThePopup) {
    ASSERT_TRUE(tap(v, "petItem3"));
    EXPECT_EQ(g_WndMgr->getTopWndID(), std::optional<std::string>("B_petBagSence")) << "an empty slot: the picker";
    g_WndMgr->closeWnd("B_petBagSence");
    ASSERT_TRUE(tap(v, "petItem1"));
    ASSERT_TRUE(g_ComponentPetDecPanle && g_ComponentPetDecPanle->panel());
    auto popup = g_ComponentPetDecPanle->panel();
    EXPECT_EQ(std::make_pair(popup->x(), popup->y()), std::make_pair(205.0, 180.0));
    ASSERT_TRUE(tap(popup, "btnDel2"));
    ASSERT_TRUE(waitSent("request_fangzhiInfo", 1));
    const Value req = sent("request_fangzhiInfo")[0];
    EXPECT_EQ(req.get("nType").asNumber(), 2);
    EXPECT_EQ(req.get("tbBatHeroID").get(1).asNumber(), 0) << "the removed slot";
    EXPECT_EQ(req.get("tbBatHeroID").get(2).asNumber(), 2);
    EXPECT_TRUE(tipped("撤下宠物"));
}

}  // namespace

namespace {

TEST_F(IdleScreen, APetsBuffsAndAttributeBuffsShowOnItsCardAndSkillEffectsPlayCovered) {
    step(kShown);
    gjRole* pet = g_batTbMsgGJ->getBatInfo(11);
    ASSERT_TRUE(pet);
    auto card = v->getChildByPath("petItem1")->asCom();
    auto bufs = std::dynamic_pointer_cast<pf::ui::List>(card->getChild("listView_buff"));
    auto stats = std::dynamic_pointer_cast<pf::ui::List>(card->getChild("listView_statusBuff"));
    ASSERT_TRUE(bufs && stats);
    auto shownTexts = [](const std::shared_ptr<pf::ui::List>& l) {
        std::vector<std::string> t;
        for (const auto& item : l->children())
            if (item->visible()) t.push_back(item->text());
        return t;
    };
    // The skill engine's redraws, through the idle fight's seam.
    batGJIdleFight fight;
    pet->bufMsg.push_back({batBuf::stun, 1, 3, 101});
    fight.bufList(11);
    EXPECT_EQ(shownTexts(bufs), (std::vector<std::string>{"3"})) << "the count left when first shown";
    pet->bufMsg[0].count = 2;
    pet->bufMsg.push_back({batBuf::seal, 1, 4, 101});
    fight.bufList(11);
    EXPECT_EQ(shownTexts(bufs), (std::vector<std::string>{"3", "4"})) << "a shown entry is not redrawn";
    // Gone from the record: with fewer buffs than entries, the spent one is hidden.
    pet->bufMsg.erase(pet->bufMsg.begin());
    fight.bufList(11);
    EXPECT_EQ(shownTexts(bufs), (std::vector<std::string>{"4"}));
    // An attack-power gain on the attribute strip, named by its att_D row.
    pet->statusMsg.push_back({batAtt::dps, 95000101, 2, 30});
    fight.statusList(11);
    ASSERT_EQ(shownTexts(stats).size(), 1u);
    EXPECT_EQ(shownTexts(stats)[0], getCfgMsg(Value("att_D"), Value(batAtt::dps)).get(Value("decDD")).asString());
    // Enemies have no strips.
    fight.bufList(101);
    // A skill effect (a clip on the target) plays on the window's effect layer also while
    // another window covers it.
    ASSERT_TRUE(tap(v, "petItem3"));
    ASSERT_EQ(g_WndMgr->getTopWndID(), std::optional<std::string>("B_petBagSence"));
    ASSERT_TRUE(g_WndMgr->getWnd("B_mapFuben3"));
    // (The game adds the skill-effect package and the pools at login.)
    ASSERT_TRUE(pf::ui::PackageRegistry::instance().addPackage("z_skillEffct"));
    if (!g_itemPoolContorl) ASSERT_EQ(pf::loadModule("app.common.itemPoolContorl"), pf::LoadResult::Loaded);
    auto layer = v->getChildByPath("effctPanle")->asCom();
    const int before = layer->numChildren();
    fight.effect(11, 101, 10069);
    ASSERT_EQ(layer->numChildren(), before + 1);
    auto clip = layer->getChildAt(layer->numChildren() - 1);
    EXPECT_TRUE(clip->visible());
    EXPECT_EQ(clip->x(), wnd->getItem(101)->x());
}

TEST_F(IdleScreen, BuffLooksOnTheCardsAndTheField) {
    step(kShown);
    g_batWndContorlGJ->setRoleAnima(11, animaTypeText::yunxuan);
    EXPECT_EQ(pageOf(v->getChildByPath("petItem1")->asCom(), "c2"), 1);
    g_batWndContorlGJ->view()->getItemAnimaWudi(12, false);
    EXPECT_EQ(pageOf(v->getChildByPath("petItem2")->asCom(), "wudi"), 1);
    g_batWndContorlGJ->view()->getItemAnimaDun(12, false);
    g_batWndContorlGJ->view()->getItemAnimaDun(12, true);
    EXPECT_EQ(pageOf(v->getChildByPath("petItem2")->asCom(), "dun"), 0);
    g_batWndContorlGJ->setRoleAnima(101, animaTypeText::Bing);
    g_batWndContorlGJ->view()->getItemAnimaBing(101, true);
    auto item = wnd->getItem(101);
    ASSERT_TRUE(item);
    g_batWndContorlGJ->setRoleAnima(101, animaTypeText::fuhuo);
    EXPECT_FALSE(item->visible()) << "an enemy's revival hides its item";
}

}  // namespace

namespace {

TEST_F(IdleScreen, TheDailyCapStopsBothWaysIntoAChallenge) {
    if (!g_taskConTrol) ASSERT_EQ(pf::loadModule("app.control.taskConTrol"), pf::LoadResult::Loaded);
    Value counter = Value::object({{"id", g_TaskStatisticsType.Daily_guajiNums}, {"num", tbGameConst.petTzNum}});
    Value all = Value::table();
    all.set(Value(g_TaskStatisticsType.Daily_guajiNums), counter);
    deliver("response_taskInfo",
            Value::object({{"itype", 0}, {"taskStatisticsInfo", Value::object({{"taskStatisticsInfo", all}})}}));
    const std::string capTip = "每日可挑战" + std::to_string(tbGameConst.petTzNum) + "次，已达上限";
    ASSERT_TRUE(tap(v, "btnTz"));
    EXPECT_EQ(tips.back().text, capTip);
    EXPECT_FALSE(wnd->isBoss);
    tips.clear();
    ASSERT_TRUE(tap(v, "btnSelect"));
    ASSERT_TRUE(tap(levelRow(13), "btnLev1"));
    ASSERT_TRUE(confirm);
    confirm();
    EXPECT_EQ(tips.back().text, capTip) << "also after the level item's dialog";
    EXPECT_FALSE(wnd->isBoss);
}

}  // namespace
