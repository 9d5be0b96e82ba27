// Fixture of the older side panels: the sample account on the loopback sample server
// (ShopEnv), the hub's rows from MainBtns_D, the panels' packages, and test-only host
// windows "B_FbBat" and "B_Role" built from the fixture package "B_PanleHost".
#pragma once

#include "app/common/WndMgr.h"
#include "app/common/panleMgr.h"
#include "app/views/shop/ShopEnv.h"
#include "public/define/define.h"
#include "support/Tap.h"

class PanelsEnv : public ShopEnv {
  protected:
    struct HostWnd : WndObj {};

    void SetUp() override {
        WndRow host;
        host.path = host.package = "B_PanleHost";
        host.component = "B_FbBat";
        host.module = "panleHostTest";
        wndMsgExtra() = {{"B_FbBat", host}, {"B_Role", host}};
        ShopEnv::SetUp();
        if (HasFatalFailure()) return;
        registerWndClass(wndModuleName(host), [] { return std::make_shared<HostWnd>(); });
        auto& reg = pf::ui::PackageRegistry::instance();
        std::string err;
        for (const std::string f : {"/res/ui/B_World.json", "/res/ui/B_FuBen.json", "/res/ui/B_Role.json",
                                    "/tests/app/common/wnd/fixtures/B_PanleHost.json"})
            ASSERT_TRUE(reg.addPackageFile(std::string(GAME_SOURCE_DIR) + f, &err)) << err;
        for (const char* m : {"app.gData.tbMsg.baozangInfoMsg", "app.gData.tbMsg.dalitInfoMsg", "app.common.panleMgr"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        initMainPanle();
    }
    void TearDown() override {
        unregisterWndClass("app.views.panleHostTest");
        wndMsgExtra().clear();
        ShopEnv::TearDown();
    }
    std::shared_ptr<pf::ui::Component> show(const std::string& wnd, const std::string& panel,
                                            std::vector<Value> args = {}) {
        g_WndMgr->openWnd(wnd);
        return g_panleMgr->showWndPanle(panel, std::move(args));
    }
    std::shared_ptr<pf::ui::Component> host(const std::string& wnd) { return g_WndMgr->getWnd(wnd)->rootLayout; }
    static int pageOf(const std::shared_ptr<pf::ui::Widget>& w, const std::string& c = "c1") {
        auto com = w ? w->asCom() : nullptr;
        auto ctrl = com ? com->getController(c) : nullptr;
        return ctrl ? ctrl->selectedIndex() : -1;
    }
    static std::string textOf(const std::shared_ptr<pf::ui::Component>& root, const std::string& path) {
        auto w = root ? root->getChildByPath(path) : nullptr;
        return w ? w->text() : "<none>";
    }
    void setIntegerList(int64_t key, std::vector<int64_t> values) {
        Value list = Value::table();
        for (auto v : values) list.push(Value(v));
        deliver("response_msgString",
                wire("response_msgString",
                     Value::object({{"status", 101}, {"tbInteger", Value::object({{"id", key}, {"value", list}})}})));
    }
    void answer(const std::string& name, Value record) { deliver(name, wire(name, std::move(record))); }
};
