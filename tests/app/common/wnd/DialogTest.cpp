// The shared dialogs (confirm, timed notice, help, rename, feature-unlocked, new-player
// reward, wait window, input-blocking layer), the sub-panels, and one window opened by id
// with its bars, a tip, a dialog and timers on the stepped clock.
#include "WndEnv.h"
#include "app/common/gAction.h"
#include "app/common/panleMgr.h"
#include "app/views/panle/ComponentShowMainBtn.h"
#include "app/views/panle/b_helpPanle.h"
#include "app/views/panle/connectItem.h"
#include "app/views/panle/newPayerRw.h"
#include "app/views/panle/quedingItem.h"
#include "app/views/panle/quedingItem2.h"
#include "app/views/panle/setNameItem.h"
#include "app/views/panle/touchDDPanle.h"

using namespace wndtest;

namespace {

int countNamed(const pf::ui::UIRootPtr& root, const std::string& name) {
    int n = 0;
    // Looks at direct children of the root, where the dialogs and their backdrops are placed, and
    // adds 1 for each name that matches.
    for (const auto& c : root->children()) n += c->name() == name;
    return n;
}

// Texts of the tips on screen.
std::vector<std::string> tipTexts(const pf::ui::UIRootPtr& root) {
    // Texts come out in child order, so a later tip stands after an earlier one, and hidden tips
    // are left out.
    std::vector<std::string> out;
    for (const auto& c : root->children())
        if (c->visible() && c->resourceUrl() == "ui://d_node/tipsItem")
            out.push_back(c->asCom()->getChild("title")->text());
    return out;
}

}  // namespace

class DialogTest : public WndEnv {};

TEST_F(DialogTest, ConfirmLayouts) {
    // pageArg is the page asked for and page the one expected. They differ when a second text is
    // given: 3 is asked for, but 0 is shown.
    struct Case {
        std::optional<std::string> text1, text2;
        int pageArg;
        int page;
        std::string confirmLabel, cancelLabel;
    } cases[] = {
        {"好", std::nullopt, 1, 1, "好", "取消"},
        {std::nullopt, std::nullopt, 1, 1, "确定", "取消"},  // the designed label stays
        {"买", "算了", 3, 0, "买", "算了"},                  // text2: two buttons whatever page
        {std::nullopt, std::nullopt, 2, 2, "确定", "取消"},
    };
    for (const auto& c : cases) {
        // Each pass opens over the dialog of the pass before without closing it. The counts after
        // the loop check that one dialog and one backdrop are left.
        g_quedingItem->openWnd({"花费100钻石？", c.text1, c.text2, {}, {}}, c.pageArg);
        auto panel = g_quedingItem->panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getController("c1")->selectedIndex(), c.page);
        EXPECT_EQ(panel->getChild("text")->text(), "花费100钻石？");
        EXPECT_EQ(panel->getChild("Button")->text(), c.confirmLabel);
        EXPECT_EQ(panel->getChild("Button2")->text(), c.cancelLabel);
        EXPECT_EQ(panel->x(), 355);
        EXPECT_EQ(panel->y(), 688);
        // The dialog has to stand above its own backdrop, 1104 against 1095, or the backdrop would
        // cover the buttons.
        EXPECT_EQ(panel->sortingOrder(), 1104);
        EXPECT_EQ(g_quedingItem->backdrop()->sortingOrder(), 1095);
    }
    EXPECT_EQ(countNamed(root, "queding_panle"), 1);
    EXPECT_EQ(countNamed(root, "ComFrame"), 1);
}

