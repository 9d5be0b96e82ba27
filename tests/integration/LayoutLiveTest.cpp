// The layout check on the screens as the sample accounts reach them by taps: the new
// account's hub under the tutorial's first step and without it, the world map, the run
// screen, a fight, the hero screen, the bag, the pet screen, the trial battle window, and at
// a higher level the daily activities and the furnace; the rich account's hub with its
// offline reward, the world map with its maps unlocked, the shop, the welfare and offer
// panels, the arena, the islands, the idle field and the exploration field; the veteran
// account's trial lobby and a floor fight. Each screen's findings are printed, one line
// each; any fails the test.
#include "platform/settings/Settings.h"
#include <cstdlib>
#include <iostream>

#include "SampleEnv.h"
#include "app/common/itemPoolContorl.h"
#include "app/control/batPk/batContorlPK.h"
#include "platform/fs/FileUtils.h"
#include "app/control/baseConTrol.h"
#include "app/control/bat/batContorl.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/daoyuMsg.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/views/B_mapFubenPlayer.h"
#include "app/views/panle/b_talk.h"
#include "app/views/panle/newGuideWnd.h"
#include "app/views/panle/newPayerRw.h"
#include "app/views/wndPanle/b_storyMap.h"
#include "public/define/define.h"
#include "support/LayoutCheck.h"

#ifdef GAME_HAVE_DESKTOP

namespace {

using testsupport::layout::Finding;

class LayoutLive : public SampleLogin {
  protected:
    void SetUp() override {
        SampleLogin::SetUp();
        // The animation files, as the client finds them: the tutorial's finger among them.
        pf::fileUtils().appendSearchPath(std::string(GAME_SOURCE_DIR) + "/res/anim/");
    }
    bool topIs(const std::string& id) const {
        return g_WndMgr->getTopWndID() == std::optional<std::string>(id);
    }
    // The tutorial's steps on the screens reached (its overlay is checked over the hub).
    void dismissTutorial() {
        if (g_newGuideWnd && g_newGuideWnd->rootLayout) g_newGuideWnd->closeWnd();
        if (g_b_talk) g_b_talk->closeWnd();
    }
    // The check of the whole screen as shown, with the top window as the covering panel.
    void check(const std::string& what, bool tutorial = false) {
        settle(20);
        if (!tutorial) dismissTutorial();
        testsupport::layout::Options o;
        o.package = "live";
        o.component = what;
        if (auto top = g_WndMgr->getTopWndID())
            if (auto w = g_WndMgr->getWnd(*top); w && w->rootLayout) {
                o.covering.push_back(w->rootLayout);
                // The windows under the top one are covered by it.
                for (int i = 0; i < root->numChildren(); ++i) {
                    auto c = root->getChildAt(i);
                    if (c == w->rootLayout) break;
                    o.skip.push_back(c);
                }
            }
        // The battle screens' floating numbers and effects fly at random offsets for a
        // moment over whatever is there: they are not part of any screen's layout, and the
        // texts under them are judged without them.
        if (g_itemPoolContorl && g_itemPoolContorl->effParent()) o.leaveOut.push_back(g_itemPoolContorl->effParent());
        o.fields = fields;
        for (auto& f : testsupport::layout::checkLayout(root, o)) findings.push_back(std::move(f));
        // LAYOUT_PNG_DIR=folder: each screen checked, drawn there at the design size.
        if (const char* dir = std::getenv("LAYOUT_PNG_DIR")) {
            std::string file = what;
            for (char& ch : file)
                if (ch == ' ' || ch == ',' || ch == '/') ch = '_';
            pf::desktop::capturePng(std::string(dir) + "/" + file + ".png");
        }
    }
    // A tap as a player gives it; once more when a notice that popped up took the first.
    bool tapPath(const std::string& path) {
        bool ok = bool(root->click(path));
        if (!ok) {
            settle(10);
            ok = bool(root->click(path));
        }
        if (!ok)
            if (auto w = root->find(path)) {
                auto c = w->node()->convertToWorldSpace({w->width() / 2, w->height() / 2});
                auto hit = pf::ui::probeTap(c.x, 1440 - c.y);
                ADD_FAILURE() << path << ": the tap reached "
                              << (hit.target ? testsupport::layout::detail::pathOf(hit.target.get(), root.get()) : "nothing");
            }
        settle(10);
        return ok;
    }
    void TearDown() override {
        for (const auto& f : findings) std::cout << f.line() << "\n";
        EXPECT_TRUE(findings.empty()) << findings.size() << " layout findings";
        SampleLogin::TearDown();
    }
    std::vector<Finding> findings;
    std::vector<pf::ui::WidgetPtr> fields;  // see Options::fields
};

// The rich sample account (level 35, maps up to 12): every screen its hub opens.
class LayoutLiveRich : public LayoutLive {
  protected:
    std::string scenarioFile() const override { return "rich.json"; }
    void SetUp() override {
        LayoutLive::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(loginToHub());
        settle(60);
    }
    bool onTop(const char* wnd) {
        return pump([this, wnd] { return topIs(wnd); });
    }
    // Back to the hub as a player goes: the window's close, else the hub's tab.
    bool backToHub(const char* wnd) {
        auto w = g_WndMgr->getWnd(wnd);
        for (const char* close : {"closeBtn", "btnClose", "closeBtnD", "btnCz"})
            if (auto b = w && w->rootLayout ? w->rootLayout->getChild(close) : nullptr; b && b->isShown())
                return tapIn(wnd, close) && onTop("MainScene");
        return tapTab(3) && onTop("MainScene");
    }
};

// The veteran sample account (level 70, maps up to 20): the tower trial.
class LayoutLiveVeteran : public LayoutLiveRich {
  protected:
    std::string scenarioFile() const override { return "veteran.json"; }
};

}  // namespace

