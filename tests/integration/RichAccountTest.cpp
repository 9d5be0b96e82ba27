// The two sample accounts by taps alone, as a player walks them: the rich one
// (tools/devserver/sample/rich.json: level 35, maps up to 12, a run left on map 5) from its
// hub to every built screen, and the new one's locked hub entries.
#include <algorithm>

#include "SampleEnv.h"
#include "app/common/WndMgr.h"
#include "app/control/bat/batContorl.h"
#include "app/gData/tbMsg/fubenFZMsg.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/views/B_WorldMap.h"
#include "app/views/B_mapFuben2.h"
#include "app/views/panle/quedingItem.h"
#include "app/views/wndPanle/ComponentPetDecPanle.h"
#include "app/views/wndPanle/b_storyMap.h"
#include "public/define/define.h"

namespace {

class RichAccount : public SampleLogin {
  protected:
    std::string scenarioFile() const override { return "rich.json"; }
    void SetUp() override {
        SampleLogin::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(loginToHub());
        settle(60);
        // Two hours of idle time: the hub offers the offline reward; collecting it ends the offer.
        auto off = g_GameDataMgr.rootObj ? g_GameDataMgr.rootObj->find("ComponentGjOff") : nullptr;
        ASSERT_TRUE(off && off->isShown());
        ASSERT_TRUE(testsupport::tapIn(off->asCom(), "btnGet"));
        ASSERT_TRUE(pump([] { return g_fubenFZMsg && g_fubenFZMsg->getOffTime() < 3600; }));
    }
    static bool topIs(const char* id) { return g_WndMgr->getTopWndID() == std::optional<std::string>(id); }
    static pf::ui::WidgetPtr at(const char* wnd, const std::string& path) {
        auto w = g_WndMgr->getWnd(wnd);
        return w && w->rootLayout ? w->rootLayout->getChildByPath(path) : nullptr;
    }
    // The screen came up on top with content: a text drawn, or a list with entries.
    ::testing::AssertionResult opened(const char* wnd, const std::string& path) {
        if (!pump([wnd] { return topIs(wnd); }))
            return ::testing::AssertionFailure() << wnd << " is not on top (" << g_WndMgr->getTopWndID().value_or("none")
                                                 << ")";
        const bool drawn = pump([wnd, path] {
            auto w = at(wnd, path);
            if (!w || !w->isShown()) return false;
            if (auto l = std::dynamic_pointer_cast<pf::ui::List>(w)) return l->numItems() > 0;
            return !w->text().empty();
        });
        if (!drawn) return ::testing::AssertionFailure() << wnd << "/" << path << " shows nothing";
        return ::testing::AssertionSuccess();
    }
    // Back to the hub: its tab of the bottom bar where the bar shows, else the screen's close.
    ::testing::AssertionResult backToHub(const char* wnd) {
        auto close = at(wnd, "closeBtn");
        auto r = close && close->isShown() ? tapIn(wnd, "closeBtn") : tapTab(3);
        if (!r) return r;
        if (!pump([] { return topIs("MainScene"); }))
            return ::testing::AssertionFailure() << "the hub is not back after " << wnd;
        return ::testing::AssertionSuccess();
    }
    // A feature of the hub's list (button n of "mainlist/item").
    static ::testing::AssertionResult feature(int n) { return tapIn("MainScene", "mainlist/item/btn" + std::to_string(n)); }
};

// The sample's new account: the tutorial account, level 6.
class NewAccount : public SampleLogin {};

}  // namespace