TEST_F(DialogTest, ConfirmCallbacksAndReplacement) {
    std::vector<std::string> ran;
    // Builds a request whose functions log "qd" or "qx" plus the name. Without the cancel label
    // the page argument takes effect, and without the cancel function the cancel button has
    // nothing to run.
    auto msg = [&](const char* n, bool withCancel = true, bool cancelLabel = true) {
        tbQDMsg m{std::string("问") + n,
                  "确定",
                  cancelLabel ? std::optional<std::string>("取消") : std::nullopt,
                  [&ran, n] { ran.push_back(std::string("qd") + n); },
                  {}};
        if (withCancel) m.qxFunc = [&ran, n] { ran.push_back(std::string("qx") + n); };
        return m;
    };
    // Each button on the page that shows it (a cancel label keeps page 0).
    struct Press {
        const char* button;  // "" presses the backdrop
        const char* expect;
        int page;
    } presses[] = {{"Button", "qdA", 0},  {"btnJX", "qdA", 2}, {"btn1", "qdA", 3},
                   {"Button2", "qxA", 0}, {"btnCZ", "qxA", 2}, {"", "", 0}};
    int guideRan = 0;
    guideFunc = [&] { ++guideRan; };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.button);
        ran.clear();
        // Set before each opening to show that the way out taken here clears it.
        g_erroStr = "服务器错误";
        g_quedingItem->openWnd(msg("A", true, p.page == 0), p.page);
        ASSERT_EQ(g_quedingItem->panel()->getController("c1")->selectedIndex(), p.page);
        if (*p.button) {
            EXPECT_TRUE(pf::ui::click(g_quedingItem->panel()->getChild(p.button)));
        } else {
            // A touch on the backdrop beside the dialog.
            EXPECT_TRUE(pf::ui::tapAt(20, 20).claimed);
        }
        // An empty expectation stands for the backdrop, which closes the dialog but runs neither
        // the confirm nor the cancel function.
        EXPECT_EQ(ran, *p.expect ? std::vector<std::string>{p.expect} : std::vector<std::string>{});
        EXPECT_EQ(g_quedingItem->panel(), nullptr);
        EXPECT_EQ(countNamed(root, "queding_panle") + countNamed(root, "ComFrame"), 0);
        EXPECT_EQ(g_erroStr, "");
        EXPECT_EQ(guideRan, *p.button ? 0 : 1);  // only the backdrop lets the tutorial on
    }
    // Without qxFunc a cancel only closes; a replaced request's functions never run.
    ran.clear();
    g_quedingItem->openWnd(msg("B", false));
    EXPECT_TRUE(pf::ui::click(g_quedingItem->panel()->getChild("Button2")));
    // D takes the place of C before any button is pressed, so neither function of C may run. The
    // single "qdD" also shows that cancelling B logged nothing.
    g_quedingItem->openWnd(msg("C"));
    g_quedingItem->openWnd(msg("D"));
    EXPECT_EQ(countNamed(root, "queding_panle"), 1);
    EXPECT_TRUE(pf::ui::click(g_quedingItem->panel()->getChild("Button")));
    EXPECT_EQ(ran, std::vector<std::string>{"qdD"});
    // A confirmation that asks again keeps the new question on screen.
    tbQDMsg chain{"先", std::nullopt, std::nullopt, [&] { g_quedingItem->openWnd(msg("E")); }, {}};
    g_quedingItem->openWnd(chain);
    // The confirm function opens E from inside the click. The closing that belongs to the first
    // question must not take E down with it.
    EXPECT_TRUE(pf::ui::click(g_quedingItem->panel()->getChild("Button")));
    ASSERT_NE(g_quedingItem->panel(), nullptr);
    EXPECT_EQ(g_quedingItem->panel()->getChild("text")->text(), "问E");
    g_erroStr = "x";
    g_quedingItem->closeWnd();
    // A second close, with no dialog on screen, has to pass quietly.
    g_quedingItem->closeWnd();
    EXPECT_EQ(g_erroStr, "");
}

TEST_F(DialogTest, TimedNotice) {
    int ended = 0;
    g_quedingItem2->openWnd("背包已满", [&] { ++ended; });
    auto panel = g_quedingItem2->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->sortingOrder(), 1096);
    run(1, 0.1);
    // One second into the first notice the same panel is used again, with new text, a new end
    // function and its play started over.
    g_quedingItem2->openWnd("金币不足", [&] { ended += 10; });
    EXPECT_EQ(g_quedingItem2->panel(), panel);
    EXPECT_EQ(countNamed(root, "queding_panle2"), 1);
    EXPECT_EQ(panel->getChild("text")->text(), "金币不足");
    // This is 2.5 s after the first opening but 1.5 s after the second, so a play that had not
    // been restarted would be over. The next 0.6 s ends it.
    run(1.5, 0.1);
    EXPECT_NE(g_quedingItem2->panel(), nullptr);  // the restarted play runs its full length
    run(0.6, 0.1);
    // 10 and not 11: the first notice's function was dropped when the second took over.
    EXPECT_EQ(ended, 10);
    EXPECT_EQ(g_quedingItem2->panel(), nullptr);
    g_quedingItem2->openWnd("x", [&] { ended += 100; });
    g_erroStr = "e";
    g_quedingItem2->closeWnd();
    // Closing early cancels the end function as well. Waiting 3 s shows that the 100 is not added
    // late.
    run(3, 0.1);
    EXPECT_EQ(ended, 10);
    EXPECT_EQ(g_erroStr, "");
}