TEST_F(LayoutLive, TheMainRoadFromTheHubToAFight) {
    // The fight is seeded from the clock: one course on every run.
    setBatSeedClock([] { return int64_t{1766836800}; });
    ASSERT_TRUE(loginToHub());
    pf::director().runFor(1, 0.1);  // the tutorial's finger reaches its target
    ASSERT_TRUE(g_newGuideWnd && g_newGuideWnd->rootLayout);
    check("hub, tutorial", true);
    g_newGuideWnd->closeWnd();
    check("hub");

    ASSERT_TRUE(tapPath("bottomBtnPanle/btn2"));
    ASSERT_TRUE(pump([this] { return topIs("B_WorldMap"); }));
    check("world map");
    ASSERT_TRUE(tapPath("B_WorldMap/mapPanle0/node1"));
    ASSERT_TRUE(tapPath("B_WorldMap/mapDecPanle/btnBat"));
    ASSERT_TRUE(pump([this] { return topIs("B_mapFuben2"); }));
    pf::director().runFor(2, 0.05);
    if (g_b_storyMap && g_b_storyMap->view()) {
        pf::director().runFor(2, 0.05);  // the card has faded in
        check("run screen, chapter card");
        root->click("b_storyMap/touchBg");
    }
    // A run entered without a tower buff opens the pick over the field first.
    ASSERT_TRUE(pump([this] { return root->shownAt("B_mapFuben2/xmTaPanle/item1/btnClosd"); }));
    check("run screen, tower buffs");
    ASSERT_TRUE(tapPath("B_mapFuben2/xmTaPanle/item1/btnClosd"));
    check("run screen");
    ASSERT_TRUE(tapPath("B_mapFuben2/fieldPanle/page/enemy1"));
    check("run screen, lord");
    ASSERT_TRUE(tapPath("B_mapFuben2/btnStartBat"));
    ASSERT_TRUE(topIs("B_batSence"));
    // The replay starts when the server has answered the simulation's request: the screen
    // is looked at a fixed time into the replay, however long the answer took.
    ASSERT_TRUE(pump(replayStarted));
    pf::director().runFor(3, 0.05);
    check("battle");
    // The fight to its end, and back on the field with the lord beaten.
    for (int i = 0; i < 40000 && !g_batContorl->sendMsg; ++i) pf::director().step(0.05);
    ASSERT_TRUE(g_batContorl->sendMsg) << "the replay did not end";
    // The win panel opens on the server's answer to the report.
    ASSERT_TRUE(pump(battleEndShown));
    pf::director().runFor(2, 0.05);
    check("battle, end");
    ASSERT_TRUE(tapPath("B_batSence/closeBtnD"));
    ASSERT_TRUE(pump([this] { return topIs("B_mapFuben2"); }));
    // Leaving asks for the heroes' health; the field is looked at once it is answered.
    ASSERT_TRUE(pump([this] { return sampleCount("request_geFubenMsg", 12) == 1; }));
    settle(60);
    pf::director().runFor(1, 0.05);
    check("run screen, lord beaten");
}

