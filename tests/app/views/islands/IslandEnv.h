// Fixture of the islands: the sample account logged in (TilesEnv) with the task counters,
// the island store, the player-versus-player engine (its screen a recording bridge that
// completes animations on the stepped clock, its result requests recorded), the shipped
// package of the island screen, the time zone fixed to UTC+8, and the answers of the sample
// server's island file decoded as on the wire.
#pragma once

#include <cstdlib>
#include <ctime>

#include "../../control/batPk/PkEnv.h"
#include "app/common/g_scheduleTime.h"
#include "app/control/taskConTrol.h"
#include "app/control/tiles/TilesEnv.h"
#include "app/gData/tbMsg/daoyuMsg.h"
#include "app/serverContorl/svResponseIslands.h"
#include "app/views/b_fudiSence.h"
#include "support/Tap.h"

class IslandEnv : public TilesEnv {
  protected:
    static constexpr double kNow = 1766836800;

    void SetUp() override {
        setenv("TZ", "CST-8", 1);
        tzset();
        TilesEnv::SetUp();
        if (HasFatalFailure()) return;
        for (const char* m : {"app.control.taskConTrol", "app.control.bat.init", "app.control.batPk.init"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        installIslandFightLinks();
        ASSERT_TRUE(g_taskConTrol && g_daoyuMsg && g_batContorlPK);
        // The shipped package, not the plain view of the badge tests.
        std::string err;
        ASSERT_TRUE(pf::ui::PackageRegistry::instance().addPackageFile(
            std::string(GAME_SOURCE_DIR) + "/res/ui/b_fudiSence.json", &err))
            << err;
        g_daoyuMsg->deviceClock = [this] { return device; };
        g_setCursvTime(kNow);
        g_GameDataMgr.userid = Value(1001);
        // The wealth estimate reads the boss coins of the highest map: map 1 pays 1543.
        g_baseMsg->setOtherValue(Value(otherDBMsgID.maxMap), Value(1));
        bridge = std::make_shared<PkBridge>();
        bridge->attach();
        bridge->onOpen = [](const Value& dao, const Value& user) {
            g_batContorlPK->initGameMsg(dao, user, 1700000000);
        };
        setBatPkWndBridge(bridge);
        setBatPkRequest([this](const std::string& name, const Value& nType, const Value& id, const Value& value,
                               const Value& extra) { results.push_back({name, nType.asInt(0), id, value, extra}); });
    }
    void TearDown() override {
        TilesEnv::TearDown();
        unsetenv("TZ");
        tzset();
    }

    // The sample server's answer to an island request, through the handler.
    void serve(int nType, const Value& id = Value(), const Value& value = Value()) {
        Value rec = Value::object({{"nType", nType}});
        if (!id.isNil()) rec.set("id", id);
        if (!value.isNil()) rec.set("value", value);
        for (auto& [name, a] : answers("request_daoyuMsg", rec)) deliver(name, a);
    }
    void island(const Value& record) { deliver("response_daoyuMsg", wire("response_daoyuMsg", record)); }
    void setOwn(int64_t spot) { g_baseMsg->setOtherValue(Value(otherDBMsgID.daoyukey), Value(spot)); }
    void setCounter(int64_t id, int64_t value) {
        g_taskConTrol->setTaskFinishNum(Value(taskConTrol::dailyKey(id, Value())), value);
    }
    void setRaids(std::initializer_list<int64_t> entries) {
        Value list = Value::table();
        for (int64_t e : entries) list.push(Value(e));
        g_baseMsg->setTbIntegerByID(Value(tbIntegerKEy.fudiBatPlayer),
                                    Value::object({{"id", tbIntegerKEy.fudiBatPlayer}, {"value", list}}));
    }
    static Value spot(int64_t id, int64_t holder = 0, double start = kNow, int isMy = 0) {
        Value s = Value::object({{"id", id}, {"startTime", static_cast<int64_t>(start)}});
        if (holder) s.set("tbUserMsg", Value::object({{"id", holder}, {"nickName", "p" + std::to_string(holder)},
                                                      {"headMsg", Value::array({1001, 2004, 0})}, {"roleLev", 7}}));
        if (isMy) s.set("isMy", isMy);
        return s;
    }
    std::shared_ptr<b_fudiSence> openIslands() {
        g_WndMgr->openWnd("b_fudiSence");
        auto w = std::dynamic_pointer_cast<b_fudiSence>(g_WndMgr->getWnd("b_fudiSence"));
        EXPECT_TRUE(w);
        return w;
    }
    void run(double seconds) { pf::director().runFor(seconds, 0.05); }
    bool tipped(const std::string& text) const {
        for (const auto& t : tips)
            if (t.text == text) return true;
        return false;
    }
    size_t sentOf(int nType) const {
        size_t n = 0;
        for (const auto& r : sent("request_daoyuMsg"))
            if (r.get("nType").asInt(-1) == nType) ++n;
        return n;
    }

    double device = 5000;
    std::shared_ptr<PkBridge> bridge;
    std::vector<PkSent> results;
};
