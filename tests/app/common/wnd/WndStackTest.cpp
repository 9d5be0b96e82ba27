// The window stack: opening in place, showing over, cuts, main windows, the level gate,
// the safe area, and the tab bar and head bar that windows ask for.
#include "WndEnv.h"
#include "app/common/gameMusic.h"
#include "app/control/baseConTrol.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "public/define/define.h"

using namespace wndtest;

namespace {

// `id` is used by Open, Show and Close, and `count` only by Preload. MgrClose needs neither, since
// the manager picks the window itself.
struct Step {
    enum Kind { Open, Show, Close, MgrClose, Preload } kind;
    std::string id;
    int count = 0;
};

// One row of the StackRules table. `stack` and `log` are compared whole, so an extra or missing
// hook call fails the row, while the three id lists check just the windows they name. `dev` stands
// last with a default so that most rows can leave it out.
struct Scenario {
    const char* name;
    int platform;
    int64_t lev;
    Value gm;
    std::vector<Step> steps;
    std::string stack;
    std::string log;
    std::vector<std::string> shownIds;   // views on screen
    std::vector<std::string> hiddenIds;  // alive, not on screen
    std::vector<std::string> goneIds;    // no screen object
    bool dev = false;                    // a development run (the client's --dev)
};

// These helpers keep each row's step list readable as a sequence of actions; open and show differ
// in that open obeys the level gate and hides or replaces, while show does neither.
Step open(const char* id) { return {Step::Open, id}; }
Step show(const char* id) { return {Step::Show, id}; }
Step closeOwn(const char* id) { return {Step::Close, id}; }
Step mgrClose() { return {Step::MgrClose, ""}; }
Step preload(int n) { return {Step::Preload, "", n}; }

}  // namespace

class WndStackTest : public WndEnv {};