TEST_F(DialogTest, HelpAndRename) {
    // The id may come as text or as a number: "4" here, 5 in the next call, which replaces the
    // page instead of stacking a second one.
    g_b_helpPanle->openWnd("4");
    ASSERT_NE(g_b_helpPanle->panel(), nullptr);
    EXPECT_EQ(root->textAt("b_helpPanle/textName"), "挂机");
    EXPECT_EQ(root->textAt("b_helpPanle/ggDecList/item1"),
              getCfgMsg("help_D", 4)["des"].toString());
    g_b_helpPanle->openWnd(5);
    EXPECT_EQ(countNamed(root, "b_helpPanle"), 1);
    g_erroStr = "e";
    g_b_helpPanle->closeWnd();
    EXPECT_EQ(g_erroStr, "");
    EXPECT_EQ(countNamed(root, "ComFrame"), 0);

    std::vector<std::string> sent;
    std::function<void()> answer;
    int64_t tickets = 0;
    // The ticket count answers for the rename ticket alone; other goods read as 0.
    shellHooks().getGoodsTbMsg = [&](int64_t id) { return id == kRenameTicketId ? tickets : 0; };
    // The request keeps its completion function in answer, so the test decides when the reply
    // arrives and can look at the state in between.
    shellHooks().request_setName = [&](const std::string& name, std::function<void()> done) {
        sent.push_back(name);
        answer = std::move(done);
    };
    int renamed = 0;
    g_setNameItem->openWnd([&] { ++renamed; });
    auto input = g_setNameItem->panel()->getChildAs<pf::ui::TextInput>("textName");
    EXPECT_EQ(g_setNameItem->panel()->x(), 355);
    // The checks run in order: an empty name is refused first, then a missing ticket. Both
    // refusals show a tip, send nothing and leave the dialog open.
    EXPECT_TRUE(pf::ui::click(g_setNameItem->panel()->getChild("Button")));
    EXPECT_EQ(tipTexts(root), std::vector<std::string>{"请输入名字"});
    input->input(" 小 明 ");
    EXPECT_TRUE(pf::ui::click(g_setNameItem->panel()->getChild("Button")));
    EXPECT_EQ(tipTexts(root),
              (std::vector<std::string>{"请输入名字", "改名卷不足,可前往商店购买"}));
    EXPECT_TRUE(sent.empty());
    EXPECT_NE(g_setNameItem->panel(), nullptr);
    tickets = 1;
    EXPECT_TRUE(pf::ui::click(g_setNameItem->panel()->getChild("Button")));
    EXPECT_EQ(sent, std::vector<std::string>{" 小 明 "});  // exactly as typed
    EXPECT_EQ(g_setNameItem->panel(), nullptr);            // closed before the answer
    ASSERT_TRUE(answer);
    answer();
    EXPECT_EQ(renamed, 1);
    g_setNameItem->openWnd();
    g_setNameItem->panel()->getChildAs<pf::ui::TextInput>("textName")->input("阿");
    EXPECT_TRUE(pf::ui::click(g_setNameItem->panel()->getChild("Button")));
    // The dialog was opened without a function this time, so the reply must cope with having none
    // to call, and renamed stays 1.
    answer();  // no function: nothing further
    EXPECT_EQ(renamed, 1);
}