TEST_F(RichAccount, EveryBuiltScreenOpensByTapsFromTheHub) {
    // The hub: no tutorial, every built feature unlocked.
    EXPECT_FALSE(g_newGuideWnd && g_newGuideWnd->rootLayout);
    for (int i = 1; i <= 12; ++i)
        if (auto lock = at("MainScene", "mainlist/item/lockItem" + std::to_string(i)); lock && lock->isShown())
            EXPECT_NE(lock->data(), Value("c_lianqi")) << "forging stays locked";

    // The world map opens on the run left on map 5 (below the frontier, 12): resume it.
    ASSERT_TRUE(tapTab(2));
    ASSERT_TRUE(opened("B_WorldMap", "mapDecPanle/textFubenName"));
    auto wm = std::dynamic_pointer_cast<B_WorldMap>(g_WndMgr->getWnd("B_WorldMap"));
    EXPECT_EQ(wm->showMapCfgID, 5);
    EXPECT_EQ(wm->decState, 0);
    EXPECT_EQ(at("B_WorldMap", "mapDecPanle/btbDDD")->text(), "撤出");
    ASSERT_TRUE(tapIn("B_WorldMap", "mapDecPanle/btnBat"));
    ASSERT_TRUE(opened("B_mapFuben2", "textFBName"));
    if (g_b_storyMap && g_b_storyMap->view()) ASSERT_TRUE(testsupport::tapIn(g_b_storyMap->view(), "touchBg"));
    auto run = std::dynamic_pointer_cast<B_mapFuben2>(g_WndMgr->getWnd("B_mapFuben2"));
    EXPECT_EQ(run->enemyItems.size(), 3u);  // map 5: three lords and the boss
    // The chosen tower buff (2, slot 2) on the pick; the offer is held, nothing is asked.
    ASSERT_TRUE(tapIn("B_mapFuben2", "btnXmTa"));
    EXPECT_EQ(run->rootLayout->getController("c5")->selectedIndex(), 5);
    EXPECT_EQ(run->rootLayout->getChildByPath("xmTaPanle/item2")->asCom()->getController("c1")->selectedIndex(), 1);
    ASSERT_TRUE(tapIn("B_mapFuben2", "xmTaPanle/item2/btnClosd"));
    settle(30);
    // The run resumed without entering anew, and no offer was asked for.
    EXPECT_EQ(sampleCount("request_geFubenMsg", 3000), 0u);
    EXPECT_EQ(sampleCount("request_geFubenMsg", 14), 0u);

    // A fight against the second lord on the battle screen, and back to the field.
    pf::director().runFor(2, 0.05);  // the field scrolls to the last lord
    // The lords stand on random spots of the wide field: drag it until the lord shows.
    auto lord = run->enemyItems[2];
    ASSERT_TRUE(lord);
    run->rootLayout->getChild("fieldPanle")->asCom()->scrollPane()->scrollToView(lord->x(), lord->y(), lord->width(),
                                                                                 lord->height());
    ASSERT_TRUE(tapIn("B_mapFuben2", "fieldPanle/page/enemy2"));
    ASSERT_TRUE(tapIn("B_mapFuben2", "btnStartBat"));
    ASSERT_TRUE(opened("B_batSence", "fubenName"));
    ASSERT_TRUE(pump(replayStarted));
    for (int i = 0; i < 40000 && !g_batContorl->sendMsg; ++i) pf::director().step(0.05);
    ASSERT_TRUE(g_batContorl->sendMsg) << "the replay did not end";
    ASSERT_TRUE(pump(battleEndShown));
    ASSERT_TRUE(tapIn("B_batSence", "closeBtnD"));
    ASSERT_TRUE(pump([] { return topIs("B_mapFuben2"); }));
    // Away from the run, back on the world map, then the hub.
    ASSERT_TRUE(tapIn("B_mapFuben2", "closeBtnD"));
    ASSERT_TRUE(g_quedingItem && g_quedingItem->panel());
    ASSERT_TRUE(testsupport::tapIn(g_quedingItem->panel(), "Button2"));  // "暂离"
    ASSERT_TRUE(pump([] { return topIs("B_WorldMap"); }));
    ASSERT_TRUE(tapTab(3));
    ASSERT_TRUE(pump([] { return topIs("MainScene"); }));

    // The hero screen, its artifact and its pet.
    ASSERT_TRUE(tapTab(1));
    ASSERT_TRUE(opened("B_playerSence", "textName"));
    ASSERT_TRUE(tapIn("B_playerSence", "sqItem"));
    ASSERT_TRUE(opened("b_shenqi", "sqList"));
    ASSERT_TRUE(tapIn("b_shenqi", "closeBtn"));
    ASSERT_TRUE(pump([] { return topIs("B_playerSence"); }));
    ASSERT_TRUE(tapIn("B_playerSence", "btnPet"));
    // The first hero's pet: its detail popup over the hero screen.
    ASSERT_TRUE(pump([] { return g_ComponentPetDecPanle && g_ComponentPetDecPanle->shown(); }));
    EXPECT_TRUE(g_ComponentPetDecPanle->panel()->isShown());
    ASSERT_TRUE(testsupport::tapIn(g_ComponentPetDecPanle->panel(), "closeBtn"));
    EXPECT_FALSE(g_ComponentPetDecPanle->shown());
    // The bag.
    ASSERT_TRUE(tapTab(5));
    ASSERT_TRUE(opened("b_bagSence", "euqList"));
    ASSERT_TRUE(backToHub("b_bagSence"));

    // The hub's feature list: daily activities, crafting, handbook, lotus, egg shop, first
    // clears and islands.
    struct Feature {
        int button;
        const char* wnd;
        const char* content;
    };
    const Feature features[] = {
        {9, "B_RenwuSence", "textName"},        {3, "B_mainRenwuSence", "rwList"},
        {14, "b_farmSence", "farmList"},        {6, "c_liandan", "dyName"},
        {5, "c_lianqi", "pfName"},              {4, "b_tujianSence", "taoList"},
        {10, "b_qinglianScene", "textFreeAttNum"}, {11, "B_petGetSence", "textTb"},
        {2, "b_firstKillSence", "firstList"},   {13, "b_fudiSence", "item1"},
    };
    for (const auto& f : features) {
        SCOPED_TRACE(f.wnd);
        ASSERT_TRUE(feature(f.button));
        EXPECT_TRUE(opened(f.wnd, f.content));
        if (std::string(f.wnd) == "c_liandan") {
            // The recipe book from the furnace.
            ASSERT_TRUE(tapIn("c_liandan", "btnPeifang"));
            EXPECT_TRUE(opened("d_peifangPanleD", "peifList"));
            ASSERT_TRUE(tapIn("d_peifangPanleD", "closeBtn"));
            ASSERT_TRUE(pump([] { return topIs("c_liandan"); }));
        }
        ASSERT_TRUE(backToHub(f.wnd));
    }
}