// Each row is a full run on a freshly loaded shell: settings first, then the steps, then checks of
// the stack, the hook log and what is on screen. Rows share the fixture's root, log and globals,
// so the loop sets or clears each of them for every row.
TEST_F(WndStackTest, StackRules) {
    // Short names keep the rows compact. The platform matters to the rules: B_playerSence is
    // replaced like any window on iOS, but on Windows it stays alive and hidden beneath the next
    // window.
    const int ios = kTargetIphone, android = kTargetAndroid, windows = kTargetWindows;
    // Worked example, the cut row: before the last step the stack is MainScene, b_mail, b_shop,
    // b_setSence. Opening b_mail again drops it and the two above, which leaves no "close:" lines,
    // and builds a new b_mail, hence the second "init:b_mail open:b_mail" at the end of the log.
    // If b_mail is already on top, nothing is cut and the log gains just "open:b_mail". In the
    // Android row the last "open:B_playerSence" has no "init:" before it, because the preloaded
    // window was still alive and was used again.
    const Scenario cases[] = {
        {"open in place hides the hub and drops the replaced window without its close hook",
         ios,
         12,
         {},
         {open("MainScene"), open("b_shop"), open("b_mail")},
         "MainScene,b_mail",
         "init:MainScene open:MainScene init:b_shop open:b_shop init:b_mail open:b_mail",
         {"b_mail"},
         {"MainScene"},
         {"b_shop"}},
        {"the level gate refuses below the level on a phone",
         ios,
         11,
         {},
         {open("MainScene"), open("b_shop")},
         "MainScene",
         "init:MainScene open:MainScene",
         {"MainScene"},
         {},
         {"b_shop"}},
        {"the Windows profile keeps the level gate",
         windows,
         11,
         {},
         {open("MainScene"), open("b_shop")},
         "MainScene",
         "init:MainScene open:MainScene",
         {"MainScene"},
         {},
         {"b_shop"}},
        {"a GM account keeps the level gate outside a development run",
         android,
         11,
         true,
         {open("MainScene"), open("b_shop")},
         "MainScene",
         "init:MainScene open:MainScene",
         {"MainScene"},
         {},
         {"b_shop"}},
        {"a development run keeps the level gate for an account without gm",
         windows,
         11,
         false,
         {open("MainScene"), open("b_shop")},
         "MainScene",
         "init:MainScene open:MainScene",
         {"MainScene"},
         {},
         {"b_shop"},
         true},
        {"no level gate for a GM account in a development run",
         android,
         11,
         true,
         {open("MainScene"), open("b_shop")},
         "MainScene,b_shop",
         "init:MainScene open:MainScene init:b_shop open:b_shop",
         {"b_shop"},
         {"MainScene"},
         {},
         true},
        {"show over passes the gate and hides nothing",
         ios,
         1,
         {},
         {open("MainScene"), show("b_shop")},
         "MainScene,b_shop",
         "init:MainScene open:MainScene init:b_shop open:b_shop",
         {"MainScene", "b_shop"},
         {},
         {}},
        {"closing a shown window reveals the one below without reopening it",
         ios,
         1,
         {},
         {open("MainScene"), open("b_mail"), show("b_shop"), closeOwn("b_shop")},
         "MainScene,b_mail",
         "init:MainScene open:MainScene init:b_mail open:b_mail init:b_shop open:b_shop "
         "close:b_shop",
         {"b_mail"},
         {"MainScene"},
         {"b_shop"}},
        {"a cut at a window drops it and all above, then builds it anew",
         ios,
         20,
         {},
         {open("MainScene"), open("b_mail"), show("b_shop"), show("b_setSence"), open("b_mail")},
         "MainScene,b_mail",
         "init:MainScene open:MainScene init:b_mail open:b_mail init:b_shop open:b_shop "
         "init:b_setSence open:b_setSence init:b_mail open:b_mail",
         {"b_mail"},
         {"MainScene"},
         {"b_shop", "b_setSence"}},
        {"opening the top window only reruns its hook",
         ios,
         1,
         {},
         {open("MainScene"), open("b_mail"), open("b_mail")},
         "MainScene,b_mail",
         "init:MainScene open:MainScene init:b_mail open:b_mail open:b_mail",
         {"b_mail"},
         {"MainScene"},
         {}},
        {"closing with one window on the stack is refused",
         ios,
         1,
         {},
         {open("MainScene"), mgrClose()},
         "MainScene",
         "init:MainScene open:MainScene",
         {"MainScene"},
         {},
         {}},
        {"the manager's close takes the top window",
         ios,
         1,
         {},
         {open("MainScene"), open("b_mail"), mgrClose()},
         "MainScene",
         "init:MainScene open:MainScene init:b_mail open:b_mail close:b_mail",
         {"MainScene"},
         {},
         {"b_mail"}},
        {"on iOS the hero screen is an ordinary window",
         ios,
         1,
         {},
         {open("MainScene"), open("B_playerSence"), open("b_mail")},
         "MainScene,b_mail",
         "init:MainScene open:MainScene init:B_playerSence open:B_playerSence init:b_mail "
         "open:b_mail",
         {"b_mail"},
         {"MainScene"},
         {"B_playerSence"}},
        {"on Windows the hero screen is kept hidden beneath",
         windows,
         1,
         {},
         {open("MainScene"), open("B_playerSence"), open("b_mail")},
         "MainScene,B_playerSence,b_mail",
         "init:MainScene open:MainScene init:B_playerSence open:B_playerSence init:b_mail "
         "open:b_mail",
         {"b_mail"},
         {"MainScene", "B_playerSence"},
         {}},
        {"windows without a row or a screen class open nothing",
         ios,
         1,
         {},
         {open("MainScene"), open("componentSaiXuan"), open("noSuchWnd"), show("b_storyMap")},
         "MainScene",
         "init:MainScene open:MainScene",
         {"MainScene"},
         {},
         {}},
        {"Android preloading keeps main windows; a cut at the first leaves them alive, the "
         "replaced hub hidden",
         android,
         10,
         {},
         {preload(15), preload(20), preload(50), preload(70), preload(80), open("MainScene"),
          open("B_playerSence")},
         "B_playerSence",
         "init:B_playerSence open:B_playerSence init:B_petSence open:B_petSence init:b_bagSence "
         "open:b_bagSence init:B_WorldMap open:B_WorldMap init:MainScene open:MainScene "
         "open:B_playerSence",
         {"B_playerSence"},
         {"B_petSence", "b_bagSence", "B_WorldMap", "MainScene"},
         {}},
        {"the hub opened from the world map hides it though the cut takes it off the stack",
         windows,
         90,
         {},
         {open("MainScene"), open("B_WorldMap"), open("MainScene")},
         "MainScene",
         "init:MainScene open:MainScene init:B_WorldMap open:B_WorldMap open:MainScene",
         {"MainScene"},
         {"B_WorldMap"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log still holds the hooks of the previous row, and the expected text covers just
        // this one.
        wndLog().clear();
        g_Cfg.Platform = c.platform;
        g_GameDataMgr.gm = c.gm;
        // Written for every row, not just when true, because the flag is global and would
        // otherwise carry over from a development row to the next.
        setDevelopmentRun(c.dev);
        roleLev = c.lev;
        // Loading the shell again gives this row a manager with an empty stack. It follows the
        // assignments above so that the modules load with this row's platform, account and level
        // in place.
        reloadShell();
        for (const auto& s : c.steps) {
            switch (s.kind) {
                case Step::Open:
                    g_WndMgr->openWnd(s.id);
                    break;
                case Step::Show:
                    g_WndMgr->showWnd(s.id);
                    break;
                case Step::Close:
                    // The result of getWnd is used unchecked, so a row may close only a window
                    // that is alive at that step. This goes through the window's own close, unlike
                    // MgrClose, which closes whatever is on top.
                    g_WndMgr->getWnd(s.id)->close();
                    break;
                case Step::MgrClose:
                    g_WndMgr->closeWnd();
                    break;
                case Step::Preload:
                    // The count is passed as it stands; in the Android row successive counts of 15
                    // to 80 build main windows one after another, before any openWnd.
                    g_WndMgr->startGameReloadWnd(s.count);
                    break;
            }
        }
        EXPECT_EQ(stack(), c.stack);
        EXPECT_EQ(log(), c.log);
        for (const auto& id : c.shownIds) EXPECT_TRUE(shown(id)) << id << " shown";
        for (const auto& id : c.hiddenIds) {
            // Both checks are needed, because shown() is also false for a window that no longer
            // exists.
            EXPECT_NE(g_WndMgr->getWnd(id), nullptr) << id << " alive";
            EXPECT_FALSE(shown(id)) << id << " hidden";
        }
        for (const auto& id : c.goneIds) EXPECT_EQ(g_WndMgr->getWnd(id), nullptr) << id << " gone";
        // The root is made once per test, not per row, so views left by this row would otherwise
        // still lie under the next row's windows.
        root->removeChildren(true);
    }
}

// Follows the return value of openWnd through its cases: a new window gives its view, while a
// window already on top and a refused one both give null. A null result alone therefore does not
// mean that the window is not open.
TEST_F(WndStackTest, OpenReturnsTheViewAndNothingWhenRefusedOrOnTop) {
    auto view = g_WndMgr->openWnd("MainScene");
    ASSERT_NE(view, nullptr);
    // The returned view is the window's own rootLayout and not a wrapper around it, and it hangs
    // directly under the UI root.
    EXPECT_EQ(view, g_WndMgr->getWnd("MainScene")->rootLayout);
    EXPECT_EQ(view->parent(), root.get());
    EXPECT_EQ(guideTold, std::vector<std::string>{"MainScene"});  // a tutorial window
    // MainScene is already the top window, so the call returns null although the window stays
    // open.
    EXPECT_EQ(g_WndMgr->openWnd("MainScene"), nullptr);
    EXPECT_EQ(guideTold.size(), 1u);  // on top already: only its hook
    g_WndMgr->showWnd("b_mail");      // no tutorial flag
    g_WndMgr->showWnd("B_WorldMap");
    // The guide hook is told of shown windows as well as opened ones, but b_mail left no entry
    // between the two.
    EXPECT_EQ(guideTold, (std::vector<std::string>{"MainScene", "B_WorldMap"}));
    // Closed from the top down. Closing b_mail first would already have taken B_WorldMap with it,
    // and the next getWnd would have had nothing to return.
    g_WndMgr->getWnd("B_WorldMap")->close();
    g_WndMgr->getWnd("b_mail")->close();
    EXPECT_EQ(g_WndMgr->openWnd("b_shop"), nullptr);  // level 1 on iOS
    // The refused call changes nothing: MainScene is still on top and is still the current window.
    EXPECT_EQ(g_WndMgr->getTopWndID(), "MainScene");
    EXPECT_EQ(g_WndMgr->getCurWnd(), g_WndMgr->getWnd("MainScene"));
}

// Packages are shared between windows, so a cut may unload one only if no remaining window needs
// it. Here the cut at b_levPanle drops b_levPanle, b_shop, b_headSence and connectItem, and just
// the b_shop package goes.
TEST_F(WndStackTest, ACutRemovesOnlyPackagesNoWindowAtOrBelowUses) {
    auto& reg = pf::ui::PackageRegistry::instance();
    // Raised for the openWnd calls, which pass the level gate; the showWnd calls would work at any
    // level.
    roleLev = 20;
    g_WndMgr->openWnd("MainScene");
    g_WndMgr->openWnd("b_levPanle");   // package b_setSence
    g_WndMgr->showWnd("b_shop");       // package b_shop
    g_WndMgr->showWnd("b_headSence");  // package b_setSence
    g_WndMgr->showWnd("connectItem");  // package d_node
    // b_levPanle is second on the stack and not on top, so this cuts there and builds it again
    // instead of rerunning its hook.
    g_WndMgr->openWnd("b_levPanle");
    EXPECT_EQ(stack(), "MainScene,b_levPanle");
    EXPECT_FALSE(reg.hasPackage("b_shop"));
    // b_headSence used this package too and was dropped, yet the package must stay because the
    // rebuilt b_levPanle draws from it.
    EXPECT_TRUE(reg.hasPackage("b_setSence"));  // the cut point's package stays
    // Stays loaded as well, although connectItem has been cut.
    EXPECT_TRUE(reg.hasPackage("d_node"));
    EXPECT_TRUE(reg.hasPackage("a_mainSence"));
}

// The stack order and the drawing order can differ: showing a live window again moves its view to
// the front but leaves its place on the stack, and closing goes by the stack place.
TEST_F(WndStackTest, ShowingALowerLiveWindowKeepsTheOrderAndClosingCutsAtItsPlace) {
    g_WndMgr->openWnd("MainScene");
    g_WndMgr->openWnd("b_mail");
    g_WndMgr->showWnd("b_zsPanle");
    g_WndMgr->showWnd("b_mail");
    EXPECT_EQ(stack(), "MainScene,b_mail,b_zsPanle");
    // b_mail is now drawn in front of b_zsPanle, although the stack still lists it below.
    EXPECT_GT(rootIndex(g_WndMgr->getWnd("b_mail")->rootLayout),
              rootIndex(g_WndMgr->getWnd("b_zsPanle")->rootLayout));
    // b_mail has index 1 on the stack, so the close cuts from there: b_zsPanle at index 2 goes as
    // well, even though it was drawn behind b_mail.
    g_WndMgr->getWnd("b_mail")->close();
    EXPECT_EQ(stack(), "MainScene");
    EXPECT_EQ(g_WndMgr->getWnd("b_zsPanle"), nullptr);
    EXPECT_TRUE(shown("MainScene"));
}

// The offset does not grow with the inset. With a visible height of 1440, a safe height of 1440
// gives offset 0 and height 1440; safe heights of 1439 and 1300 (insets of 1 and 140) both give
// offset 60 and height 1440 - 60 = 1380.
TEST_F(WndStackTest, SafeAreaOffsetsAreZeroOrSixty) {
    struct Case {
        double safeHeight;
        const char* wnd;
        double basePos, height;
    } cases[] = {
        {1440, "b_shop", 0, 1440},   // no inset
        {1439, "b_shop", 60, 1380},  // any difference
        {1300, "b_shop", 60, 1380},  // whatever the inset
        {1300, "b_mail", 0, 1440},   // no safeArea child
    };
    g_Cfg.Platform = kTargetWindows;
    // The Windows profile keeps the gate, so at the default level openWnd would refuse the shop
    // and getWnd would find no window to measure.
    roleLev = 12;  // the shop's level
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.wnd) + " " + std::to_string(c.safeHeight));
        g_SafeAreaSize = {0, 0, 710, c.safeHeight};
        // The safe area is set before the shell is loaded again, so the fresh manager works with
        // this case's value from the start.
        reloadShell();
        g_WndMgr->openWnd("MainScene");
        g_WndMgr->openWnd(c.wnd);
        auto w = g_WndMgr->getWnd(c.wnd);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->basePos, c.basePos);
        EXPECT_EQ(w->height, c.height);
        // b_mail has no such child, so its case ends with the two checks above, which also show
        // that the window's own numbers stay at 0 and 1440.
        if (auto safe = w->rootLayout->getChild("safeArea")) {
            EXPECT_EQ(safe->y(), c.basePos);
            EXPECT_EQ(safe->height(), c.height);
        }
        root->removeChildren(true);
    }
}

