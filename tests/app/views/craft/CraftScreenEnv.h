// Fixture of the crafting screens: the crafting fixture with the screens opened through the
// window manager from their shipped packages, and touches on their children.
#pragma once

#include "app/control/craft/CraftEnv.h"
#include "app/views/b_seleEuqSence.h"
#include "app/views/c_liandan.h"
#include "app/views/c_lianqi.h"
#include "app/views/d_peifangPanleD.h"

class CraftScreenEnv : public CraftEnv {
  protected:
    template <class T>
    std::shared_ptr<T> wnd(const std::string& id) const {
        return std::dynamic_pointer_cast<T>(g_WndMgr->getWnd(id));
    }
    std::shared_ptr<c_liandan> openFurnace() {
        g_WndMgr->openWnd("c_liandan");
        return wnd<c_liandan>("c_liandan");
    }
    std::shared_ptr<c_lianqi> openForging() {
        g_WndMgr->openWnd("c_lianqi");
        return wnd<c_lianqi>("c_lianqi");
    }
    static bool tap(const std::shared_ptr<WndObj>& w, const std::string& path) {
        auto c = w && w->rootLayout ? w->rootLayout->getChildByPath(path) : nullptr;
        return c && pf::ui::click(c);
    }
    static std::string textOf(const std::shared_ptr<WndObj>& w, const std::string& path) {
        auto c = w && w->rootLayout ? w->rootLayout->getChildByPath(path) : nullptr;
        return c ? c->text() : "<missing " + path + ">";
    }
    static int pageOf(const std::shared_ptr<WndObj>& w, const std::string& ctl,
                      const std::string& path = "") {
        auto view = w ? w->rootLayout : nullptr;
        if (view && !path.empty()) {
            auto c = view->getChildByPath(path);
            view = c ? c->asCom() : nullptr;
        }
        auto k = view ? view->getController(ctl) : nullptr;
        return k ? k->selectedIndex() : -1;
    }
    // Requests of a name and operation code sent since the set-up.
    size_t sentOp(const std::string& name, int nType) const {
        size_t n = 0;
        for (const auto& r : sent(name))
            if (r.get("nType").asNumber(-999) == nType) ++n;
        return n;
    }
    bool waitOp(const std::string& name, int nType, size_t n = 1) {
        return pump([&] { return sentOp(name, nType) >= n; });
    }
    int soundCount(int id) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), id));
    }
    // The herbs of the sample recipe 10001, enough for one refining.
    void herbs() {
        setGoods(22000001, 5);
        setGoods(12000311, 3);
        setGoods(12000312, 3);
    }
};
