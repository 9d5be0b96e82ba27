// The hosts of the older side panels and popups. PanleHostEnv: the sample account (ShopEnv)
// with the test host window "B_FbBat" (fixture package "B_PanleHost", see
// app/common/wnd/PanleHost.h), and those of the other window ids a fixture names, in the
// window table; reads of a view's texts and pages. LegacyHostEnv on top of it: the shipped
// side-panel packages, the host open, and the legacy stores as a fake whose records a test
// writes. host() points a panel's row at the host for the test and puts the row back after;
// hosted() places a package's component in the host's view.
#pragma once

#include <map>
#include <optional>

#include "app/common/WndMgr.h"
#include "app/common/panleMgr.h"
#include "app/common/wnd/PanleHost.h"
#include "app/gData/tbMsg/legacyStores.h"
#include "app/views/shop/ShopEnv.h"
#include "support/Tap.h"

struct FakeLegacyStores : legacyStores {
    std::map<int64_t, Value> heroes, equ;
    std::map<int64_t, int64_t> runes, quality, bagPieces;
    int64_t level = 1;
    double starLink90005 = 0, starLink90006 = 0;
    bool rank81 = false, loaded = true;
    std::array<int64_t, 4> used{0, 0, 0, 0};
    std::map<int, Value> spirits;
    std::map<int, int64_t> blessings;
    int reloads = 0;

    Value getHeroMsg(int64_t id) const override { return heroes.count(id) ? heroes.at(id) : Value(); }
    int64_t getPlayerLev() const override { return level; }
    std::array<int64_t, 4> getHeroUseSkill(int64_t) const override { return used; }
    std::optional<int> isHeroUseSkill(int64_t, int64_t skill) const override {
        for (int i = 0; i < 4; ++i)
            if (used[i] == skill) return i + 1;
        return std::nullopt;
    }
    std::optional<int> getHeroUseSkillFreeIndex(int64_t) const override {
        for (int i = 0; i < 4; ++i)
            if (used[i] == 0) return i + 1;
        return std::nullopt;
    }
    Value getequMsg(int64_t id) const override { return equ.count(id) ? equ.at(id) : Value(); }
    int64_t mathIsEuq(int slot) const override { return bagPieces.count(slot) ? bagPieces.at(slot) : 0; }
    bool goodsLoaded() const override { return loaded; }
    std::map<int64_t, int64_t> getMingWenMsg() const override { return runes; }
    double xinglianBonus(int64_t type) const override { return type == 90005 ? starLink90005 : type == 90006 ? starLink90006 : 0; }
    bool isOpenJunxu81(std::optional<int64_t>) const override { return rank81; }
    int64_t tuJianQuality(int64_t skill) const override { return quality.count(skill) ? quality.at(skill) : 0; }
    int64_t getzhufuMsg(int slot) const override { return blessings.count(slot) ? blessings.at(slot) : 0; }
    Value getTbBatJLMsg(int slot) const override { return spirits.count(slot) ? spirits.at(slot) : Value(); }
    // 100 experience per level.
    SpiritLevel mathBatLev(int, double exp) const override {
        return {static_cast<int64_t>(exp / 100), exp - 100 * static_cast<int64_t>(exp / 100), 100};
    }
    void raloadBatJL() override { ++reloads; }
};

// A list of eight numbers as the stores hand them.
inline Value eight(std::initializer_list<int64_t> v) {
    Value t = Value::table();
    for (auto x : v) t.push(Value(x));
    return t;
}

class PanleHostEnv : public ShopEnv {
  protected:
    // The window ids the host window stands for.
    explicit PanleHostEnv(std::vector<std::string> windows = {"B_FbBat"}) : windows_(std::move(windows)) {}

    void SetUp() override {
        panleHost::addRows(windows_);
        ShopEnv::SetUp();
        if (HasFatalFailure()) return;
        panleHost::registerClass<WndObj>();
        std::string err;
        ASSERT_TRUE(pf::ui::PackageRegistry::instance().addPackageFile(
            std::string(GAME_SOURCE_DIR) + "/tests/app/common/wnd/fixtures/B_PanleHost.json", &err))
            << err;
    }
    void TearDown() override {
        panleHost::remove();
        ShopEnv::TearDown();
    }
    static std::string textOf(const std::shared_ptr<pf::ui::Component>& root, const std::string& path) {
        auto w = root ? root->getChildByPath(path) : nullptr;
        return w ? w->text() : "<none>";
    }
    // The selected page of a widget's controller (-1 without one).
    static int pageOf(const std::shared_ptr<pf::ui::Widget>& w, const std::string& c = "c1") {
        auto com = w ? w->asCom() : nullptr;
        auto ctl = com ? com->getController(c) : nullptr;
        return ctl ? ctl->selectedIndex() : -1;
    }
    static int pageOf(const std::shared_ptr<pf::ui::Component>& root, const std::string& path, const std::string& c) {
        return pageOf(root ? root->getChildByPath(path) : nullptr, c);
    }

  private:
    std::vector<std::string> windows_;
};

class LegacyHostEnv : public PanleHostEnv {
  protected:
    void SetUp() override {
        PanleHostEnv::SetUp();
        if (HasFatalFailure()) return;
        auto& reg = pf::ui::PackageRegistry::instance();
        reg.addSearchDir(std::string(GAME_SOURCE_DIR) + "/tests/app/common/wnd/fixtures");
        for (const char* p : {"B_World", "B_Bag", "B_Pet", "B_Role", "d_node"}) ASSERT_TRUE(addShipped(p));
        ASSERT_EQ(pf::loadModule("app.common.panleMgr"), pf::LoadResult::Loaded);
        auto fake = std::make_unique<FakeLegacyStores>();
        stores = fake.get();
        g_legacyStores = std::move(fake);
        g_WndMgr->openWnd("B_FbBat");
        ASSERT_TRUE(g_WndMgr->getWnd("B_FbBat"));
    }
    void TearDown() override {
        for (auto& [id, row] : saved_) {
            if (row)
                panleMsg()[id] = *row;
            else
                panleMsg().erase(id);
        }
        g_legacyStores.reset();
        PanleHostEnv::TearDown();
    }
    void host(const std::string& panelId, const std::string& package) {
        if (!saved_.count(panelId))
            saved_[panelId] = panleMsg().count(panelId) ? std::optional<PanleRow>(panleMsg()[panelId]) : std::nullopt;
        panleMsg()[panelId] = PanleRow{package, {"B_FbBat"}, "wndPanle1", 0, 0, {}};
    }
    // A component of a package placed in the host window's view.
    std::shared_ptr<pf::ui::Component> hosted(const std::string& package, const std::string& component) {
        if (!pf::ui::PackageRegistry::instance().hasPackage(package)) {
            EXPECT_TRUE(addShipped(package));
        }
        auto w = pf::ui::UIRoot::createObject(package, component);
        auto c = w ? w->asCom() : nullptr;
        EXPECT_TRUE(c) << component;
        if (!c) return nullptr;
        c->setName(component);
        g_WndMgr->getWnd("B_FbBat")->rootLayout->addChild(c);
        return c;
    }
    // The values of the request_heroDecMsg records received since they were counted.
    std::vector<int64_t> valuesOf(const Value& record) const {
        std::vector<int64_t> out;
        const Value list = record.get("tbValue");
        if (list.isTable())
            for (int64_t i = 1; i <= static_cast<int64_t>(list.tbl()->size()); ++i) out.push_back(list.get(i).asInt(0));
        return out;
    }

    FakeLegacyStores* stores = nullptr;

  private:
    std::map<std::string, std::optional<PanleRow>> saved_;
};
