// Fixture of the shared tiles, cards, popups and badges: the sample account logged in
// through the answers the sample server encodes (HeroEnv), the widget filler loaded, a UI
// root on the running scene and the shipped "d_node" package. Two-button dialogs are
// recorded; requests go through the real sender to the sample server on loopback.
#pragma once

#include "app/common/g_Function.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/hero/HeroEnv.h"
#include "platform/ui/UI.h"

class TilesEnv : public HeroEnv {
  protected:
    void SetUp() override {
        HeroEnv::SetUp();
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
        for (const char* m : {"request_getEquMsg", "request_msgString", "request_petMsg"})
            before[m] = endpoint->received(m).size();
    }

    void TearDown() override {
        g_gNodeConTrol.reset();
        HeroEnv::TearDown();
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

    // A touch on the named child of a component.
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
    // The colour a text takes for a colour index.
    static std::string colourOf(int index) {
        auto probe = std::make_shared<pf::ui::TextWidget>(pf::ui::WidgetType::Text);
        g_setTextColor(probe, index);
        return probe->color();
    }

    // Stores equipment records as the equipment answer brings them (through the codec).
    void storeEquipment(const Value& records) {
        const Value r = wire("response_getEquMsg",
                             Value::object({{"status", 1}, {"nType", 3}, {"tbEquInfo", records}}));
        const Value list = r.get("tbEquInfo");
        ASSERT_TRUE(list.isTable());
        for (const auto& [key, rec] : list.tablePtr()->entries()) g_zbMsg->setEuqTbMsg(rec);
    }

    // The requests of a name the sample server received since the login.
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