TEST_F(LayoutLive, TheHeroScreenBagAndPets) {
    ASSERT_TRUE(loginToHub());
    pf::director().runFor(1, 0.1);
    if (g_newGuideWnd) g_newGuideWnd->closeWnd();
    ASSERT_TRUE(tapPath("bottomBtnPanle/btn1"));
    ASSERT_TRUE(pump([this] { return topIs("B_playerSence"); }));
    check("hero");
    ASSERT_TRUE(tapPath("bottomBtnPanle/btn5"));
    ASSERT_TRUE(pump([this] { return topIs("b_bagSence"); }));
    check("bag");
    // The pet screen opens from the idle battle, which is not built: the window manager
    // opens it as that button would.
    g_WndMgr->openWnd("B_petSence");
    ASSERT_TRUE(pump([this] { return topIs("B_petSence"); }));
    check("pets");
}

TEST_F(LayoutLive, TheDailyActivitiesAndTheFurnaceAtLevelForty) {
    ASSERT_TRUE(loginToHub());
    pf::director().runFor(1, 0.1);
    if (g_newGuideWnd) g_newGuideWnd->closeWnd();
    // The new-player pack was offered on this device before (the hub offers it once).
    pf::settings().setInt("newPlayerLibao", 1);
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(40));
    struct Case {
        const char* button;
        const char* wnd;
    } cases[] = {{"btn9", "B_RenwuSence"}, {"btn3", "B_mainRenwuSence"}, {"btn14", "b_farmSence"},
                 {"btn6", "c_liandan"}};
    for (const auto& c : cases) {
        g_WndMgr->openWnd("MainScene");
        settle(10);
        ASSERT_TRUE(tapPath(std::string("MainScene/mainlist/item/") + c.button)) << c.button;
        ASSERT_TRUE(pump([&] { return topIs(c.wnd); })) << c.wnd;
        pf::director().runFor(1, 0.1);
        check(c.wnd);
        if (std::string(c.wnd) == "B_mainRenwuSence") {
            // The title ladder over the sect tasks.
            ASSERT_TRUE(tapPath("B_mainRenwuSence/btnSmCw"));
            check("B_mainRenwuSence, title ladder");
        }
    }
}

TEST_F(LayoutLive, TheTrialBattleWindowMidFightAndAtItsEnd) {
    ASSERT_TRUE(loginToHub());
    pf::director().runFor(1, 0.1);
    if (g_newGuideWnd) g_newGuideWnd->closeWnd();
    // Level 70, which the trial asks for, under the cap of map 20.
    g_baseMsg->setOtherByID(Value(otherDBMsgID.maxMap), Value(20));
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(70));
    ASSERT_TRUE(tapPath("MainScene/mainlist/item/btn15"));
    ASSERT_TRUE(pump([] {
        auto w = g_WndMgr->getWnd("b_wjztSence");
        return w && w->rootLayout && w->rootLayout->visible();
    }));
    // The fight is seeded from the device clock: one course on every run.
    pf::director().setDeviceTime(1700000123);
    ASSERT_TRUE(tapPath("b_wjztSence/btnTz"));
    ASSERT_TRUE(pump([this] { return topIs("B_wujinBatSence"); }));
    pf::director().runFor(2, 0.05);
    check("B_wujinBatSence, mid-fight");
    auto w = g_WndMgr->getWnd("B_wujinBatSence");
    // To the end panel on game time: the fight waits on its animations alone.
    ASSERT_TRUE(testsupport::runGameFrames([&] { return w->rootLayout->getController("c1")->selectedIndex() == 1; }, 40000));
    pf::director().runFor(1, 0.05);
    check("B_wujinBatSence, end panel");
}

