// The main road over the sample scenario: from the hub to the world map, into map 1, a
// fight against its first lord on the battle screen with the animated replay, and back to
// the field with the drops; the world map's guards, sweep and pages; leaving a run; the
// first-clear list and the chapter card.
#include <algorithm>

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
        if (g_newGuideWnd) g_newGuideWnd->closeWnd();
        tips.clear();
    }
    std::shared_ptr<B_WorldMap> worldMap() const {
        return std::dynamic_pointer_cast<B_WorldMap>(g_WndMgr->getWnd("B_WorldMap"));
    }
    std::shared_ptr<B_mapFuben2> runScreen() const {
        return std::dynamic_pointer_cast<B_mapFuben2>(g_WndMgr->getWnd("B_mapFuben2"));
    }
    std::shared_ptr<B_WorldMap> openWorldMap() {
        g_WndMgr->touchMainBtn2(nullptr, touchMainBtn_FbBat);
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
    // Enters map 1 from the world map and waits for the run screen.
    std::shared_ptr<B_mapFuben2> enterMapOne() {
        auto wm = openWorldMap();
        if (!wm) return nullptr;
        wm->setMapDecPanle(Value(1));
        wm->touchBat();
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
    root->click("b_storyMap/touchBg");  // the card goes with the touch
    EXPECT_FALSE(g_b_storyMap->view());
    ASSERT_TRUE(root->click("B_mapFuben2/fieldPanle/page/enemy1"));
    EXPECT_EQ(pageOf(run->rootLayout, "c5"), 1);
    EXPECT_EQ(run->curCeng, 1);
    EXPECT_EQ(root->textAt("B_mapFuben2/textEnemyName"), "森林狼");
    ASSERT_TRUE(root->click("B_mapFuben2/btnStartBat"));
    ASSERT_TRUE(topIs("B_batSence"));
    EXPECT_EQ(pageOf(run->rootLayout, "c5"), 0);
    // The simulation asks for the heroes' attributes; the replay then plays on the clock.
    ASSERT_TRUE(pump([this] { return fuben(7) == 1; }));
    settleAnswers();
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
    run->showFloorDec(1);
    EXPECT_EQ(tips, std::vector<std::string>{"已被击杀"});

    // Stepping away keeps the run; the world map's battle button reopens it unasked.
    ASSERT_TRUE(root->click("B_mapFuben2/closeBtnD"));
    ASSERT_TRUE(g_quedingItem && g_quedingItem->panel());
    EXPECT_EQ(root->textAt("queding_panle/Button2"), "暂离");
    root->click("queding_panle/Button2");  // the dialog goes with the press
    EXPECT_TRUE(topIs("B_WorldMap"));
    EXPECT_FALSE(runScreen());
    const size_t sent = fubenAll();
    wm = worldMap();
    wm->setMapDecPanle(Value(1));
    EXPECT_EQ(wm->decState, 0);  // the current map
    wm->touchBat();
    EXPECT_TRUE(topIs("B_mapFuben2"));
    settleAnswers();
    EXPECT_EQ(fubenAll(), sent);
}
