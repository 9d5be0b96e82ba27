// The main road over the sample scenario: from the hub to the world map, into map 1, a
// fight against its first lord on the battle screen with the animated replay, and back to
// the field with the drops; the world map's guards, sweep and pages; leaving a run; the
// first-clear list and the chapter card.
#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "SampleEnv.h"
#include "app/control/bat/batContorl.h"
#include "app/control/taskConTrol.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/firstOpenMsg.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/views/B_WorldMap.h"
#include "app/views/B_mapFuben2.h"
#include "app/views/b_firstKillSence.h"
#include "app/views/devRoadWalk.h"
#include "app/views/panle/newGuideWnd.h"
#include "app/views/panle/quedingItem.h"
#include "app/views/wndPanle/b_storyMap.h"
#include "public/define/define.h"

namespace {

class WorldMapRoad : public SampleLogin {
  protected:
    void SetUp() override {
        SampleLogin::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(loginToHub());
        // The sample account's first tutorial group waits on the hub; this road does not
        // follow it.
        ASSERT_TRUE(skipTutorial());
        tips.clear();
    }
    std::shared_ptr<B_WorldMap> worldMap() const {
        return std::dynamic_pointer_cast<B_WorldMap>(g_WndMgr->getWnd("B_WorldMap"));
    }
    std::shared_ptr<B_mapFuben2> runScreen() const {
        return std::dynamic_pointer_cast<B_mapFuben2>(g_WndMgr->getWnd("B_mapFuben2"));
    }
    std::shared_ptr<B_WorldMap> openWorldMap() {
        EXPECT_TRUE(tapTab(2));
        pump([this] { return topIs("B_WorldMap"); });
        EXPECT_TRUE(skipTutorial());  // the world map's own tutorial group
        return worldMap();
    }
    bool topIs(const char* id) const { return g_WndMgr->getTopWndID() == std::optional<std::string>(id); }
    size_t fuben(int nType) const { return sampleCount("request_geFubenMsg", nType); }
    size_t fubenAll() const { return sample->received("request_geFubenMsg").size(); }
    // Lets requests that were sent reach the server (and their answers come back).
    void settleAnswers() { settle(120); }
    int pageOf(const std::shared_ptr<pf::ui::Widget>& w, const std::string& c) const {
        auto com = w ? w->asCom() : nullptr;
        auto ctrl = com ? com->getController(c) : nullptr;
        return ctrl ? ctrl->selectedIndex() : -1;
    }
    void setOther(int64_t id, const Value& v) { g_baseMsg->setOtherByID(Value(id), v); }
    // The world map's node of a map, on the page shown.
    ::testing::AssertionResult tapNode(int64_t map) {
        const auto [p, i] = B_WorldMap::nodeOf(map);
        return tapIn("B_WorldMap", "mapPanle" + std::to_string(p) + "/node" + std::to_string(i));
    }
    // Enters map 1 from the world map and waits for the run screen.
    std::shared_ptr<B_mapFuben2> enterMapOne() {
        auto wm = openWorldMap();
        if (!wm) return nullptr;
        EXPECT_TRUE(tapNode(1));
        EXPECT_TRUE(tapIn("B_WorldMap", "mapDecPanle/btnBat"));
        pump([this] { return topIs("B_mapFuben2"); });
        return runScreen();
    }
};

bool hasTipStarting(const std::vector<std::string>& tips, const std::string& head) {
    return std::any_of(tips.begin(), tips.end(), [&](const std::string& t) { return t.rfind(head, 0) == 0; });
}

}  // namespace

