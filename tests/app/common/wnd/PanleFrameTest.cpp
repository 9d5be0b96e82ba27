// The side-panel frame in a host window of the test tree's window table ("B_FbBat", built
// from the fixture package "B_PanleHost"): show, hide, remove, re-show across a window
// switch, and the ids, hosts and package names that show nothing.
#include "PanleHost.h"
#include "WndEnv.h"
#include "app/common/g_Function.h"
#include "app/common/panleMgr.h"
#include "support/Tap.h"

using namespace wndtest;

namespace {

struct LogPanle : PanleObj {
    void openWnd(const std::vector<Value>& a) override {
        std::string s = "popen";
        for (const auto& v : a) s += ":" + v.toString();
        wndLog().push_back(s);
    }
    void closeWnd() override { wndLog().push_back("pclose"); }
};

class PanleFrameTest : public WndEnv {
  protected:
    void SetUp() override {
        panleHost::addRows();
        WndEnv::SetUp();
        panleHost::registerClass<TestWnd>();
        panleMsg()["tPanleA"] = PanleRow{"B_PanleHost", {"B_FbBat"}, "wndPanle1", 20, 30, "甲"};
        panleMsg()["tPanleB"] = PanleRow{"B_PanleHost", {"B_FbBat"}, std::nullopt, 5, 6, {}};
        for (const char* id : {"tPanleA", "tPanleB"})
            registerPanleClass(id, [] { return std::make_shared<LogPanle>(); });
    }
    void TearDown() override {
        for (const char* id : {"tPanleA", "tPanleB", "tPanleC", "tBadPkg", "tHub"}) {
            panleMsg().erase(id);
            unregisterPanleClass(id);
        }
        panleHost::remove();
        WndEnv::TearDown();
    }
    std::shared_ptr<pf::ui::Component> hostView() { return g_WndMgr->getWnd("B_FbBat")->rootLayout; }
};

TEST_F(PanleFrameTest, ShowHideRemoveAndReShowAcrossAWindowSwitch) {
    g_WndMgr->openWnd("B_FbBat");
    wndLog().clear();
    auto a = g_panleMgr->showWndPanle("tPanleA", {Value(1), Value(2), Value(3), Value(4), Value(5)});
    ASSERT_NE(a, nullptr);
    auto inner = hostView()->getChild("wndPanle1")->asCom();
    EXPECT_EQ(a->parent(), inner.get());
    EXPECT_EQ(a->x(), 20);
    EXPECT_EQ(a->y(), 30);
    EXPECT_EQ(a->getChild("title")->text(), "甲");
    EXPECT_EQ(inner->getChild("title"), nullptr);  // the parent child has no title of its own
    EXPECT_EQ(g_panleMgr->openPanel(), "tPanleA");

    g_panleMgr->showWndPanle("tPanleA", {Value(9)});  // open already: openWnd again, same view
    auto b = g_panleMgr->showWndPanle("tPanleB");     // hides A, runs its closeWnd
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->parent(), hostView().get());
    EXPECT_FALSE(a->visible());
    EXPECT_FALSE(a->isDisposed());
    // A shown again reuses its hidden view and its panel object.
    auto obj = g_panleMgr->getPannelwd("tPanleA");
    EXPECT_EQ(g_panleMgr->showWndPanle("tPanleA", {Value(7), Value(8)}), a);
    EXPECT_EQ(g_panleMgr->getPannelwd("tPanleA"), obj);
    EXPECT_TRUE(a->visible());
    EXPECT_EQ(log(), "popen:1:2:3:4 popen:9 pclose popen pclose popen:7:8");