// Pins the shipped window table. Adding or removing a row changes the count below, so this test
// has to be updated together with the table.
TEST_F(WndStackTest, TableLookups) {
    EXPECT_EQ(wndMsg().size(), 56u);
    // The lookup goes from a UI name to a window id. The two are often the same, but the next line
    // shows a window whose id differs from its UI name.
    EXPECT_EQ(g_WndMgr->getTbWndByUI("b_bagSence"), "b_bagSence");
    EXPECT_EQ(g_WndMgr->getTbWndByUI("c_minggeSence"), "b_qinglianScene");
    // An unknown name gives an empty optional here, while getTbWndMsg answers an unknown id with a
    // null pointer; callers must test each in its own way.
    EXPECT_EQ(g_WndMgr->getTbWndByUI("nothing"), std::nullopt);
    ASSERT_NE(g_WndMgr->getTbWndMsg("b_wjztSence"), nullptr);
    EXPECT_EQ(g_WndMgr->getTbWndMsg("b_wjztSence")->openLev, 70);
    EXPECT_EQ(g_WndMgr->getTbWndMsg("nope"), nullptr);
    // The module name depends on the row: MainScene sits directly under app.views under another
    // name, while connectItem sits in the panle folder.
    EXPECT_EQ(wndModuleName(*g_WndMgr->getTbWndMsg("MainScene")), "app.views.a_mainSence");
    EXPECT_EQ(wndModuleName(*g_WndMgr->getTbWndMsg("connectItem")), "app.views.panle.connectItem");
    EXPECT_EQ(g_WndMgr->getrootLayout(), pf::director().getRunningScene());
}

