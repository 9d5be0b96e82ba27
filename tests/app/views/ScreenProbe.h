// The battle screens' tests: reads of an open window (a widget by its path under the
// window's root, a controller's page), the director stepped in frames, and ScreenStage, the
// window stage a battle screen runs on, with those reads as members over its screen.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/common/WndMgr.h"
#include "app/common/itemPoolContorl.h"
#include "app/control/uiLink.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/engine/Director.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"

namespace screenProbe {

inline std::shared_ptr<pf::ui::Widget> at(const std::shared_ptr<WndObj>& s, const std::string& path) {
    return s && s->rootLayout ? s->rootLayout->getChildByPath(path) : nullptr;
}
// The page of a controller of the widget at `path` (the root itself for an empty path); -1
// without the widget or the controller.
inline int pageOf(const std::shared_ptr<WndObj>& s, const std::string& path, const std::string& controller) {
    auto w = path.empty() ? std::static_pointer_cast<pf::ui::Widget>(s->rootLayout) : at(s, path);
    auto c = w && w->asCom() ? w->asCom()->getController(controller) : nullptr;
    return c ? c->selectedIndex() : -1;
}
inline void step(double seconds, double dt = 0.05) {
    for (double t = 0; t < seconds - 1e-9; t += dt) pf::director().step(dt);
}

// The stage of the battle screen Screen (window id `wnd`): the 710 x 1440 display, the
// shell's test packages (a window to cover the screen with) and the shipped battle packages,
// a UI root, the window manager and the modules the screen runs on with the screen's own,
// the component pools, empty windows for the hub ("MainScene", open under the screen) and
// the cover ("b_mail"), and the tips recorded. openStage() builds it in a fixture's SetUp,
// closeStage() takes it down in its TearDown.
template <class Screen>
class ScreenStage {
  protected:
    explicit ScreenStage(std::string wnd) : wnd_(std::move(wnd)) {}

    ::testing::AssertionResult openStage(const char* screenModule) {
        g_visibleSize = {710, 1440};
        g_SafeAreaSize = {0, 0, 710, 1440};
        auto& reg = pf::ui::PackageRegistry::instance();
        reg.removeAll();
        reg.clearSearchDirs();
        reg.addSearchDir(std::string(GAME_SOURCE_DIR) + "/tests/app/common/wnd/fixtures");
        reg.addSearchDir(std::string(GAME_SOURCE_DIR) + "/res/ui");
        for (const char* p :
             {"d_node", "a_mainSence", "b_batSenceOld", "z_EnemyAnima", "z_BossAnima", "z_skillEffct", "z_pet"})
            if (!reg.addPackage(p)) return ::testing::AssertionFailure() << "package " << p;
        uiRoot = pf::ui::UIRoot::create();
        g_GameDataMgr.rootObj = uiRoot;
        for (const char* m : {"app.common.Timer", "app.common.WndMgr", "app.common.vemo_GButton", "app.common.gAction",
                              "app.common.gArmature", "app.common.g_scheduleTime", "app.common.gameMusic",
                              "app.common.itemPoolContorl", screenModule})
            if (pf::loadModule(m) != pf::LoadResult::Loaded) return ::testing::AssertionFailure() << m << " not loaded";
        g_itemPoolContorl->initItemPoolParentD();
        hubModule = wndModuleName(*g_WndMgr->getTbWndMsg("MainScene"));
        registerWndClass(hubModule, [] { return std::make_shared<WndObj>(); });
        coverModule = wndModuleName(*g_WndMgr->getTbWndMsg("b_mail"));
        registerWndClass(coverModule, [] { return std::make_shared<WndObj>(); });
        uiLink().tip = [this](const std::string& t, int) { tips.push_back(t); };
        g_WndMgr->openWnd("MainScene");
        return ::testing::AssertionSuccess();
    }
    void closeStage() {
        leave();
        g_WndMgr.reset();
        unregisterWndClass(hubModule);
        unregisterWndClass(coverModule);
        uiLink().tip = nullptr;
        g_itemPoolContorl.reset();
        g_GameDataMgr.rootObj.reset();
        uiRoot.reset();
        pf::ui::PackageRegistry::instance().removeAll();
    }

    std::shared_ptr<Screen> screen() const { return std::dynamic_pointer_cast<Screen>(g_WndMgr->getWnd(wnd_)); }
    // The leave button's road: the window's close.
    void leave() {
        if (auto s = g_WndMgr ? screen() : nullptr; s && s->close) s->close();
    }
    std::shared_ptr<pf::ui::Widget> at(const std::string& path) const { return screenProbe::at(screen(), path); }
    int pageOf(const std::string& path, const std::string& controller) const {
        return screenProbe::pageOf(screen(), path, controller);
    }
    void step(double seconds, double dt = 0.05) { screenProbe::step(seconds, dt); }

    std::shared_ptr<pf::ui::UIRoot> uiRoot;
    std::string hubModule, coverModule;
    std::vector<std::string> tips;

  private:
    std::string wnd_;
};

}  // namespace screenProbe
