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
#include "app/control/hero/HeroEnv.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/views/panle/quedingItem.h"
#include "platform/ui/UI.h"

class BagEnv : public HeroEnv {
  protected:
    void SetUp() override {
        HeroEnv::SetUp();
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
        for (const char* m : {"request_getEquMsg", "request_getBagMsg", "request_getShopMsg"})
            before[m] = endpoint->received(m).size();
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

    static bool tap(const std::shared_ptr<pf::ui::Component>& c, const std::string& path) {
        auto w = c ? c->getChildByPath(path) : nullptr;
        return w && pf::ui::click(w);
    }
    static std::string text(const std::shared_ptr<pf::ui::Component>& c, const std::string& path) {
        auto w = c ? c->getChildByPath(path) : nullptr;
        return w ? w->text() : std::string("<missing " + path + ">");
    }
    static bool shown(const std::shared_ptr<pf::ui::Component>& c, const std::string& path) {
        auto w = c ? c->getChildByPath(path) : nullptr;
        return w && w->visible();
    }
    static int pageOf(const std::shared_ptr<pf::ui::Component>& c, const std::string& ctl) {
        auto k = c ? c->getController(ctl) : nullptr;
        return k ? k->selectedIndex() : -1;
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

    // Stores equipment records as the equipment answer brings them (through the codec).
    void storeEquipment(const Value& records) {
        const Value r = wire("response_getEquMsg",
                             Value::object({{"status", 1}, {"nType", 3}, {"tbEquInfo", records}}));
        const Value list = r.get("tbEquInfo");
        ASSERT_TRUE(list.isTable());
        for (const auto& [key, rec] : list.tablePtr()->entries()) g_zbMsg->setEuqTbMsg(rec);
    }

    // The requests of a name the sample server received since the setup.
    std::vector<Value> sent(const std::string& name) const {
        std::vector<Value> out;
        const auto all = endpoint->received(name);
        const size_t skip = before.count(name) ? before.at(name) : 0;
        for (size_t i = skip; i < all.size(); ++i) out.push_back(all[i].record);
        return out;
    }
    bool waitSent(const std::string& name, size_t n) {
        return pump([&] { return sent(name).size() >= n; });
    }
    std::map<std::string, size_t> before;
};