// Opening a window binds its standard children by name, and the test goes through them with real
// clicks: resource tips, two kinds of help button, and three ways to close. The steps build on one
// another, so the order of the clicks matters.
TEST_F(WndStackTest, CloseButtonsHelpAndResourceTipsAreBound) {
    roleLev = 12;
    std::vector<std::pair<int64_t, std::string>> displays;
    // Replaces the display callback with a recorder. It captures `displays` by reference, so it
    // must not be called once this test body has ended.
    shellHooks().setItemCallback = [&](int64_t res, const Value& key, int tag,
                                       const std::shared_ptr<pf::ui::Widget>& w) {
        // Key, tag and widget name are joined into one text, for example "b_shop/1/resTip1", so
        // that a whole binding can be compared at once.
        displays.push_back({res, key.toString() + "/" + std::to_string(tag) + "/" + w->name()});
    };
    g_WndMgr->openWnd("MainScene");
    // Opening MainScene may have bound tips of its own; they are dropped so that the comparison
    // covers just the shop's three.
    displays.clear();
    g_WndMgr->openWnd("b_shop");
    EXPECT_EQ(displays,
              (std::vector<std::pair<int64_t, std::string>>{{11000002, "b_shop/1/resTip1"},
                                                            {11000001, "b_shop/1/resTip2"},
                                                            {11000007, "b_shop/1/resTip3"}}));
    // "help" opens help id 3 (its custom data), "btnHelp" the number of its text data.
    ASSERT_TRUE(pf::ui::click(root->find("b_shop/help")));
    // The title is compared with row 3 of help_D rather than a literal, so the test survives a
    // change of the help text but not a wrong row.
    EXPECT_EQ(root->textAt("b_helpPanle/textName"), getCfgMsg("help_D", 3)["name"].toString());
    ASSERT_NE(root->find("b_helpPanle/closeBg"), nullptr);
    // A tap at a screen position goes through hit testing, unlike click on a widget, so this also
    // proves that the backdrop is what lies in front at that point.
    EXPECT_TRUE(pf::ui::tapAt(20, 20).claimed);  // the backdrop button closes it
    EXPECT_EQ(root->find("b_helpPanle"), nullptr);
    ASSERT_TRUE(pf::ui::click(root->find("b_shop/btnHelp")));
    // The same help window now shows row 2, so its content follows the button that opened it and
    // is not kept from the first time.
    EXPECT_EQ(root->textAt("b_helpPanle/textName"), getCfgMsg("help_D", 2)["name"].toString());
    root->click("b_helpPanle/closeBtn");
    EXPECT_EQ(root->find("b_helpPanle"), nullptr);
    // The diamond tip's button shows the offers window (not on Android).
    ASSERT_TRUE(root->click("b_shop/resTip2/btn"));
    // b_zsPanle lies over the shop instead of replacing it. This relies on the iPhone platform set
    // in SetUp.
    EXPECT_EQ(stack(), "MainScene,b_shop,b_zsPanle");
    // A close button: click sound, the window's close, then the close sound.
    pf::Audio::instance().clearHistory();
    root->click("b_zsPanle/closeBtn");
    EXPECT_EQ(stack(), "MainScene,b_shop");
    // The history was cleared just before the click, so exactly these two sounds belong to it, in
    // this order.
    EXPECT_EQ(effects(), (std::vector<std::string>{"music/click.mp3", "music/open_panel.mp3"}));
    // closeItem/closeBtn and closeBg close too.
    g_WndMgr->openWnd("b_mail");
    root->click("b_mail/closeItem/closeBtn");
    // The shop is gone as well: openWnd put b_mail in its place, so closing b_mail leads straight
    // back to the hub.
    EXPECT_EQ(stack(), "MainScene");
    g_WndMgr->openWnd("b_mail");
    root->click("b_mail/closeBg");
    EXPECT_EQ(stack(), "MainScene");
}