TEST_F(DialogTest, FeatureUnlockedAndNewPlayerReward) {
    for (const Value& index : {Value(1), Value(99)}) {  // isOpen 1, no row
        g_ComponentShowMainBtn->openWnd(index);
        EXPECT_EQ(g_ComponentShowMainBtn->panel(), nullptr);
        EXPECT_EQ(countNamed(root, "ComponentShowMainBtn"), 0);
    }
    // Announced over a sped-up battle.
    g_WndMgr->openWnd("MainScene");
    g_WndMgr->openWnd("B_batSence");
    // A battle speed other than 1 is set so that the return to normal speed can be seen.
    pf::director().setTimeScale(1.8);
    // Two announcements in a row must leave a single popup on screen.
    g_ComponentShowMainBtn->openWnd(2);
    g_ComponentShowMainBtn->openWnd(3);
    EXPECT_EQ(countNamed(root, "ComponentShowMainBtn"), 1);
    EXPECT_EQ(root->textAt("ComponentShowMainBtn/titleItem"), "竞技场");
    EXPECT_EQ(root->iconAt("ComponentShowMainBtn/icon"), "ui://a_mainSence/btn_jjc.png");
    // "btnGo": normal speed, then the hub tab.
    EXPECT_TRUE(pf::ui::click(g_ComponentShowMainBtn->panel()->getChild("btnGo")));
    EXPECT_EQ(pf::director().getTimeScale(), 1);
    EXPECT_EQ(stack(), "MainScene");
    EXPECT_NE(g_ComponentShowMainBtn->panel(), nullptr);  // the go action leaves it
    // The go button already reset the speed, so it is raised again to show that closing resets it
    // too.
    pf::director().setTimeScale(2.2);
    g_erroStr = "e";
    g_ComponentShowMainBtn->closeWnd();
    EXPECT_EQ(pf::director().getTimeScale(), 1);
    EXPECT_EQ(g_erroStr, "");

    // The gift appears for key 1 at level 10 with the counter at 0. Level 11, a counter of 1 and a
    // key without a row each keep it away.
    struct Case {
        int64_t lev, counter;
        int key;
        bool shown;
    } cases[] = {{10, 0, 1, true}, {11, 0, 1, false}, {5, 1, 1, false}, {5, 0, 3, false}};
    int64_t counter = 0;
    std::vector<std::pair<int64_t, int64_t>> asked;
    // Logs what is asked and answers with the counter of the current case.
    shellHooks().getAchivementFinishNum = [&](int64_t kind, int64_t lev) {
        asked.push_back({kind, lev});
        return counter;
    };
    // The made-up item carries its id in its name, so the text on the popup shows which id was
    // looked up.
    shellHooks().getAllMsg = [](int64_t id) {
        CfgItemInfo i;
        i.displayName = "【礼包" + std::to_string(id) + "】";
        i.quality = 3;
        i.icon = "ui://d_node/gift";
        return i;
    };
    for (const auto& c : cases) {
        // Gives each case its own number in a failure message: level 10 with key 1 reads 1001.
        SCOPED_TRACE(c.lev * 100 + c.key);
        roleLev = c.lev;
        counter = c.counter;
        g_erroStr = "e";
        g_newPayerRw->openWnd(c.key);
        EXPECT_EQ(g_newPayerRw->panel() != nullptr, c.shown);
        EXPECT_EQ(countNamed(root, "ComponentShowHero"), c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(root->textAt("ComponentShowHero/textDec1"), "恭喜你达到10级！");
            EXPECT_EQ(root->textAt("ComponentShowHero/equIten/textName"), "【礼包12000001】");
            EXPECT_EQ(root->textAt("ComponentShowHero/equIten/textPj"), "稀有");
            EXPECT_EQ(root->pageAt("ComponentShowHero/equIten", "c1"), 1);
            EXPECT_EQ(root->textAt("ComponentShowHero/itemName"), "新手礼包");
            // Opening leaves g_erroStr alone; it is the close that clears it.
            EXPECT_EQ(g_erroStr, "e");
            g_newPayerRw->closeWnd();
        }
        // Closing clears g_erroStr only when a popup was shown (the missing row's was).
        EXPECT_EQ(g_erroStr, c.shown || c.key == 3 ? "" : "e");
    }
    // The second argument is 1 although the role was level 10 in that first case, so the role's
    // level is not what gets passed.
    EXPECT_EQ(asked.front(), (std::pair<int64_t, int64_t>{1110, 1}));
}

