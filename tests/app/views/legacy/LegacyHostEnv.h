// The sample account (ShopEnv) with the test host window "B_FbBat" (fixture package
// "B_PanleHost") on top and the shipped side-panel packages; host() points a panel's row
// at the host for the test and puts the row back after.
#pragma once

#include <map>
#include <optional>

#include "app/common/panleMgr.h"
#include "app/views/shop/ShopEnv.h"

class LegacyHostEnv : public ShopEnv {
  protected:
    void SetUp() override {
        WndRow row;
        row.path = row.package = "B_PanleHost";
        row.component = "B_FbBat";
        row.module = "panleHostTest";
        wndMsgExtra() = {{"B_FbBat", row}};
        ShopEnv::SetUp();
        if (HasFatalFailure()) return;
        auto& reg = pf::ui::PackageRegistry::instance();
        reg.addSearchDir(std::string(GAME_SOURCE_DIR) + "/tests/app/common/wnd/fixtures");
        for (const char* p : {"B_World", "B_Bag", "B_Pet", "B_Role", "d_node"}) {
            std::string err;
            ASSERT_TRUE(reg.addPackageFile(std::string(GAME_SOURCE_DIR) + "/res/ui/" + p + ".json", &err)) << err;
        }
        ASSERT_EQ(pf::loadModule("app.common.panleMgr"), pf::LoadResult::Loaded);
        registerWndClass(wndModuleName(row), [] { return std::make_shared<WndObj>(); });
        g_WndMgr->openWnd("B_FbBat");
    }
    void TearDown() override {
        for (auto& [id, row] : saved_)
            if (row)
                panleMsg()[id] = *row;
            else
                panleMsg().erase(id);
        unregisterWndClass("app.views.panleHostTest");
        wndMsgExtra().clear();
        ShopEnv::TearDown();
    }
    void host(const std::string& panelId, const std::string& package) {
        if (!saved_.count(panelId))
            saved_[panelId] = panleMsg().count(panelId) ? std::optional<PanleRow>(panleMsg()[panelId]) : std::nullopt;
        panleMsg()[panelId] = PanleRow{package, {"B_FbBat"}, "wndPanle1", 0, 0, {}};
    }

  private:
    std::map<std::string, std::optional<PanleRow>> saved_;
};