// Follows the tab bar and the head bar through a login, a window shown over the hub, and tab
// changes. Position among the root's children decides what is in front, so the test compares child
// indices as well as visibility.
TEST_F(WndStackTest, TheBarsFollowTheWindowFlags) {
    g_GameDataMgr.nickname = "阿青";
    g_GameDataMgr.userid = 200123;
    // Creates the tab bar before any window exists; touchMainBtn2 below then opens the hub as a
    // press on its tab would.
    g_WndMgr->initBomBtn2();
    ASSERT_NE(g_WndMgr->mainBtn, nullptr);
    EXPECT_EQ(g_WndMgr->mainBtn->getController("c1")->selectedIndex(), 2);
    EXPECT_EQ(g_WndMgr->mainBtn->y(), 1288);
    EXPECT_EQ(g_WndMgr->mainBtn->data(), Value("mainBomBtn"));
    // There is no click event behind this call, so the first argument is null and the tab tag
    // alone picks the window.
    g_WndMgr->touchMainBtn2(nullptr, touchMainBtn_MainScene);  // the login opens the hub
    EXPECT_EQ(stack(), "MainScene");
    ASSERT_NE(g_WndMgr->headPanle, nullptr);
    auto hub = g_WndMgr->getWnd("MainScene")->rootLayout;
    EXPECT_TRUE(g_WndMgr->mainBtn->isShown());
    EXPECT_TRUE(g_WndMgr->headPanle->isShown());
    EXPECT_GT(rootIndex(g_WndMgr->mainBtn), rootIndex(hub));
    EXPECT_GT(rootIndex(g_WndMgr->headPanle), rootIndex(hub));
    EXPECT_EQ(root->textAt("ComponentTopItem/textName"), "阿青");
    EXPECT_EQ(root->textAt("ComponentTopItem/playerID"), "ID:200123");
    // No picture or frame was chosen for this player, so the default head 1001 and frame 2004
    // appear and the special frame further down stays hidden.
    EXPECT_EQ(root->iconAt("ComponentTopItem/headItem/icon"), "ui://y_headKuang/head_1001");
    EXPECT_EQ(root->iconAt("ComponentTopItem/headItem/btnHeadKuang"),
              "ui://y_headKuang/kuang_2004");
    EXPECT_FALSE(root->find("ComponentTopItem/headItem/spIcon")->visible());

    // A window without the flags lies above the bars, which stay visible.
    g_WndMgr->showWnd("b_mail");
    auto mail = g_WndMgr->getWnd("b_mail")->rootLayout;
    EXPECT_TRUE(g_WndMgr->mainBtn->visible());
    // The bar is not hidden, merely covered, because the new view has the larger child index.
    EXPECT_GT(rootIndex(mail), rootIndex(g_WndMgr->mainBtn));
    g_WndMgr->getWnd("b_mail")->close();
    EXPECT_GT(rootIndex(g_WndMgr->mainBtn), rootIndex(hub));

    // Tab 1 (not a main window on iOS) hides the hub; tab 2 shows the wait window that
    // the world map then replaces, leaving the hub beneath.
    ASSERT_TRUE(root->click("bottomBtnPanle/btn1"));
    EXPECT_EQ(stack(), "MainScene,B_playerSence");
    EXPECT_FALSE(shown("MainScene"));
    // The controller page counts from 0 and the button tag from 1, so the first tab is page 0 here
    // and tag 1 on the next line.
    EXPECT_EQ(g_WndMgr->mainBtn->getController("c1")->selectedIndex(), 0);
    EXPECT_EQ(g_WndMgr->curBomBtnTag, 1);
    ASSERT_TRUE(root->click("bottomBtnPanle/btn3"));
    ASSERT_TRUE(root->click("bottomBtnPanle/btn2"));
    EXPECT_EQ(stack(), "MainScene,B_WorldMap");
    // Opening a window hides the hub when the hub is on top. Here the wait window was on top and
    // showing it hid nothing, so the world map replaced that window and the hub stayed visible
    // beneath.
    EXPECT_TRUE(g_WndMgr->getWnd("MainScene")->rootLayout->visible());
    EXPECT_EQ(g_WndMgr->getWnd("connectItem"), nullptr);
}