TEST_F(DialogTest, TheWaitWindowCountsDownAndIsReplacedOrDropped) {
    g_WndMgr->openWnd("MainScene");
    g_WndMgr->showWnd("connectItem");
    EXPECT_EQ(stack(), "MainScene,connectItem");
    EXPECT_EQ(root->textAt("connectItem/text"), "正在连接服务器...");
    // With no arguments the window waits 20 s: still there at 19.9, gone at 20.1.
    run(19.9, 0.1);
    EXPECT_EQ(stack(), "MainScene,connectItem");
    run(0.2, 0.1);
    EXPECT_EQ(stack(), "MainScene");

    g_WndMgr->showWnd("connectItem", {Value("加载中"), Value(5)});
    EXPECT_EQ(root->textAt("connectItem/text"), "加载中");
    run(3, 0.1);
    // Three of the five seconds have passed. If the old count went on, the window would close 2 s
    // from here, but it stays for 19.9 more.
    g_WndMgr->showWnd("connectItem", {Value(), Value(20)});  // on top: restarts from 0
    run(19.9, 0.1);
    EXPECT_EQ(stack(), "MainScene,connectItem");
    run(0.2, 0.1);
    EXPECT_EQ(stack(), "MainScene");

    // Dropped by a window switch before its count: no self-close later.
    g_WndMgr->showWnd("connectItem", {Value(), Value(3)});
    g_WndMgr->openWnd("b_mail");
    EXPECT_EQ(stack(), "MainScene,b_mail");
    // Five seconds is longer than the dropped count of 3. A countdown that had survived would act
    // in this time and could disturb the stack.
    run(5, 0.1);
    EXPECT_EQ(stack(), "MainScene,b_mail");
    g_WndMgr->showWnd("connectItem");
    std::static_pointer_cast<connectItem>(g_WndMgr->getWnd("connectItem"))->proText(40);
    EXPECT_EQ(root->textAt("connectItem/proText"), "40%");
    // Removes the wait window alone and leaves b_mail on top.
    closeConnectItemWnd();
    EXPECT_EQ(stack(), "MainScene,b_mail");
}

TEST_F(DialogTest, TheInputBlockingLayer) {
    g_erroStr = "e";
    g_touchDDPanle->closeWnd();  // nothing shown: still clears
    EXPECT_EQ(g_erroStr, "");
    // The argument is the time in seconds after which the layer removes itself, checked just
    // before and just after 3.
    g_touchDDPanle->openWnd(3);
    EXPECT_EQ(countNamed(root, "ComFrame1"), 1);
    run(2.9, 0.1);
    EXPECT_EQ(countNamed(root, "ComFrame1"), 1);
    run(0.2, 0.1);
    EXPECT_EQ(countNamed(root, "ComFrame1"), 0);
    g_touchDDPanle->openWnd();
    g_WndMgr->openWnd("MainScene");  // every switch removes it
    EXPECT_EQ(countNamed(root, "ComFrame1"), 0);
}

TEST_F(DialogTest, SubPanels) {
    // With the shipped table no top window hosts a panel.
    g_WndMgr->openWnd("MainScene");
    // A refused panel returns null and is not kept as open either.
    EXPECT_EQ(g_panleMgr->showWndPanle("Component1Baoku"), nullptr);
    EXPECT_EQ(g_panleMgr->getPannelwd("Component1Baoku"), nullptr);

    // Writes its hooks to the window log, so the order of panel and window events can be read from
    // one string.
    struct TestPanle : PanleObj {
        void openWnd(const std::vector<Value>& a) override {
            wndLog().push_back("popen:" + (a.empty() ? std::string() : a[0].toString()));
        }
        void closeWnd() override { wndLog().push_back("pclose"); }
    };
    // The rows name b_mail as the window that may host the panels. The table and the class
    // registry are global, so the test takes its entries out again at the end; otherwise they
    // would reach later tests.
    panleMsg()["tipsItem"] = PanleRow{"d_node", {"b_mail"}, std::nullopt, 10, 164, "标题"};
    panleMsg()["tips_Euq"] = PanleRow{"d_node", {"b_mail"}, std::nullopt, 10, 300, std::nullopt};
    registerPanleClass("tipsItem", [] { return std::make_shared<TestPanle>(); });
    registerPanleClass("tips_Euq", [] { return std::make_shared<TestPanle>(); });
    g_WndMgr->openWnd("b_mail");
    wndLog().clear();
    auto view = g_panleMgr->showWndPanle("tipsItem", {Value(7)});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->x(), 10);
    EXPECT_EQ(view->getChild("title")->text(), "标题");
    g_panleMgr->showWndPanle("tipsItem", {Value(8)});  // open already: its hook again
    g_panleMgr->showWndPanle("tips_Euq");              // hides the first, runs its close hook
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(log(), "popen:7 popen:8 pclose popen:");
    // The argument 9 is the one that has to come back when the host window returns.
    g_panleMgr->showWndPanle("tipsItem", {Value(9)});
    // Another window removes the panel; coming back shows it with the same arguments.
    wndLog().clear();
    g_WndMgr->showWnd("b_zsPanle");
    EXPECT_TRUE(view->isDisposed());
    g_WndMgr->getWnd("b_zsPanle")->close();
    // No "pclose" appears: a window switch removes the panel's view without running its close
    // hook. Once b_zsPanle closes, "popen:9" shows the panel being opened anew.
    EXPECT_EQ(log(), "init:b_zsPanle open:b_zsPanle close:b_zsPanle popen:9");
    auto obj = g_panleMgr->getPannelwd("tipsItem");
    ASSERT_NE(obj, nullptr);
    obj->close();  // forgets it: it does not come back
    g_WndMgr->showWnd("b_zsPanle");
    g_WndMgr->getWnd("b_zsPanle")->close();
    // After its own close the panel is forgotten, so the same trip to b_zsPanle and back restores
    // nothing.
    EXPECT_EQ(g_panleMgr->openPanel(), std::nullopt);
    panleMsg().erase("tipsItem");
    panleMsg().erase("tips_Euq");
    unregisterPanleClass("tipsItem");
    unregisterPanleClass("tips_Euq");
}

