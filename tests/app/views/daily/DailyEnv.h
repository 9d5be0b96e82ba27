// Fixture of the daily activities: the sample account logged in (TilesEnv) with the task
// counters, the expedition, sect and farm stores, the shipped packages of their screens,
// the time zone fixed to UTC+8, and the answers of the sample server's daily file decoded
// as on the wire.
#pragma once

#include "platform/settings/Settings.h"
#include <cstdlib>
#include <ctime>

#include "app/common/g_scheduleTime.h"
#include "app/common/shellHooks.h"
#include "app/control/taskConTrol.h"
#include "app/control/tiles/TilesEnv.h"
#include "app/gData/tbMsg/farmMsg.h"
#include "app/gData/tbMsg/shimenMsg.h"
#include "app/gData/tbMsg/tanxianMsg.h"
#include "app/serverContorl/responseTag.h"
#include "app/serverContorl/svResponseActivity.h"
#include "app/views/B_RenwuSence.h"
#include "app/views/B_mainRenwuSence.h"
#include "app/views/b_farmSence.h"

class DailyEnv : public TilesEnv {
  protected:
    void SetUp() override {
        setenv("TZ", "CST-8", 1);
        tzset();
        TilesEnv::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(pf::loadModule("app.control.taskConTrol"), pf::LoadResult::Loaded);
        ASSERT_TRUE(g_taskConTrol && g_tanxianMsg && g_farmMsg && g_shimenMsg);
        for (const char* p : {"b_renwuSence", "b_farmSence"})
            ASSERT_TRUE(pf::ui::PackageRegistry::instance().addPackage(p)) << p;
        // High enough for every window of the feature list.
        g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(40));
        shellHooks().getRoleLev = [] { return std::pair<int64_t, bool>{40, false}; };
        // The new-player pack was offered on this device before (the hub offers it once).
        pf::settings().setInt("newPlayerLibao", 1);
        uiLink().askDialog = [this](const std::string& t, std::function<void()> ok) {
            dialogs.push_back(t);
            confirm = std::move(ok);
        };
    }
    void TearDown() override {
        TilesEnv::TearDown();
        unsetenv("TZ");
        tzset();
    }

    // The sample server's own scenario again (a test may replace it).
    bool sampleScenario() {
        std::string err;
        const bool ok = endpoint->loadScenarioFile(
            std::string(GAME_SOURCE_DIR) + "/tools/devserver/sample/scenario.json", &err);
        EXPECT_TRUE(ok) << err;
        return ok;
    }
    bool scenario(const std::string& json) {
        std::string err;
        const bool ok = endpoint->loadScenario(json, &err);
        EXPECT_TRUE(ok) << err;
        return ok;
    }
    // The sample server's answer to a request, through its handler (the request counts as
    // received).
    void serve(const std::string& request, const Value& record) {
        for (auto& [name, a] : answers(request, record)) deliver(name, a);
    }
    void serve(const std::string& request, int nType) {
        serve(request, Value::object({{"nType", nType}}));
    }

    template <class W>
    std::shared_ptr<W> open(const std::string& wndId) {
        g_WndMgr->openWnd(wndId);
        return std::dynamic_pointer_cast<W>(g_WndMgr->getWnd(wndId));
    }
    // Lets the engine clock run (timers, transitions).
    void run(double seconds) { pf::director().runFor(seconds, 0.05); }
    void setCounter(int64_t id, int64_t value, const Value& level = Value()) {
        g_taskConTrol->setTaskFinishNum(Value(taskConTrol::dailyKey(id, level)), value);
    }
    bool tipped(const std::string& text) const {
        for (const auto& t : tips)
            if (t.text == text) return true;
        return false;
    }
    static std::string at(const std::shared_ptr<pf::ui::Component>& c, const std::string& path) {
        return text(c, path);
    }
};
