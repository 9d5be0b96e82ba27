// Fixture of the shared tiles, cards, popups and badges: the sample account logged in
// through the answers the sample server encodes (HeroEnv), the widget filler loaded, a UI
// root on the running scene and the shipped "d_node" package. Two-button dialogs are
// recorded; requests go through the real sender to the sample server on loopback.
#pragma once

#include "app/common/g_Function.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/tiles/SampleUiEnv.h"

class TilesEnv : public SampleUiEnv {
  protected:
    void SetUp() override {
        SampleUiEnv::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(pf::loadModule("app.control.gNodeConTrol"), pf::LoadResult::Loaded);
        ASSERT_TRUE(g_gNodeConTrol);
        uiLink().askDialog = [this](const std::string& t, std::function<void()> ok) {
            dialogs.push_back(t);
            confirm = std::move(ok);
        };
        // Plain views of the screens that show tiles and badges, beside these tests.
        pf::ui::PackageRegistry::instance().addSearchDir(std::string(GAME_SOURCE_DIR) +
                                                         "/tests/app/control/tiles/ui");
        makeUiRoot();
        ASSERT_TRUE(pf::ui::PackageRegistry::instance().addPackage("d_node"));
        loginSample();
        // The login's own requests are not the tiles'.
        countSentFromHere({"request_getEquMsg", "request_msgString", "request_petMsg"});
    }

    void TearDown() override {
        g_gNodeConTrol.reset();
        SampleUiEnv::TearDown();
    }

    // A fresh component of "d_node" on the UI root.
    std::shared_ptr<pf::ui::Component> make(const std::string& component) {
        auto w = pf::ui::UIRoot::createObject("d_node", component);
        auto c = w ? w->asCom() : nullptr;
        EXPECT_TRUE(c) << component;
        if (!c) return nullptr;
        c->setName(component);
        g_GameDataMgr.rootObj->addChild(c);
        return c;
    }

    // The colour a text takes for a colour index.
    static std::string colourOf(int index) {
        auto probe = std::make_shared<pf::ui::TextWidget>(pf::ui::WidgetType::Text);
        g_setTextColor(probe, index);
        return probe->color();
    }
};
