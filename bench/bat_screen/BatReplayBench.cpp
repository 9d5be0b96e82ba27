// A whole animated replay on the stepped clock through the real battle screen, bridge and
// unit animations: frames per fight, time per frame and allocations once the fight is set
// up (the replay's floats, coins and effects come from pools). Reference in the same run:
// one frame of the same scene with no fight running.
#include <benchmark/benchmark.h>

#include "../bat/BatBenchSetup.h"

#include <chrono>

#include "app/common/WndMgr.h"
#include "app/common/g_global.h"
#include "app/common/itemPoolContorl.h"
#include "app/control/bat/batContorl.h"
#include "app/control/bat/batHeroPetValues.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/bat/batWndContorl.h"
#include "app/serverContorl/svResponseFuben.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/serverContorl/responseTag.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "config/Config.h"
#include "app/views/B_batSence.h"
#include "config/Startup.h"
#include "platform/engine/Director.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {

struct Heroes : batHeroPetValues {
    std::optional<double> getAttValue(int64_t, int att) const override {
        switch (att) {
            case 4: return 120;
            case 5: return 60;
            case 6: return 900;
            case 7: return 20;
            case 8: return 30;
            case 9: return 180;
            case 10: return 110;
            case 14: return 10;
            case 18: return 60;
            default: return std::nullopt;
        }
    }
    int64_t getHeroPetID(int64_t) const override { return 0; }
    Value getPetTbMsg(int64_t) const override { return Value(); }
    std::optional<double> getPetAtt(int64_t, int) const override { return std::nullopt; }
    void setPetTbMsg(const Value&) override {}
    void mathPetAtt(int64_t) override {}
    double mathTbTfValue(int64_t, int, int64_t) const override { return 0; }
};

std::shared_ptr<pf::ui::UIRoot> gRoot;

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    pf::director().reset();
    batbench::loadBattle("bench_batscreen", {"map_D", "enemy_D", "enemySkill_D", "music_D"}, R"sql(
CREATE TABLE role_D (key INTEGER, name TEXT, skill1 INTEGER, skill2 INTEGER, skill3 INTEGER,
  skill4 INTEGER, spine TEXT, spineAttack TEXT, spineAttackNums INTEGER, spineSkill TEXT,
  spineSkillAttackNums INTEGER, spineDead INTEGER);
INSERT INTO role_D VALUES (1, 'a', 0, 0, 0, 0, 'hero_sword', 'attack', 1, 'skill', 2, 2),
  (2, 'b', 0, 0, 0, 0, 'hero_mage', 'attack', 1, 'skill', 2, 2),
  (3, 'c', 0, 0, 0, 0, 'hero_priest', 'attack', 1, 'skill', 2, 2);
-- The battle's sounds that the sample table leaves out: a dodge, a fall, the coins.
INSERT INTO music_D VALUES (16, 'dodge.mp3', '闪避'), (19, 'fall.mp3', '倒下'), (78, 'coins.mp3', '金币落地');
)sql",
                         {std::string(GAME_SOURCE_DIR) + "/res/anim/"}, std::make_shared<Heroes>(),
                         Value::array({1, 2, 3}));
    // A fixed seed: every run and every iteration plays the same fight (the device clock
    // would change it as the seconds pass).
    setBatSeedClock([] { return int64_t{1700000000}; });
    setBatFubenRequest([](const Value&, const Value&, const Value&, std::function<void()> cb,
                          const Value&, const Value&) {
        if (cb) setResponseTagFunc(svTag::geFubenMsg, [cb](const std::vector<Value>&) { cb(); });
    });
    g_visibleSize = {710, 1440};
    auto& reg = pf::ui::PackageRegistry::instance();
    reg.addSearchDir(std::string(GAME_SOURCE_DIR) + "/res/ui");
    for (const char* p : {"d_node", "a_mainSence", "b_batSenceOld", "z_EnemyAnima", "z_BossAnima", "z_skillEffct"})
        reg.addPackage(p);
    gRoot = pf::ui::UIRoot::create();
    g_GameDataMgr.rootObj = gRoot;
    for (const char* m : {"app.common.Timer", "app.common.WndMgr", "app.common.vemo_GButton",
                          "app.common.gAction", "app.common.gArmature", "app.common.g_scheduleTime",
                          "app.common.gameMusic", "app.common.itemPoolContorl", "app.views.B_batSence"})
        pf::loadModule(m);
    g_itemPoolContorl->initItemPoolParentD();
    registerWndClass(wndModuleName(*g_WndMgr->getTbWndMsg("MainScene")), [] { return std::make_shared<WndObj>(); });
    g_WndMgr->openWnd("MainScene");
}

// The dungeon run carries each hero's health from one fight to the next, so repeated fights
// on one run wear the heroes down until a fight ends at its set-up. Every fight starts from
// the run record as it stood before the first one: with the fixed seed, every iteration is
// the same fight.
Value gFreshRun;

void BM_AnimatedReplay(benchmark::State& state) {
    setUp();
    if (gFreshRun.isNil()) gFreshRun = g_fubenMsg->getfubenTbMsg().deepCopy();
    uint64_t frames = 0, allocs = 0, fights = 0, minFrames = UINT64_MAX, maxFrames = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g_fubenMsg->setfubenTbMsg(gFreshRun.deepCopy());
        state.ResumeTiming();
        g_WndMgr->showWnd("B_batSence", {Value(1), Value(2)});
        for (int i = 0; i < 25; ++i) pf::director().step(0.05);  // the intro
        response_geFubenMsg(Value::object({{"nType", 7}, {"RoleAttInfo", Value::table()}}));
        // Set-up done: the simulation ran and the replay built its records.
        const uint64_t a0 = batbench::allocs.load(std::memory_order_relaxed);
        const auto t0 = std::chrono::steady_clock::now();
        uint64_t n = 0;
        // BATBENCH_TRACE_ALLOCS=1: the stack of every allocation of the second fight's frames
        // (the first one also fills the kept storage and pools).
        batbench::traceAllocs = fights == 1 && std::getenv("BATBENCH_TRACE_ALLOCS");
        while (!g_batContorl->sendMsg && n < 200000) {
            pf::director().step(0.05);
            ++n;
        }
        batbench::traceAllocs = false;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        allocs += batbench::allocs.load(std::memory_order_relaxed) - a0;
        frames += n;
        minFrames = std::min(minFrames, n);
        maxFrames = std::max(maxFrames, n);
        ++fights;
        state.PauseTiming();
        if (auto w = g_WndMgr->getWnd("B_batSence"); w && w->close) w->close();
        state.ResumeTiming();
    }
    state.counters["frames_per_fight"] = static_cast<double>(frames) / static_cast<double>(fights);
    // Equal when every fight is the same fight.
    state.counters["min_frames_fight"] = static_cast<double>(minFrames);
    state.counters["max_frames_fight"] = static_cast<double>(maxFrames);
    state.counters["us_per_frame"] = 1e6 * seconds / static_cast<double>(frames);
    state.counters["allocs_per_frame_after_setup"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_AnimatedReplay)->Unit(benchmark::kMillisecond);

// Reference: one frame of the same scene without a fight.
void BM_IdleFrame(benchmark::State& state) {
    setUp();
    for (auto _ : state) pf::director().step(0.05);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