// The return value marks the moment of unlocking, not the unlocked state. With an opening level of
// 18, level 17 shows the label on page 0 and answers false; 18 hides it, selects page 1 and
// answers true; 19 looks the same as 18 but answers false.
TEST_F(WndStackTest, LockLabelsAtTheExactLevel) {
    struct Case {
        int64_t lev;
        bool visible;
        int page;
        bool answer;
    } cases[] = {{17, true, 0, false}, {18, false, 1, true}, {19, false, 1, false}};
    g_WndMgr->openWnd("MainScene");
    auto hub = g_WndMgr->getWnd("MainScene")->rootLayout;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lev);
        roleLev = c.lev;
        auto label = hub->getChild("lockItem1");
        // Made visible again before each call, so that a hidden label can only be the work of
        // showClockItemBtn and not a leftover of the previous case.
        label->setVisible(true);
        auto ctrl = hub->getChild("btnFeature1")->asCom()->getController("c1");
        EXPECT_EQ(g_WndMgr->showClockItemBtn(label, ctrl, 1), c.answer);
        // The text is written in every case, even when the label ends up hidden, and it always
        // names the required level, not the player's.
        EXPECT_EQ(label->text(), "18级开启");
        EXPECT_EQ(label->visible(), c.visible);
        EXPECT_EQ(ctrl->selectedIndex(), c.page);
    }
    // A label naming no window, or a window without a level, is hidden.
    auto label = hub->getChild("lockItem1");
    // Three kinds of missing level: a window with a row but no opening level, an id without a row,
    // and no data at all.
    for (const Value& data : {Value("b_mail"), Value("nope"), Value()}) {
        label->setVisible(true);
        label->setData(data);
        // The controller may be null and the last argument may be left out; the call then deals
        // with the label alone.
        EXPECT_FALSE(g_WndMgr->showClockItemBtn(label, nullptr));
        EXPECT_FALSE(label->visible());
    }
}

