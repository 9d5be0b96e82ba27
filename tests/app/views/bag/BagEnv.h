// Fixture of the bag, the workshop panels and the handbook: the sample account logged in
// through the answers the sample server encodes, the shipped UI packages, the real window
// manager with the confirm dialog, and requests through the real sender to the sample
// server on loopback (its bag answers included).
#pragma once

#include <memory>
#include <string>

#include "app/common/WndMgr.h"
#include "app/common/g_Function.h"
#include "app/common/shellHooks.h"
#include "app/control/baseConTrol.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/tiles/SampleUiEnv.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/views/panle/quedingItem.h"
#include "platform/ui/UI.h"

class BagEnv : public SampleUiEnv {
  protected:
    void SetUp() override {
        SampleUiEnv::SetUp();
        if (HasFatalFailure()) return;
        for (const char* m : {"app.control.gNodeConTrol", "app.views.panle.quedingItem", "app.control.taskConTrol"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        shellHooks().getRoleLev = [] {
            const auto [lev, capped] = g_baseConTrol->getRoleLev();
            return std::pair<int64_t, bool>{static_cast<int64_t>(lev), capped};
        };
        makeUiRoot();
        ASSERT_TRUE(pf::ui::PackageRegistry::instance().addPackage("d_node"));
        loginSample();
        // A window under the ones opened here.
        registerWndClass(wndModuleName(*g_WndMgr->getTbWndMsg("MainScene")),
                         [] { return std::make_shared<WndObj>(); });
        g_WndMgr->openWnd("MainScene");
        countSentFromHere({"request_getEquMsg", "request_getBagMsg", "request_getShopMsg"});
    }

    template <class Screen>
    std::shared_ptr<Screen> open(const std::string& wndId, const std::vector<Value>& args = {}) {
        g_WndMgr->openWnd(wndId, args);
        return std::dynamic_pointer_cast<Screen>(g_WndMgr->getWnd(wndId));
    }
    template <class Screen>
    std::shared_ptr<Screen> show(const std::string& wndId, const std::vector<Value>& args = {}) {
        g_WndMgr->showWnd(wndId, args);
        return std::dynamic_pointer_cast<Screen>(g_WndMgr->getWnd(wndId));
    }

    std::string tipsText() const {
        std::string all;
        for (const auto& t : tips) all += t.text + "|";
        return all;
    }
    // The text of the confirm dialog on display, empty when none.
    static std::string dialogText() {
        auto p = g_quedingItem ? g_quedingItem->panel() : nullptr;
        return p && p->isShown() ? pf::ui::dumpTree(*p) : std::string();
    }
};
