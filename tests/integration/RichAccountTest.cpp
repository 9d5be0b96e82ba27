// The sample accounts by taps alone, as a player walks them: the rich one
// (tools/devserver/sample/rich.json: level 35, maps up to 12, a run left on map 5) from its
// hub to every built screen but the trial, the veteran one (veteran.json, level 70) to the
// trial and a floor fought to its end, and the new one's locked hub entries.
#include <algorithm>

#include "SampleEnv.h"
#include "app/common/WndMgr.h"
#include "app/control/bat/batContorl.h"
#include "app/control/baseConTrol.h"
#include "app/gData/tbMsg/shilianMsg.h"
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
    // Back to the hub: the screen's close where it shows one, else the hub's tab of the
    // bottom bar.
    ::testing::AssertionResult backToHub(const char* wnd) {
        const char* closeName = nullptr;
        for (const char* c : {"closeBtn", "btnClose", "closeBtnD", "btnCz"})
            if (auto close = at(wnd, c); close && close->isShown()) {
                closeName = c;
                break;
            }
        auto r = closeName ? tapIn(wnd, closeName) : tapTab(3);
        if (!r) return r;
        if (!pump([] { return topIs("MainScene"); }))
            return ::testing::AssertionFailure() << "the hub is not back after " << wnd;
        return ::testing::AssertionSuccess();
    }
    // A feature of the hub's list (button n of "mainlist/item").
    static ::testing::AssertionResult feature(int n) { return tapIn("MainScene", "mainlist/item/btn" + std::to_string(n)); }
};

// The third sample account: level 70, maps up to 20, the tower trial open.
class VeteranAccount : public RichAccount {
  protected:
    std::string scenarioFile() const override { return "veteran.json"; }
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

    // The shop, the welfare and offer panels and the arena of the hub's buttons, the
    // exploration field of its list and the idle field of its bottom bar: each comes up on
    // top, and the way back leads to the hub.
    const std::pair<const char*, const char*> more[] = {
        {"mainlist/item/btn8", "b_shop"}, {"btnMail", "b_mail"},       {"btnVip", "b_vipPanle"},
        {"btnQd", "b_7DatePanle"},        {"btnLev", "b_levPanle"},    {"btnFirst", "b_frestCzPanle"},
        {"btnhb", "b_frestHBPanle"},      {"yuakaBtn", "b_yuekaPanle"}, {"btnFL", "b_flkPanle"},
        {"btnJJC", "b_jjc"},              {"mainlist/item/btn12", "B_mapFubenPlayer"},
    };
    for (const auto& [button, wnd] : more) {
        SCOPED_TRACE(wnd);
        ASSERT_TRUE(tapIn("MainScene", button));
        ASSERT_TRUE(pump([w = wnd] { return topIs(w); })) << g_WndMgr->getTopWndID().value_or("none");
        auto shown = g_WndMgr->getWnd(wnd);
        EXPECT_TRUE(shown && shown->rootLayout && shown->rootLayout->isShown());
        settle(30);
        ASSERT_TRUE(backToHub(wnd));
    }
    ASSERT_TRUE(tapTab(4));
    ASSERT_TRUE(pump([] { return topIs("B_mapFuben3"); }));
    ASSERT_TRUE(tapTab(3));
    ASSERT_TRUE(pump([] { return topIs("MainScene"); }));

    // The tower trial asks for level 70: at 35 its entry leaves the hub on top.
    ASSERT_TRUE(feature(15));
    settle(30);
    EXPECT_TRUE(topIs("MainScene"));
    EXPECT_FALSE(g_WndMgr->getWnd("b_wjztSence") && g_WndMgr->getWnd("b_wjztSence")->rootLayout &&
                 g_WndMgr->getWnd("b_wjztSence")->rootLayout->isShown());
}

// The third account (veteran.json: level 70, maps up to 20, floor 4 of the trial) from its
// hub to the trial lobby, a floor fought to its end panel and back to the hub.
TEST_F(VeteranAccount, TheTrialFromTheHubToAFloorsEndPanel) {
    EXPECT_EQ(g_baseConTrol->getRoleLev().first, 70);
    ASSERT_TRUE(feature(15));
    ASSERT_TRUE(opened("b_wjztSence", "textTitle"));
    EXPECT_EQ(sampleCount("request_shilianInfo", 0), 1u);
    ASSERT_TRUE(pump([] {
        auto t = at("b_wjztSence", "textTitle");
        return t && t->text() == "上古炼狱（4层）";
    }));

    // The fight is seeded from the device clock: one course on every run.
    pf::director().setDeviceTime(1700000123);
    ASSERT_TRUE(tapIn("b_wjztSence", "btnTz"));
    ASSERT_TRUE(opened("B_wujinBatSence", "fubenName"));
    EXPECT_EQ(at("B_wujinBatSence", "fubenName")->text(), "遗忘者试炼（4层）");
    auto fight = g_WndMgr->getWnd("B_wujinBatSence");
    ASSERT_TRUE(pump(
        [&] {
            auto c = fight->rootLayout->getController("c1");
            return c && c->selectedIndex() == 1;
        },
        40000))
        << "the floor fight did not reach its end panel";
    ASSERT_TRUE(pump([this] { return sampleCount("request_shilianInfo", 1) + sampleCount("request_shilianInfo", 3) == 1; }));
    const bool won = sampleCount("request_shilianInfo", 1) == 1;
    // The server's answer: a win moves the account to floor 5, a loss keeps floor 4.
    ASSERT_TRUE(pump([won] { return g_shilianMsg->getInfoCeng() == (won ? 5 : 4); }));

    ASSERT_TRUE(tapIn("B_wujinBatSence", "endPanle/btnCz1"));
    ASSERT_TRUE(pump([] { return topIs("b_wjztSence"); }));
    EXPECT_EQ(at("b_wjztSence", "textTitle")->text(), won ? "上古炼狱（5层）" : "上古炼狱（4层）");
    ASSERT_TRUE(backToHub("b_wjztSence"));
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