// The bar's maximum is the level's getExp, and its value is the player's experience except above
// the cap, where it is filled to the maximum. With 5000 of 13300 at level 20, the value is 5000 at
// the cap and 13300 above it, while the text reads 5K/13.3K both times.
TEST_F(WndStackTest, HeadBarExperienceAndLevelCap) {
    struct Case {
        int64_t lev, maxLev;
        bool aboveCap;
        double exp;
        double barValue;
        std::string text;
        int page;
    } cases[] = {
        {5, 20, false, 300, 300, "经验值：300/800", 0},
        {20, 20, false, 5000, 5000, "经验值：5K/13.3K", 1},  // at the cap: real experience
        {20, 20, true, 5000, 13300, "经验值：5K/13.3K", 1},  // above it: a full bar
    };
    double exp = 0;
    // `exp` is captured by reference, so each case's amount reaches the bar through the hook; any
    // other resource id gets an empty value.
    shellHooks().getResOfID = [&](int64_t id) { return id == 11000004 ? Value(exp) : Value(); };
    pf::loadModule("app.common.vemo_numData");
    // Built once and then refreshed per case, which shows that showHeadItemExp updates an existing
    // bar and leaves nothing behind from the case before.
    g_WndMgr->initHeadItem();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        roleLev = c.lev;
        maxRoleLev = c.maxLev;
        aboveCap = c.aboveCap;
        exp = c.exp;
        g_WndMgr->showHeadItemExp();
        auto bar = g_WndMgr->headPanle->getChildAs<pf::ui::ProgressBar>("barExp");
        EXPECT_EQ(bar->value(), c.barValue);
        EXPECT_EQ(bar->max(), getCfgMsg("roleLev_D", c.lev)["getExp"].asNumber());
        EXPECT_EQ(g_WndMgr->headPanle->getChild("barExpText")->text(), c.text);
        // The page changes as soon as the level equals the maximum: level 5 of 20 gives page 0,
        // level 20 of 20 gives page 1, whether or not aboveCap is set.
        EXPECT_EQ(g_WndMgr->headPanle->getController("c1")->selectedIndex(), c.page);
    }
}