    // A window over the host removes the panel; back on top it is shown with its arguments.
    wndLog().clear();
    g_WndMgr->showWnd("b_zsPanle");
    EXPECT_TRUE(a->isDisposed());
    EXPECT_EQ(g_panleMgr->openPanel(), std::nullopt);
    g_WndMgr->getWnd("b_zsPanle")->close();
    EXPECT_EQ(log(), "init:b_zsPanle open:b_zsPanle close:b_zsPanle popen:7:8");
    auto again = getChildById(inner, Value("tPanleA"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->visible());

    // Its close button closes it for good: removed, and not shown again after a switch.
    wndLog().clear();
    ASSERT_TRUE(testsupport::tapIn(again, "closeBtn"));
    EXPECT_TRUE(again->isDisposed());
    EXPECT_EQ(g_panleMgr->openPanel(), std::nullopt);
    g_WndMgr->showWnd("b_zsPanle");
    g_WndMgr->getWnd("b_zsPanle")->close();
    EXPECT_EQ(getChildById(inner, Value("tPanleA")), nullptr);
    EXPECT_EQ(log(), "pclose init:b_zsPanle open:b_zsPanle close:b_zsPanle");
}

TEST_F(PanleFrameTest, IdsHostsAndPackagesThatShowNothing) {
    g_WndMgr->openWnd("B_FbBat");
    // A row without a registered panel, a registered id without a row, a bad package name.
    panleMsg()["tPanleC"] = PanleRow{"B_PanleHost", {"B_FbBat"}, std::nullopt, 0, 0, {}};
    registerPanleClass("tHub", [] { return std::make_shared<LogPanle>(); });
    panleMsg()["tBadPkg"] = PanleRow{"../B_PanleHost", {"B_FbBat"}, std::nullopt, 0, 0, {}};
    registerPanleClass("tBadPkg", [] { return std::make_shared<LogPanle>(); });
    wndLog().clear();
    for (const char* id : {"tPanleC", "tHub", "tBadPkg", "nothing"}) {
        EXPECT_EQ(g_panleMgr->showWndPanle(id), nullptr) << id;
        EXPECT_EQ(g_panleMgr->getPannelwd(id), nullptr) << id;
    }
    for (const char* name : {"a/b", "a\\b", "..", "x..y", "c:x", ""})
        EXPECT_FALSE(isPanlePackageName(name)) << name;
    EXPECT_TRUE(isPanlePackageName("B_World"));
    // A panel of another host window: nothing in this one.
    panleMsg()["tPanleA"].wndId = {"B_Role"};
    EXPECT_EQ(g_panleMgr->showWndPanle("tPanleA"), nullptr);
    EXPECT_EQ(g_panleMgr->openPanel(), std::nullopt);
    EXPECT_EQ(log(), "");
    // Nothing was saved either: a switch shows nothing on return.
    g_WndMgr->showWnd("b_zsPanle");
    g_WndMgr->getWnd("b_zsPanle")->close();
    EXPECT_EQ(g_panleMgr->openPanel(), std::nullopt);
}

TEST_F(PanleFrameTest, HubRowsOnlyForRegisteredPanelIds) {
    // The sample MainBtns_D names three panels, an empty name and a path-like one.
    for (const char* id : {"Component7Day", "ComponentBaozang", "ComponentCJpanle"})
        panleMsg().erase(id);
    const bool had = isPanleRegistered("ComponentBaozang");
    registerPanleClass("ComponentBaozang", [] { return std::make_shared<LogPanle>(); });
    initMainPanle();
    ASSERT_EQ(panleMsg().count("ComponentBaozang"), 1u);
    const PanleRow& r = panleMsg()["ComponentBaozang"];
    EXPECT_EQ(r.package, "B_World");
    EXPECT_EQ(r.wndId, std::vector<std::string>{"MainScene"});
    EXPECT_EQ(r.parent, std::nullopt);
    EXPECT_EQ(r.x, 40);
    EXPECT_EQ(r.y, 300);
    EXPECT_EQ(panleMsg().count(""), 0u);
    EXPECT_EQ(panleMsg().count("../app.views.b_shop"), 0u);
    EXPECT_EQ(panleMsg().count("Component7Day"), isPanleRegistered("Component7Day") ? 1u : 0u);
    panleMsg().erase("ComponentBaozang");
    if (!had) unregisterPanleClass("ComponentBaozang");
}

}  // namespace