TEST_F(LayoutLive, TheArenaItsTabsAndAChallengeOnThePvpScreen) {
    setBatPkSeedClock([] { return int64_t{1700000000}; });
    ASSERT_TRUE(loginToHub());
    pf::director().runFor(1, 0.1);
    if (g_newGuideWnd) g_newGuideWnd->closeWnd();
    // The hub shows its arena button from level 20 (and its new-player pack from 7: seen).
    pf::settings().setInt("newPlayerLibao", 1);
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(40));
    g_WndMgr->openWnd("MainScene");
    settle(10);
    ASSERT_TRUE(tapPath("MainScene/btnJJC"));
    ASSERT_TRUE(pump([&] { return topIs("b_jjc"); }));
    settle(60);
    pf::director().runFor(1, 0.1);
    check("b_jjc camps");
    const char* tabs[] = {"btn2", "btn3", "btn4", "btn5"};
    for (const char* t : tabs) {
        ASSERT_TRUE(tapPath(std::string("b_jjc/") + t)) << t;
        settle(30);
        pf::director().runFor(1, 0.1);
        check(std::string("b_jjc tab ") + t);
    }
    ASSERT_TRUE(tapPath("b_jjc/btn1"));
    ASSERT_TRUE(tapPath("b_jjc/zyPanle1/headItemPlayer1"));
    settle(30);
    check("b_jjc opponent detail");
    ASSERT_TRUE(tapPath("b_jjc/playerDec/btnTz"));
    ASSERT_TRUE(pump([&] { return topIs("B_batPKSence"); }));
    pf::director().runFor(3, 0.05);
    check("B_batPKSence mid-fight");
    ASSERT_TRUE(pump([] { return g_batContorlPK && g_batContorlPK->sendMsg; }, 200000));
    pf::director().runFor(2, 0.05);
    check("B_batPKSence end panel");
}

TEST_F(LayoutLive, TheIslandsWithTheOwnSpotAndTheDefenceLog) {
    ASSERT_TRUE(loginToHub());
    pf::director().runFor(1, 0.1);
    if (g_newGuideWnd) g_newGuideWnd->closeWnd();
    ASSERT_TRUE(tapPath("MainScene/mainlist/item/btn13"));
    ASSERT_TRUE(pump([&] { return topIs("b_fudiSence"); }));
    if (g_newPayerRw && g_newPayerRw->panel()) g_newPayerRw->closeWnd();
    ASSERT_TRUE(pump([] { return g_daoyuMsg && g_daoyuMsg->getlingyuCfgID() != 0; }));
    check("b_fudiSence");
    ASSERT_TRUE(tapPath("b_fudiSence/btnQD"));
    ASSERT_TRUE(pump([] { return daoyuOwnSpot() > 0; }));
    check("b_fudiSence, own spot");
    ASSERT_TRUE(tapPath("b_fudiSence/item2"));
    check("b_fudiSence, a holder");
    ASSERT_TRUE(tapPath("b_fudiSence/btnBatNsg"));
    ASSERT_TRUE(pump([] { return g_daoyuMsg->getSortDaoyuBatMsg().size() == 2; }));
    check("b_fudiSence, defence log");
}