TEST_F(WorldMapRoad, HubToMapOneFirstLordAndBackWithTheDrops) {
    auto wm = openWorldMap();
    ASSERT_TRUE(wm);
    EXPECT_TRUE(topIs("B_WorldMap"));
    // No current run: the detail shows the frontier map (3) on the first page.
    EXPECT_EQ(wm->showMapCfgID, 3);
    EXPECT_EQ(wm->curPage, 0);
    EXPECT_EQ(wm->decState, 3);

    ASSERT_TRUE(root->click("B_WorldMap/mapPanle0/node1"));
    EXPECT_EQ(wm->showMapCfgID, 1);
    EXPECT_EQ(wm->decState, 1);  // a cleared map
    ASSERT_TRUE(root->click("B_WorldMap/mapDecPanle/btnBat"));
    ASSERT_TRUE(pump([this] { return topIs("B_mapFuben2"); }));
    EXPECT_EQ(fuben(3000), 1u);
    auto run = runScreen();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->mapCfgID, 1);
    EXPECT_EQ(g_baseMsg->getCurMap(), 1);
    // Map 1 has five floors: four lords on the first spawn spots in order.
    ASSERT_EQ(run->enemyItems.size(), 4u);
    const auto& spots = B_mapFuben2::spawnSpots();
    for (int64_t f = 1; f <= 4; ++f) {
        EXPECT_EQ(run->enemyItems[f]->x(), spots[static_cast<size_t>(f - 1)].first) << f;
        EXPECT_EQ(run->enemyItems[f]->y(), spots[static_cast<size_t>(f - 1)].second) << f;
    }
    EXPECT_FALSE(g_WndMgr->mainBtn && g_WndMgr->mainBtn->visible());

    // The first lord's detail, then the fight on the battle screen.
    pf::director().runFor(2, 0.05);  // the field scrolls to the last lord
    // The first opening of a map with the frontier at 3 shows its chapter card once.
    ASSERT_TRUE(g_b_storyMap && g_b_storyMap->view());
    EXPECT_EQ(root->textAt("b_storyMap/title"), "迷雾森林");
    ASSERT_TRUE(root->click("b_storyMap/touchBg"));  // the card goes with the touch
    EXPECT_FALSE(g_b_storyMap->view());
    // A run without a tower buff asked for the offer on opening; its answer opened the
    // pick over the field, which covers the lords until the player picks or closes it.
    ASSERT_TRUE(pump([&] { return pageOf(run->rootLayout, "c5") == 5; }));
    EXPECT_EQ(fuben(14), 1u);
    EXPECT_FALSE(root->click("B_mapFuben2/fieldPanle/page/enemy1"));
    EXPECT_EQ(root->textAt("B_mapFuben2/xmTaPanle/item2/title"), "沉重枷锁");
    tips.clear();
    ASSERT_TRUE(root->click("B_mapFuben2/xmTaPanle/item1/btn"));
    ASSERT_TRUE(pump([this] { return fuben(13) == 1; }));
    ASSERT_TRUE(pump([&] { return pageOf(run->rootLayout->getChildByPath("xmTaPanle/item1"), "c1") == 1; }));
    EXPECT_EQ(pageOf(run->rootLayout->getChildByPath("xmTaPanle/item2"), "c1"), 2);
    ASSERT_TRUE(root->click("B_mapFuben2/xmTaPanle/item1/btnClosd"));
    EXPECT_EQ(pageOf(run->rootLayout, "c5"), 0);
    // The field's own buttons: the pick again (the offer is held: nothing is asked), the
    // line-up services and the class change.
    ASSERT_TRUE(root->click("B_mapFuben2/btnXmTa"));
    EXPECT_EQ(pageOf(run->rootLayout, "c5"), 5);
    ASSERT_TRUE(root->click("B_mapFuben2/xmTaPanle/item2/btnClosd2"));
    EXPECT_EQ(pageOf(run->rootLayout, "c5"), 0);
    ASSERT_TRUE(root->click("B_mapFuben2/btnDw"));
    EXPECT_EQ(pageOf(run->rootLayout, "c2"), 1);
    ASSERT_TRUE(root->click("B_mapFuben2/fubenSkillPanle/Button2"));
    EXPECT_EQ(pageOf(run->rootLayout, "c2"), 0);
    ASSERT_TRUE(root->click("B_mapFuben2/btnZZ"));
    EXPECT_EQ(pageOf(run->rootLayout, "c3"), 1);
    ASSERT_TRUE(root->click("B_mapFuben2/B_skillPanle/closeBtn"));
    EXPECT_EQ(pageOf(run->rootLayout, "c3"), 0);
    settleAnswers();
    EXPECT_EQ(fuben(14), 1u);
    ASSERT_TRUE(root->click("B_mapFuben2/fieldPanle/page/enemy1"));
    EXPECT_EQ(pageOf(run->rootLayout, "c5"), 1);
    EXPECT_EQ(run->curCeng, 1);
    EXPECT_EQ(root->textAt("B_mapFuben2/textEnemyName"), "森林狼");
    ASSERT_TRUE(root->click("B_mapFuben2/btnStartBat"));
    ASSERT_TRUE(topIs("B_batSence"));
    EXPECT_EQ(pageOf(run->rootLayout, "c5"), 0);
    // The simulation asks for the heroes' attributes; the replay then plays on the clock.
    ASSERT_TRUE(pump([this] { return fuben(7) == 1; }));
    ASSERT_TRUE(pump(replayStarted));
    for (int i = 0; i < 40000 && !g_batContorl->sendMsg; ++i) pf::director().step(0.05);
    ASSERT_TRUE(g_batContorl->sendMsg) << "the replay did not end";
    ASSERT_TRUE(pump([this] { return fuben(3001) == 1 && fuben(8) == 1; }));
    ASSERT_TRUE(pump([] { return g_fubenMsg->getfubenDropTbMsg().len() == 2; }));
    EXPECT_EQ(run->killInt, Value(1));
    pf::director().runFor(2, 0.05);  // the end panel opens

    // Leaving the battle screen announces the drops, asks for the heroes' health and lets
    // the lord fall.
    tips.clear();
    ASSERT_TRUE(root->click("B_batSence/closeBtnD"));
    EXPECT_TRUE(topIs("B_mapFuben2"));
    EXPECT_TRUE(hasTipStarting(tips, "获得：金币"));
    EXPECT_TRUE(hasTipStarting(tips, "获得：强化石"));
    ASSERT_TRUE(pump([this] { return fuben(12) == 1; }));
    EXPECT_EQ(pageOf(run->enemyItems[1], "c1"), 1);
    EXPECT_EQ(pageOf(run->enemyItems[1], "c2"), 1);
    pf::director().runFor(1, 0.05);
    EXPECT_TRUE(run->killInt.isNil());
    // The result reached the server once; the kill bar counts the beaten lord.
    settleAnswers();
    EXPECT_EQ(fuben(3001), 1u);
    EXPECT_EQ(fuben(8), 1u);
    auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(run->rootLayout->getChild("barKill"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(bar->max(), 4);
    // A beaten lord opens no detail.
    tips.clear();
    ASSERT_TRUE(root->click("B_mapFuben2/fieldPanle/page/enemy1"));
    EXPECT_EQ(tips, std::vector<std::string>{"已被击杀"});

    // Stepping away keeps the run; the world map's battle button reopens it unasked.
    ASSERT_TRUE(root->click("B_mapFuben2/closeBtnD"));
    ASSERT_TRUE(g_quedingItem && g_quedingItem->panel());
    EXPECT_EQ(root->textAt("queding_panle/Button2"), "暂离");
    ASSERT_TRUE(root->click("queding_panle/Button2"));  // the dialog goes with the press
    EXPECT_TRUE(topIs("B_WorldMap"));
    EXPECT_FALSE(runScreen());
    settleAnswers();
    const size_t sent = fubenAll();
    wm = worldMap();
    ASSERT_TRUE(tapNode(1));
    EXPECT_EQ(wm->decState, 0);  // the current map, below the frontier
    EXPECT_EQ(root->textAt("B_WorldMap/mapDecPanle/btbDDD"), "撤出");
    ASSERT_TRUE(tapIn("B_WorldMap", "mapDecPanle/btnBat"));
    EXPECT_TRUE(topIs("B_mapFuben2"));
    settleAnswers();
    EXPECT_EQ(fubenAll(), sent);
    // Away again, the same page withdraws from the run.
    ASSERT_TRUE(root->click("B_mapFuben2/closeBtnD"));
    ASSERT_TRUE(root->click("queding_panle/Button2"));
    ASSERT_TRUE(tapNode(1));
    tips.clear();
    ASSERT_TRUE(tapIn("B_WorldMap", "mapDecPanle/btbDDD"));
    ASSERT_TRUE(pump([this] { return fuben(1000) == 1; }));
    ASSERT_TRUE(pump([this] { return !tips.empty() && tips.back() == "退出了副本"; }));
}

TEST_F(WorldMapRoad, EntryGuardsSendNothingWhenTheyRefuse) {
    auto wm = openWorldMap();
    ASSERT_TRUE(wm);
    auto dec = wm->rootLayout->getChild("mapDecPanle");
    const auto daily = [](int64_t id, int64_t n) { g_taskConTrol->setTaskFinishNum(Value(id), n); };
    const auto bag = [](int64_t id, int64_t n) {
        g_bagMsg->setGoodsTbMsg(Value::object({{"id", id}, {"number", n}}));
    };
    daily(g_TaskStatisticsType.Daily_ReloadFbFreeNum, 19);
    ASSERT_TRUE(tapNode(2));
    EXPECT_EQ(pageOf(dec, "c2"), 1);
    EXPECT_EQ(root->textAt("B_WorldMap/mapDecPanle/textFFree"), "免费（1）");

    daily(g_TaskStatisticsType.Daily_ReloadFbFreeNum, 20);
    settleAnswers();
    const size_t before = fubenAll();
    // No free entry and no ticket: the ticket prompt.
    ASSERT_TRUE(tapIn("B_WorldMap", "mapDecPanle/btnBat"));
    EXPECT_EQ(pageOf(dec, "c2"), 0);
    EXPECT_EQ(pageOf(wm->rootLayout, "c5"), 1);
    EXPECT_EQ(pageOf(wm->rootLayout->getChild("quedingPanle"), "c2"), 0);
    ASSERT_TRUE(root->click("B_WorldMap/quedingPanle/Button2"));
    EXPECT_EQ(pageOf(wm->rootLayout, "c5"), 0);
    // A ticket but the day's cap reached.
    bag(kDungeonTicket, 2);
    daily(g_TaskStatisticsType.Daily_fubenJuan, maxFubenNum);
    tips.clear();
    ASSERT_TRUE(tapIn("B_WorldMap", "mapDecPanle/btnBat"));
    EXPECT_EQ(tips, std::vector<std::string>{"已达每日使用副本卷上限10"});
    // Sweeps: no token, then the cap.
    ASSERT_TRUE(tapNode(1));
    ASSERT_TRUE(tapIn("B_WorldMap", "mapDecPanle/btbDDD"));
    EXPECT_EQ(pageOf(wm->rootLayout->getChild("quedingPanle"), "c2"), 1);
    ASSERT_TRUE(tapIn("B_WorldMap", "quedingPanle/Button2"));  // the prompt covers the panel
    bag(kSweepToken, 1);
    daily(g_TaskStatisticsType.Daily_SDjuan, tbGameConst.maxSDFubenNum);
    tips.clear();
    ASSERT_TRUE(tapIn("B_WorldMap", "mapDecPanle/btbDDD"));
    EXPECT_EQ(tips, std::vector<std::string>{"已达每日扫荡上限10"});
    settleAnswers();
    EXPECT_EQ(fubenAll(), before);

    // Within the caps: a ticket entry is sent, then a sweep whose drops the result shows.
    daily(g_TaskStatisticsType.Daily_fubenJuan, 0);
    daily(g_TaskStatisticsType.Daily_SDjuan, 0);
    ASSERT_TRUE(tapIn("B_WorldMap", "mapDecPanle/btbDDD"));
    ASSERT_TRUE(pump([this] { return fuben(11) == 1; }));
    ASSERT_TRUE(pump([&] { return pageOf(wm->rootLayout, "c5") == 2; }));
    EXPECT_TRUE(root->shownAt("B_WorldMap/endPanle/item2"));
    EXPECT_FALSE(root->shownAt("B_WorldMap/endPanle/item3"));
    EXPECT_EQ(sample->received("request_geFubenMsg").back().record.get("id").asInt(), 1);
}

TEST_F(WorldMapRoad, ASweepShowsTenTilesAndAnnouncesEveryDrop) {
    auto wm = openWorldMap();
    ASSERT_TRUE(wm);
    Value drops = Value::table();
    for (int i = 1; i <= 12; ++i) drops.push(Value::object({{"id", 11000002}, {"addNumber", i}}));
    g_fubenMsg->setfubenDropTbMsg(drops);
    wm->showMapShaoDanPanle();
    EXPECT_EQ(pageOf(wm->rootLayout, "c5"), 2);
    EXPECT_TRUE(root->shownAt("B_WorldMap/endPanle/item9"));
    tips.clear();
    ASSERT_TRUE(root->click("B_WorldMap/endPanle/btnShiqu"));
    EXPECT_EQ(pageOf(wm->rootLayout, "c5"), 0);
    ASSERT_EQ(tips.size(), 12u);
    EXPECT_EQ(tips[0], "获得：金币x1");
    EXPECT_EQ(tips[11], "获得：金币x12");
}

TEST_F(WorldMapRoad, TwoPagesOfSixtyNodesCloudsAndFloors) {
    EXPECT_EQ(B_WorldMap::nodeOf(60), std::make_pair(0, 60));
    EXPECT_EQ(B_WorldMap::nodeOf(61), std::make_pair(1, 1));
    EXPECT_EQ(B_WorldMap::nodeOf(120), std::make_pair(1, 60));
    // At open with a current map on the second page, that page and map are shown.
    setOther(otherDBMsgID.curMap, Value(65));
    auto wm = openWorldMap();
    ASSERT_TRUE(wm);
    EXPECT_EQ(wm->curPage, 1);
    EXPECT_EQ(wm->showMapCfgID, 65);
    EXPECT_EQ(pageOf(wm->rootLayout, "c1"), 1);
    // The sample has 100 maps (the idle levels use 71 to 100 too): forty nodes on the second page.
    int shown1 = 0;
    for (int i = 1; i <= 60; ++i) shown1 += root->shownAt("B_WorldMap/mapPanle1/node" + std::to_string(i));
    EXPECT_EQ(shown1, 40);
    EXPECT_EQ(root->textAt("B_WorldMap/mapPanle1/node5/title"), "3");  // the detailed map
    EXPECT_EQ(root->textAt("B_WorldMap/mapPanle1/node6/title"), "2");  // locked
    EXPECT_EQ(pageOf(wm->rootLayout->getChildByPath("mapPanle1/node5"), "c2"), 1);  // the marker
    ASSERT_TRUE(root->click("B_WorldMap/btnType"));
    EXPECT_EQ(wm->curPage, 0);
    int shown0 = 0;
    for (int i = 1; i <= 60; ++i) shown0 += root->shownAt("B_WorldMap/mapPanle0/node" + std::to_string(i));
    EXPECT_EQ(shown0, 60);
    EXPECT_EQ(root->textAt("B_WorldMap/mapPanle0/node1/title"), "1");

    struct Cloud {
        int64_t maxMap;
        int page, cloud;
    };
    for (const Cloud c : {Cloud{3, 0, 0}, Cloud{100, 0, 4}, Cloud{100, 1, 3}, Cloud{70, 1, 0}, Cloud{30, 0, 2}}) {
        setOther(otherDBMsgID.maxMap, Value(c.maxMap));
        wm->setMapPanle(c.page);
        EXPECT_EQ(pageOf(wm->rootLayout->getChild("mapPanle" + std::to_string(c.page)), "c1"), c.cloud)
            << c.maxMap << " page " << c.page;
    }
    setOther(otherDBMsgID.maxMap, Value(3));

    // Map 2 has four floors; its first floor two enemies.
    ASSERT_TRUE(tapNode(2));
    for (int f = 1; f <= 7; ++f)
        EXPECT_EQ(root->shownAt("B_WorldMap/mapDecPanle/btnCeng" + std::to_string(f)), f <= 4) << f;
    EXPECT_TRUE(root->shownAt("B_WorldMap/mapDecPanle/btnBoss2"));
    EXPECT_FALSE(root->shownAt("B_WorldMap/mapDecPanle/btnBoss3"));
    EXPECT_EQ(root->textAt("B_WorldMap/mapDecPanle/textMapLev"), "第一层");
    ASSERT_TRUE(root->click("B_WorldMap/mapDecPanle/btnCeng3"));
    EXPECT_EQ(root->textAt("B_WorldMap/mapDecPanle/textMapLev"), "第三层");
    EXPECT_TRUE(root->shownAt("B_WorldMap/mapDecPanle/btnBoss3"));
    EXPECT_EQ(root->textAt("B_WorldMap/mapDecPanle/textEnemyName"), "森林狼");
    // The drop list: the chest, the material, then the drop groups.
    auto list = std::dynamic_pointer_cast<pf::ui::List>(wm->rootLayout->getChildByPath("mapDecPanle/listView"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->numItems(), 2 + 2 + 1 + 1);
    // The state pages: locked, frontier, cleared.
    ASSERT_TRUE(tapNode(4));
    EXPECT_EQ(wm->decState, 2);
    ASSERT_TRUE(tapNode(3));
    EXPECT_EQ(wm->decState, 3);
}

// Leaving the field: the run's progress, the clear page against the level, a beaten boss,
// or the question.
TEST_F(WorldMapRoad, LeavingARunSendsWhatItsStateAsks) {
    const auto openRun = [this](Value record) {
        // An offer held: the screen does not ask for one (whose answer opens the pick).
        record.set(Value("xmTaInfo"), Value::table());
        g_fubenMsg->setfubenTbMsg(record);
        g_WndMgr->showWnd("B_mapFuben2", {Value(1)});
        return runScreen();
    };
    const auto kills = [](std::initializer_list<int> floors) {
        Value list = Value::table();
        for (int f : floors) list.push(Value(f));
        return list;
    };
    pf::settings().setInt("storyMap1", 1);
    openWorldMap();
    struct Case {
        const char* what;
        bool jindu;
        std::vector<int> killed;
        int overlay;
        int64_t maxMap;
        std::vector<int> sent;
        bool asks;
    };
    const Case cases[] = {
        {"no progress", false, {1}, 0, 3, {}, false},
        {"clear page, level below the frontier's", true, {1, 2, 3, 4, 5}, 3, 10, {1000}, false},
        {"clear page, level enough", true, {1, 2, 3, 4, 5}, 3, 3, {1001}, false},
        {"boss beaten", true, {5}, 0, 3, {1000}, false},
        {"lords left", true, {1}, 0, 3, {}, true},
    };
    for (const auto& c : cases) {
        setOther(otherDBMsgID.maxMap, Value(c.maxMap));
        Value record = Value::object({{"id", 1}, {"killEnemy", kills({})}});
        for (int f : c.killed) record.get(Value("killEnemy")).push(Value(f));
        if (c.jindu) record.set(Value("jindu"), Value(1));
        auto run = openRun(record);
        ASSERT_TRUE(run) << c.what;
        run->page("c5", c.overlay);
        settleAnswers();
        const auto before = sample->received("request_geFubenMsg").size();
        // The clear page covers the field: its own button leaves.
        EXPECT_TRUE(tapIn("B_mapFuben2", c.overlay == 3 ? "btnCz" : "closeBtnD")) << c.what;
        settleAnswers();
        const auto got = sample->received("request_geFubenMsg");
        std::vector<int> sent;
        for (size_t i = before; i < got.size(); ++i) sent.push_back(static_cast<int>(got[i].record.get("nType").asInt()));
        EXPECT_EQ(sent, c.sent) << c.what;
        const bool asked = g_quedingItem->panel() && root->textAt("queding_panle/text") == "退出是否重置副本数据";
        EXPECT_EQ(asked, c.asks) << c.what;
        if (c.sent.empty() && !c.asks) EXPECT_TRUE(topIs("B_WorldMap")) << c.what;
        if (asked) {
            root->click("queding_panle/Button");  // "重置"
            EXPECT_TRUE(pump([this] { return fuben(1000) >= 3; })) << c.what;
            EXPECT_TRUE(pump([this] { return topIs("B_WorldMap"); })) << c.what;
            EXPECT_EQ(tips.back(), "退出了副本");
        }
        g_WndMgr->openWnd("B_WorldMap");
    }
}

TEST_F(WorldMapRoad, ABeatenBossOpensTheClearedRunAndDeadHeroesKeepTheFightBack) {
    pf::settings().setInt("storyMap1", 1);
    openWorldMap();
    g_fubenMsg->setfubenTbMsg(Value::object({{"id", 1}, {"jindu", 1}, {"killEnemy", Value::array({Value(1), Value(5)})}}));
    g_WndMgr->showWnd("B_mapFuben2", {Value(1)});
    auto run = runScreen();
    ASSERT_TRUE(run);
    EXPECT_EQ(pageOf(run->rootLayout, "c9"), 1);
    EXPECT_TRUE(run->enemyItems.empty());
    pf::director().runFor(0.2, 0.05);
    ASSERT_TRUE(root->click("B_mapFuben2/btnIsEnd"));
    EXPECT_TRUE(pump([this] { return fuben(1000) == 1; }));
    EXPECT_TRUE(pump([this] { return topIs("B_WorldMap"); }));

    // Every line-up hero without health: the question in place of the fight.
    Value heroes = Value::table();
    for (int64_t id : {90000001, 90000002, 90000003})
        heroes.set(Value(id), Value::object({{"id", id}, {"heroHp", 0}, {"status", 3}}));
    g_fubenMsg->setfubenTbMsg(Value::object({{"id", 1}, {"jindu", 1}, {"killEnemy", Value::table()},
                                             {"tbBatHeroInfo", heroes}, {"xmTaInfo", Value::table()}}));
    g_WndMgr->showWnd("B_mapFuben2", {Value(1)});
    run = runScreen();
    ASSERT_TRUE(run);
    EXPECT_EQ(pageOf(run->rootLayout, "c9"), 0);
    pf::director().runFor(2, 0.05);  // the field scrolls to the last lord
    ASSERT_TRUE(tapIn("B_mapFuben2", "fieldPanle/page/enemy2"));
    ASSERT_TRUE(tapIn("B_mapFuben2", "btnStartBat"));
    EXPECT_TRUE(topIs("B_mapFuben2"));
    EXPECT_EQ(root->textAt("queding_panle/text"), "无存活英雄可进入战斗，是否退出重置副本数据");
    EXPECT_EQ(root->textAt("queding_panle/Button"), "好");
    root->click("queding_panle/Button");
    EXPECT_TRUE(pump([this] { return fuben(1000) == 2; }));
    // A fight lost brings no win answer: the battle screen's return changes no lord.
    g_WndMgr->showWnd("B_mapFuben2", {Value(1)});
    run = runScreen();
    ASSERT_TRUE(run);
    run->hitEnemyOne();
    for (const auto& [floor, item] : run->enemyItems) EXPECT_EQ(pageOf(item, "c2"), 0) << floor;
}

TEST_F(WorldMapRoad, QuickSettlementNeedsTheMonthCard) {
    pf::settings().setInt("storyMap1", 1);
    // The switch shows with the month card.
    setOther(otherDBMsgID.yuekaNum, Value(30));
    setOther(otherDBMsgID.yuekaFinishBat, Value(0));
    auto run = enterMapOne();
    ASSERT_TRUE(run);
    EXPECT_EQ(pageOf(run->rootLayout, "c7"), 1);
    tips.clear();
    ASSERT_TRUE(tapIn("B_mapFuben2", "checkBtn"));
    EXPECT_EQ(tips.back(), "开启快速结算");
    EXPECT_EQ(root->textAt("B_mapFuben2/checkBtn"), "1");
    ASSERT_TRUE(pump([this] { return sampleCount("request_msgString", 13) == 1; }));
    EXPECT_EQ(sample->received("request_msgString").back().record.get("value1").asInt(), 1);
    // A card that ran out while the field is open: the switch refuses.
    setOther(otherDBMsgID.yuekaNum, Value(0));
    tips.clear();
    ASSERT_TRUE(tapIn("B_mapFuben2", "checkBtn"));
    EXPECT_EQ(tips, std::vector<std::string>{"需要开启月卡"});
}

TEST_F(WorldMapRoad, TheChapterCardShowsOnceAndOnlyFromTheThirdMap) {
    setOther(otherDBMsgID.maxMap, Value(2));
    openWorldMap();
    g_fubenMsg->setfubenTbMsg(Value::object({{"id", 1}, {"jindu", 1}}));
    g_WndMgr->showWnd("B_mapFuben2", {Value(1)});
    EXPECT_FALSE(g_b_storyMap->view());
    EXPECT_EQ(pf::settings().getInt("storyMap1", 0), 0);
    setOther(otherDBMsgID.maxMap, Value(3));
    g_WndMgr->showWnd("B_mapFuben2", {Value(1)});
    ASSERT_TRUE(g_b_storyMap->view());
    EXPECT_EQ(g_b_storyMap->mapId(), 1);
    EXPECT_EQ(pf::settings().getInt("storyMap1", 0), 1);
    // The texts fade in one after the other.
    auto title = g_b_storyMap->view()->getChild("title");
    auto dec = g_b_storyMap->view()->getChild("testDec");
    pf::director().runFor(0.5, 0.05);
    EXPECT_GT(title->node()->getOpacity(), 0);
    EXPECT_EQ(dec->node()->getOpacity(), 0);
    pf::director().runFor(1.2, 0.05);
    EXPECT_GT(dec->node()->getOpacity(), 0);
    g_b_storyMap->closeWnd();
    g_WndMgr->showWnd("B_mapFuben2", {Value(1)});
    EXPECT_FALSE(g_b_storyMap->view());
}

TEST_F(WorldMapRoad, TheNewHeroNoticePopsUpOncePerHero) {
    setOther(otherDBMsgID.maxMap, Value(1));
    openWorldMap();
    g_fubenMsg->setfubenTbMsg(Value::object({{"id", 1}, {"jindu", 1}}));
    g_WndMgr->showWnd("B_mapFuben2", {Value(1)});
    auto run = runScreen();
    ASSERT_TRUE(run);
    EXPECT_EQ(pageOf(run->rootLayout, "c10"), 1);
    EXPECT_EQ(pageOf(run->rootLayout, "c5"), 4);
    EXPECT_EQ(root->textAt("B_mapFuben2/openHeroPanle/textDec"), "开启新英雄：法师");
    EXPECT_EQ(pf::settings().getInt("OpenHeroMsg90000002", 0), 1);
    g_WndMgr->showWnd("B_mapFuben2", {Value(1)});
    EXPECT_EQ(pageOf(run->rootLayout, "c10"), 1);
    EXPECT_EQ(pageOf(run->rootLayout, "c5"), 0);
}

TEST_F(WorldMapRoad, FirstClearListClaimsAClearedMap) {
    g_WndMgr->openWnd("b_firstKillSence");
    auto wnd = std::dynamic_pointer_cast<b_firstKillSence>(g_WndMgr->getWnd("b_firstKillSence"));
    ASSERT_TRUE(wnd);
    ASSERT_TRUE(pump([this] { return fuben(2000) == 1; }));
    auto list = std::dynamic_pointer_cast<pf::ui::List>(wnd->rootLayout->getChild("firstList"));
    ASSERT_TRUE(pump([&] { return list->visible(); }));
    EXPECT_EQ(list->numItems(), tbGameConst.maxMapLev);
    const auto row = [&](int64_t map) -> std::shared_ptr<pf::ui::Widget> {
        for (const auto& r : list->children())
            if (r->data().asInt(0) == map) return r;
        return nullptr;
    };
    ASSERT_TRUE(row(1) && row(2) && row(3));
    EXPECT_EQ(pageOf(row(1), "c1"), 2);  // claimed
    EXPECT_EQ(pageOf(row(2), "c1"), 1);  // cleared (below the frontier 3)
    EXPECT_EQ(pageOf(row(3), "c1"), 0);
    EXPECT_EQ(row(1)->asCom()->getChild("title")->text(), "1.迷雾森林");
    // The not-cleared row shows no button; the claimable one claims.
    EXPECT_FALSE(row(3)->asCom()->getChild("btn")->isShown());
    EXPECT_TRUE(pf::ui::click(row(2)->asCom()->getChild("btn")));
    ASSERT_TRUE(pump([this] { return fuben(2001) == 1; }));
    EXPECT_EQ(sample->received("request_geFubenMsg").back().record.get("id").asInt(), 2);
    ASSERT_TRUE(pump([&] { return pageOf(row(2), "c1") == 2; }));
    EXPECT_EQ(g_firstOpenMsg->getfirstOpenTbMsg(Value(2)).get(Value("status")), Value(1));
}

// The development walk (--walk) on the new account: it skips the tutorial, closes the
// chapter card, picks a tower buff and fights the first lord, every step a tap.
TEST_F(SampleLogin, TheDevelopmentWalkGoesByTapsAlone) {
    ASSERT_TRUE(loginToHub());
    std::optional<bool> reached;
    startDevRoadWalk([&reached](bool r) { reached = r; });
    // Game time runs ahead of real time (the fight's replay is long), yet slowly enough
    // for the server's answers on loopback.
    for (int i = 0; i < 100000 && !reached; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        pf::director().step(0.05);
    }
    ASSERT_TRUE(reached.has_value()) << "the walk did not end";
    EXPECT_TRUE(*reached);
    EXPECT_EQ(sampleCount("request_geFubenMsg", 13), 1u);  // the buff was picked
    EXPECT_EQ(sampleCount("request_geFubenMsg", 3001), 1u);
    auto run = std::dynamic_pointer_cast<B_mapFuben2>(g_WndMgr->getWnd("B_mapFuben2"));
    ASSERT_TRUE(run);
    EXPECT_EQ(run->rootLayout->getChildByPath("fieldPanle/page/enemy1")->asCom()->getController("c2")->selectedIndex(), 1);
}