// Runs the window stack, bottom bar, tip, dialog and timer together on one clock, where the tests
// above take them one at a time.
TEST_F(DialogTest, AWindowByIdWithBarsTipsADialogAndTimers) {
    roleLev = 12;
    g_GameDataMgr.nickname = "阿青";
    g_WndMgr->initBomBtn2();
    g_WndMgr->touchMainBtn2(nullptr, touchMainBtn_MainScene);  // the login opens the hub
    ASSERT_EQ(stack(), "MainScene");
    auto shop = g_WndMgr->openWnd("b_shop", {Value("gift")});
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(log(), "init:MainScene open:MainScene init:b_shop open:b_shop:gift");
    EXPECT_FALSE(shown("MainScene"));
    EXPECT_TRUE(g_WndMgr->mainBtn->visible());  // under the shop's view
    // The bar stays visible while the shop is open, so the shop's view has to come later among the
    // root's children to cover it.
    EXPECT_GT(rootIndex(shop), rootIndex(g_WndMgr->mainBtn));

    // A countdown timer bound to the window, a tip over everything, and a confirm dialog
    // whose confirmation closes the window.
    auto wnd = g_WndMgr->getWnd("b_shop");
    int ticks = 0;
    // wnd is still held by the test after the close, so it is the close itself, and not a vanished
    // owner, that has to stop the ticks.
    g_Timer->createLoopTimer(1, wnd, [&](const Value&, double, bool) {
        ++ticks;
        return false;
    });
    auto tip = g_action->ts_hszz_antion("购买成功", 3);
    ASSERT_NE(tip, nullptr);
    bool confirmed = false;
    // The confirm function closes the window below while the dialog's own click is still being
    // handled. Afterwards both must be gone.
    g_quedingItem->openWnd({"离开商店？",
                            "离开",
                            "留下",
                            [&] {
                                confirmed = true;
                                g_WndMgr->closeWnd("b_shop");
                            },
                            {}});
    EXPECT_GT(g_quedingItem->panel()->sortingOrder(), shop->sortingOrder());
    // Ticks fall at 1 and 2 s, and the tip, shown for 3, is still up.
    run(2.5, 0.1);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(tipTexts(root) == std::vector<std::string>{"购买成功"});
    root->click("queding_panle/Button");
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(stack(), "MainScene");
    EXPECT_TRUE(shown("MainScene"));
    EXPECT_EQ(g_quedingItem->panel(), nullptr);
    // Long enough for three more ticks and for the tip to run out.
    run(3, 0.1);
    EXPECT_EQ(ticks, 2);  // released with the window
    EXPECT_TRUE(tipTexts(root).empty());
    // The hub was only hidden, so its return logs neither a second init nor a second open, and the
    // shop closes exactly once.
    EXPECT_EQ(log(), "init:MainScene open:MainScene init:b_shop open:b_shop:gift close:b_shop");
}
