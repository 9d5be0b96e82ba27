// Shared set-up of the UI runtime tests: a fresh Director, the demo package and a root.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "platform/ui/UI.h"

namespace uitest {

inline const std::string kFixtures = std::string(GAME_SOURCE_DIR) + "/tests/platform/ui/fixtures";

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::director().reset();
        auto& reg = pf::ui::PackageRegistry::instance();
        reg.removeAll();
        reg.clearSearchDirs();
        reg.addSearchDir(kFixtures);
        reg.setDiagnostics([this](const std::string& l) { diag.push_back(l); });
        ASSERT_TRUE(reg.addPackage("demo"));
        root = pf::ui::UIRoot::create();
    }
    void TearDown() override {
        root.reset();
        pf::ui::PackageRegistry::instance().setDiagnostics(nullptr);
        pf::ui::PackageRegistry::instance().removeAll();
        pf::director().reset();
    }
    // A new object of the demo package added to the root under `name`.
    std::shared_ptr<pf::ui::Component> open(const std::string& comp, const std::string& name) {
        auto w = pf::ui::UIRoot::createObject("demo", comp);
        EXPECT_NE(w, nullptr) << comp;
        w->setName(name);
        root->addChild(w);
        return w->asCom();
    }
    // Steps the engine in frames of dt.
    void run(double seconds, double dt = 0.05) { pf::director().runFor(seconds, dt); }

    pf::ui::UIRootPtr root;
    std::vector<std::string> diag;  // problems the registry reported
};

}  // namespace uitest