TEST_F(NewAccount, EveryLockedHubEntryShowsItsCaption) {
    ASSERT_TRUE(loginToHub());
    ASSERT_TRUE(skipTutorial());
    const int64_t lev = 6;  // the sample account's level
    int locked = 0;
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        auto hub = g_WndMgr->getWnd("MainScene");
        auto lock = hub->rootLayout->getChildByPath("mainlist/item/lockItem" + std::to_string(i));
        ASSERT_TRUE(lock);
        const WndRow* row = g_WndMgr->getTbWndMsg(lock->data().asString());
        ASSERT_TRUE(row && row->openLev);
        if (*row->openLev <= lev) {
            EXPECT_FALSE(lock->isShown());
            continue;
        }
        ++locked;
        EXPECT_TRUE(lock->isShown());
        EXPECT_EQ(lock->text(), std::to_string(*row->openLev) + "级开启");
        // The caption lies on screen over its entry: a tap there reaches the entry's button.
        const auto centre = lock->node()->convertToWorldSpace({lock->width() / 2, lock->height() / 2});
        const auto ui = pf::worldToUi(centre);
        const auto hit = pf::ui::tapAt(ui.x, ui.y);
        ASSERT_TRUE(hit.target);
        EXPECT_NE(hit.target->path().find("mainlist/item/btn"), std::string::npos) << hit.target->path();
    }
    EXPECT_EQ(locked, 11);
}