// Choosing special frame 3001 makes spIcon visible and places it by the offsets and size of that
// frame's row. The ordinary head picture still follows headID.
TEST_F(WndStackTest, SpecialFrameFromItsRow) {
    // Installed before initHeadItem, because the head is filled while the bar is being built and
    // nothing here refreshes it afterwards.
    shellHooks().getOther = [](const std::string& key) {
        if (key == "headID") return Value(1002);
        if (key == "headSP") return Value(3001);
        return Value();
    };
    g_WndMgr->initHeadItem();
    auto sp = root->find("ComponentTopItem/headItem/spIcon");
    ASSERT_EQ(sp, nullptr);  // the head bar is not yet on the root
    // Since a search from the root cannot reach the bar yet, the item is taken from headPanle
    // itself.
    auto item = g_WndMgr->headPanle->getChild("headItem")->asCom();
    sp = item->getChild("spIcon");
    EXPECT_TRUE(sp->visible());
    EXPECT_EQ(sp->icon(), "ui://y_headKuang/sp_3001");
    EXPECT_EQ(sp->x(), -8);
    EXPECT_EQ(sp->y(), -10);
    EXPECT_EQ(sp->width(), 130);
    EXPECT_EQ(item->getChild("icon")->icon(), "ui://y_headKuang/head_1002");
}

// Runs the tips over the real stores instead of the fixture's hooks, to show that a change of the
// coin amount reaches the tips in open windows without opening them again.
TEST_F(WndStackTest, ResourceTipsFollowThePlayerStateStores) {
    // Drops the lambdas that SetUp installed, so the roleLev field no longer decides the level
    // from here on.
    resetShellHooks();  // the shipped services, over the real stores
    for (const char* m :
         {"app.common.vemo_numData", "app.gData.tbMsg.baseMsg", "app.control.baseConTrol"})
        ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
    g_Cfg.Platform = kTargetWindows;
    // Past the shop's level gate: a GM account in a development run.
    setDevelopmentRun(true);
    // Both this and the development flag are needed; StackRules shows that either one alone keeps
    // the level gate.
    g_GameDataMgr.gm = Value(true);
    reloadShell();
    g_baseConTrol->setBaseMsg(g_resCfgId.coin, 12345);
    g_WndMgr->openWnd("MainScene");
    g_WndMgr->openWnd("b_shop");
    // The tips show shortened amounts: 12345 / 1000 = 12.345 becomes 12.3K, and 2000000 further
    // down becomes 2M without a decimal.
    EXPECT_EQ(root->textAt("b_shop/resTip1"), "12.3K");
    EXPECT_EQ(root->textAt("ComponentTopItem/resTip1"), "12.3K");
    g_baseConTrol->setBaseMsg(g_resCfgId.coin, 2000000);
    // No window was opened or refreshed since the store changed, so the new text can only have
    // come from the change itself, in the window and the head bar alike.
    EXPECT_EQ(root->textAt("b_shop/resTip1"), "2M");
    EXPECT_EQ(root->textAt("ComponentTopItem/resTip1"), "2M");
    // These stores are globals that this test loaded for itself, so it releases them rather than
    // leave them to the tests that follow.
    g_baseConTrol.reset();
    g_baseMsg.reset();
}
