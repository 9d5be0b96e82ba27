// Fixture of the shop, VIP, card, offer, activity, mail and login-reward screens: the sample
// account logged in (TilesEnv) with the task counters, the shipped packages of these
// screens, the time zone fixed to UTC+8, the server clock on Saturday 2025-12-27 20:00 and
// a role level the test sets. Requests go to the sample server on loopback, whose answers
// come back through the connection.
#pragma once

#include <cstdlib>
#include <ctime>

#include "app/common/g_global.h"
#include "app/common/panleMgr.h"
#include "app/common/shellHooks.h"
#include "app/control/taskConTrol.h"
#include "app/control/tiles/TilesEnv.h"
#include "app/gData/tbMsg/mailMsg.h"
#include "app/gData/tbMsg/shopMsg.h"
#include "app/gData/tbMsg/viplevMsg.h"
#include "app/serverContorl/responseTag.h"
#include "support/GameWorld.h"

class ShopEnv : public TilesEnv {
  protected:
    static constexpr double kNow = 1766836800;      // Saturday 2025-12-27 20:00 (UTC+8)
    static constexpr double kTuesday = 1767096000;  // Tuesday 2025-12-30 20:00

    void SetUp() override {
        setenv("TZ", "CST-8", 1);
        tzset();
        TilesEnv::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(pf::loadModule("app.control.taskConTrol"), pf::LoadResult::Loaded);
        for (const char* m : {"app.gData.tbMsg.shopMsg", "app.gData.tbMsg.viplevMsg", "app.gData.tbMsg.liandanMsg"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        ASSERT_TRUE(g_taskConTrol && g_ShopMsg && g_viplevMsg && g_mailMsg);
        // The shipped packages, not the plain views other fixtures search first.
        for (const char* p : {"b_shop", "b_mail", "b_vipSence", "b_zsPanle", "b_setSence"})
            ASSERT_TRUE(addShipped(p));
        g_setCursvTime(kNow);
        setLevel(20);
        for (auto& [name, a] : answers("request_taskInfo", Value::table())) deliver(name, a);
        countSentFromHere({"request_getShopMsg", "request_mail", "request_msgString"});
    }
    void TearDown() override {
        TilesEnv::TearDown();
        unsetenv("TZ");
        tzset();
    }

    // The shipped package res/ui/<package>.json added to the registry.
    [[nodiscard]] static ::testing::AssertionResult addShipped(const std::string& package) {
        std::string err;
        if (pf::ui::PackageRegistry::instance().addPackageFile(
                std::string(GAME_SOURCE_DIR) + "/res/ui/" + package + ".json", &err))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << package << ": " << err;
    }
    // The hub's side panels: the package B_World, the panel manager loaded after `stores`,
    // and the hub's rows from MainBtns_D.
    [[nodiscard]] static ::testing::AssertionResult hubPanels(std::initializer_list<const char*> stores = {}) {
        auto shipped = addShipped("B_World");
        if (!shipped) return shipped;
        auto loaded = testsupport::loadModules(stores);
        if (loaded) loaded = testsupport::loadModules({"app.common.panleMgr"});
        if (!loaded) return loaded;
        initMainPanle();
        return ::testing::AssertionSuccess();
    }
    void sampleScenarioAgain() {
        std::string err;
        ASSERT_TRUE(endpoint->loadScenarioFile(
            std::string(GAME_SOURCE_DIR) + "/tools/devserver/sample/scenario.json", &err))
            << err;
    }
    void setLevel(int64_t level) {
        level_ = level;
        shellHooks().getRoleLev = [this] { return std::pair<int64_t, bool>{level_, false}; };
    }
    void setOther(int64_t key, const Value& value) {
        deliver("response_msgString",
                wire("response_msgString",
                     Value::object({{"status", 100}, {"otherInfo", Value::object({{"id", key}, {"value", value}})}})));
    }
    void setVipPoints(double points) { g_baseConTrol->setBaseMsg(Value(g_resCfgId.jifen), Value(points)); }
    // A lifetime counter (type x 1000000 + level) as the server's counter update sets it.
    void setCounter(int64_t key, int64_t num) {
        deliver("response_taskInfo",
                wire("response_taskInfo",
                     Value::object({{"status", 1},
                                    {"itype", 100},
                                    {"taskStatisticsInfo",
                                     Value::object({{"taskStatisticsInfo",
                                                     Value::array({Value::object({{"id", key}, {"num", num}})})}})}})));
    }
    static int64_t achKey(int64_t type, int64_t level) { return type * 1000000 + level; }

    template <class W>
    std::shared_ptr<W> open(const std::string& wndId) {
        g_WndMgr->openWnd(wndId);
        return std::dynamic_pointer_cast<W>(g_WndMgr->getWnd(wndId));
    }
    void run(double seconds) { pf::director().runFor(seconds, 0.05); }
    bool tipped(const std::string& text) const {
        for (const auto& t : tips)
            if (t.text == text) return true;
        return false;
    }
    // The shown rows of a list, by their custom data.
    static std::shared_ptr<pf::ui::Component> rowOf(const std::shared_ptr<pf::ui::Component>& root,
                                                    const std::string& list, int64_t data) {
        auto l = root ? root->getChildByPath(list) : nullptr;
        auto c = l ? l->asCom() : nullptr;
        if (!c) return nullptr;
        for (const auto& row : c->children())
            if (row && row->data().isNumber() && row->data().asInt() == data) return row->asCom();
        return nullptr;
    }

    int64_t level_ = 20;
};
