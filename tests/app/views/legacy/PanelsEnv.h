// Fixture of the older side panels: the sample account on the loopback sample server with
// the test host window standing for "B_FbBat" and "B_Role" (PanleHostEnv), the hub's rows
// from MainBtns_D and the panels' packages.
#pragma once

#include "LegacyHostEnv.h"
#include "app/common/WndMgr.h"
#include "app/common/panleMgr.h"
#include "public/define/define.h"
#include "support/Tap.h"

class PanelsEnv : public PanleHostEnv {
  protected:
    PanelsEnv() : PanleHostEnv({"B_FbBat", "B_Role"}) {}

    void SetUp() override {
        PanleHostEnv::SetUp();
        if (HasFatalFailure()) return;
        for (const char* p : {"B_FuBen", "B_Role"}) ASSERT_TRUE(addShipped(p));
        ASSERT_TRUE(hubPanels({"app.gData.tbMsg.baozangInfoMsg", "app.gData.tbMsg.dalitInfoMsg"}));
    }
    std::shared_ptr<pf::ui::Component> show(const std::string& wnd, const std::string& panel,
                                            std::vector<Value> args = {}) {
        g_WndMgr->openWnd(wnd);
        return g_panleMgr->showWndPanle(panel, std::move(args));
    }
    std::shared_ptr<pf::ui::Component> host(const std::string& wnd) { return g_WndMgr->getWnd(wnd)->rootLayout; }
    void setIntegerList(int64_t key, std::vector<int64_t> values) {
        Value list = Value::table();
        for (auto v : values) list.push(Value(v));
        deliver("response_msgString",
                wire("response_msgString",
                     Value::object({{"status", 101}, {"tbInteger", Value::object({{"id", key}, {"value", list}})}})));
    }
    void answer(const std::string& name, Value record) { deliver(name, wire(name, std::move(record))); }
};