TEST_F(LayoutLiveRich, TheHubItsPanelsAndItsFeatures) {
    // Two hours away: the offline reward over the hub.
    auto off = g_GameDataMgr.rootObj ? g_GameDataMgr.rootObj->find("ComponentGjOff") : nullptr;
    ASSERT_TRUE(off && off->isShown());
    check("hub, offline reward");
    ASSERT_TRUE(closeOfflinePanel());
    check("hub");

    // The world map on the run left on map 5, the maps up to 12 unlocked.
    ASSERT_TRUE(tapTab(2));
    ASSERT_TRUE(onTop("B_WorldMap"));
    pf::director().runFor(1, 0.1);
    check("world map, maps unlocked");
    // Back on the hub by its tab, the world map kept open under it.
    ASSERT_TRUE(tapTab(3));
    ASSERT_TRUE(onTop("MainScene"));
    check("hub over the world map");
    // The idle field, the world map again and the hub, as a player goes along the tabs.
    ASSERT_TRUE(tapTab(4));
    ASSERT_TRUE(onTop("B_mapFuben3"));
    ASSERT_TRUE(tapTab(2));
    ASSERT_TRUE(onTop("B_WorldMap"));
    ASSERT_TRUE(tapTab(3));
    ASSERT_TRUE(onTop("MainScene"));
    check("hub after the idle field and the world map");

    // The shop, the welfare and the offer panels of the hub's buttons, and the features of
    // its list, each with the content its sample answers bring.
    struct Case {
        const char* button;  // a path in the hub
        const char* wnd;
    } cases[] = {
        {"mainlist/item/btn8", "b_shop"}, {"btnMail", "b_mail"},       {"btnVip", "b_vipPanle"},
        {"btnQd", "b_7DatePanle"},        {"btnLev", "b_levPanle"},    {"btnFirst", "b_frestCzPanle"},
        {"btnhb", "b_frestHBPanle"},      {"yuakaBtn", "b_yuekaPanle"}, {"btnFL", "b_flkPanle"},
        {"btnJJC", "b_jjc"},              {"mainlist/item/btn13", "b_fudiSence"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wnd);
        ASSERT_TRUE(tapPath(std::string("MainScene/") + c.button));
        ASSERT_TRUE(onTop(c.wnd));
        settle(60);
        pf::director().runFor(1, 0.1);
        check(c.wnd);
        ASSERT_TRUE(backToHub(c.wnd));
    }
}

TEST_F(LayoutLiveRich, TheIdleFieldAndTheExplorationField) {
    ASSERT_TRUE(closeOfflinePanel());
    // The idle battle behind the fourth tab: the placed pets' cards under the marching field.
    ASSERT_TRUE(tapTab(4));
    ASSERT_TRUE(onTop("B_mapFuben3"));
    // The monsters march over the field: one passing in front of another is no fault of
    // the layout, but none crosses into the pet cards below it.
    fields = {g_WndMgr->getWnd("B_mapFuben3")->rootLayout->getChild("enemyPanle")};
    pf::director().runFor(2, 0.05);
    check("B_mapFuben3");
    // Half a minute on: the first wave has marched down to the field's end.
    pf::director().runFor(30, 0.05);
    check("B_mapFuben3, the first wave at the exits");
    fields.clear();
    ASSERT_TRUE(tapTab(3));
    ASSERT_TRUE(onTop("MainScene"));

    // The exploration field with the sample players on it.
    ASSERT_TRUE(tapPath("MainScene/mainlist/item/btn12"));
    ASSERT_TRUE(onTop("B_mapFubenPlayer"));
    auto w = std::dynamic_pointer_cast<B_mapFubenPlayer>(g_WndMgr->getWnd("B_mapFubenPlayer"));
    ASSERT_TRUE(w);
    ASSERT_TRUE(pump([&] { return w->userItem.size() == 3; })) << "the sample players on the field";
    // The players and the monsters walk over the field.
    fields = {w->rootLayout->getChild("userPable"), w->rootLayout->getChild("userPable2")};
    pf::director().runFor(1, 0.05);
    check("B_mapFubenPlayer");
}

TEST_F(LayoutLiveVeteran, TheTrialWhereTheAccountReachesIt) {
    ASSERT_TRUE(closeOfflinePanel());
    // The trial's entry opens at level 70, the veteran account's level.
    const WndRow* row = g_WndMgr->getTbWndMsg("b_wjztSence");
    ASSERT_TRUE(row && row->openLev);
    ASSERT_GE(g_baseConTrol->getRoleLev().first, *row->openLev);
    ASSERT_TRUE(tapPath("MainScene/mainlist/item/btn15"));
    ASSERT_TRUE(onTop("b_wjztSence"));
    settle(30);
    check("b_wjztSence");
    // A floor fight as it starts and at its end panel (seeded from the device clock).
    pf::director().setDeviceTime(1700000123);
    ASSERT_TRUE(tapPath("b_wjztSence/btnTz"));
    ASSERT_TRUE(onTop("B_wujinBatSence"));
    pf::director().runFor(1, 0.05);
    check("B_wujinBatSence");
    auto fight = g_WndMgr->getWnd("B_wujinBatSence");
    ASSERT_TRUE(pump(
        [&] {
            auto c = fight->rootLayout->getController("c1");
            return c && c->selectedIndex() == 1;
        },
        40000));
    check("B_wujinBatSence, end panel");
}

#endif
