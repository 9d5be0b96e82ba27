// The idle battle's pure engine work: ten placed pets against 200 enemy records (every wave
// place filled, stacks that never run out, each hit a kill that heals the place to full).
// `BM_IdleTick` reports ticks per second, attacks per second and allocations per attack
// once warm, and its time per tick as a ratio to `BM_ReferenceDraws`, 200 draws of the
// shared generator measured in the same run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <unistd.h>

#include "app/common/cfgMsg.h"
#include "app/common/g_global.h"
#include "app/control/batGJ/batContorlGJ.h"
#include "app/control/batGJ/batTbMsgGJ.h"
#include "app/control/batGJ/batWndContorlGJ.h"
#include "app/gData/tbMsg/fubenFZMsg.h"
#include "platform/db/Database.h"
#include "platform/engine/Random.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"

namespace {
std::atomic<uint64_t> allocs{0};
}

void* operator new(std::size_t n) {
    allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The idle window reduced to nothing: appearances complete at once, nothing is drawn.
struct NoView : batGJView {
    bool onTop() const override { return false; }
    pf::NodePtr tickNode() const override { return nullptr; }
    void randomEnemyPos(int, std::function<void()> shown) override {
        if (shown) shown();
    }
    void showEnemyPanle(int, std::function<void()>) override {}
    void setEnemyPanleNumber(int, std::optional<int>, std::optional<double>, std::optional<double>) override {}
    void setTextNextTime(double) override {}
    void showHitAnima(int) override {}
    void setSpeedBar(int, bool) override {}
    void getItemAnimaAttackMove1(int, std::function<void()>, std::function<void()>, int, int, bool) override {}
    void getItemAnimaDead(int) override {}
    void getItemAnimaYun(int, bool) override {}
    void createHurtPiaozi(int, const std::string&, int, bool) override {}
    void dropCoin(int, int) override {}
};

std::shared_ptr<NoView> g_view;

void setUpIdle() {
    static bool done = false;
    if (done) return;
    done = true;
    const auto dir = std::filesystem::temp_directory_path() / ("bench_idle_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "dbfile");
    {
        pf::Database db;
        db.openReadWrite((dir / "dbfile" / "game.db").string(), true);
        db.execScript("CREATE TABLE zz_game_D (key INTEGER, value REAL);"
                      "INSERT INTO zz_game_D VALUES (1012, 1.2), (1015, 2.2);");
    }
    pf::fileUtils().setWritablePath(dir.string() + "/");
    pf::fileUtils().setSearchPaths({dir.string() + "/"});
    for (const char* m : {"app.common.cfgDBMgr", "app.common.cfgDBControl", "app.common.cfgMsg"}) pf::loadModule(m);
    g_cfgMsg->loadAllDb();
    for (const char* m : {"app.control.batGJ.init", "app.gData.tbMsg.fubenFZMsg"}) pf::loadModule(m);
    g_setCursvTime(1766836800);
    g_view = std::make_shared<NoView>();
    g_batWndContorlGJ->setView(g_view);
    std::filesystem::remove_all(dir);
}

// Ten pets acting every 0.5 to 1.4 s and 200 places of 1,000,000 enemies that die in one hit.
void buildField() {
    g_batTbMsgGJ->delBatInfo(0, true);
    for (int s = 1; s <= 10; ++s) {
        gjRole p;
        p.id = 10 + s;
        p.isPet = 1;
        p.att[batAtt::dps] = 100;
        p.att[batAtt::jingzhun] = 50;
        p.att[batAtt::huixin] = 10;
        p.speedCount = 0.5 + 0.1 * (s - 1);
        g_batTbMsgGJ->setBatInfo(p, true);
    }
    for (int id = 101; id <= 300; ++id) {
        gjRole e = g_batTbMsgGJ->initEnemyMsg(id, false);
        e.number = 1000000;
        g_batTbMsgGJ->setBatInfo(e, true);
    }
    auto& c = *g_batContorlGJ;
    c.batStatus = gameStatus::batIng;
    c.isBoss = true;  // no waves: the 200 records stay as built
    c.endStatus = 0;
}

void BM_IdleTick(benchmark::State& state) {
    setUpIdle();
    buildField();
    pf::seed(7);
    for (int i = 0; i < 400; ++i) g_batContorlGJ->tick();  // warm: every kill table entry made
    const uint64_t a0 = allocs.load(), act0 = g_batContorlGJ->actions();
    uint64_t ticks = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        g_batContorlGJ->tick();
        ++ticks;
    }
    const double tickSec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The reference in the same run: 210 draws as many times as there were ticks.
    const auto r0 = std::chrono::steady_clock::now();
    for (uint64_t t = 0; t < ticks; ++t)
        for (int i = 0; i < 210; ++i) benchmark::DoNotOptimize(pf::random(1, 10000));
    const double refSec = std::chrono::duration<double>(std::chrono::steady_clock::now() - r0).count();
    state.counters["ratio_to_draws"] = refSec > 0 ? tickSec / refSec : 0;
    const double attacks = static_cast<double>(g_batContorlGJ->actions() - act0);
    state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    state.counters["attacks_per_s"] = benchmark::Counter(attacks, benchmark::Counter::kIsRate);
    state.counters["attacks_per_tick"] = attacks / static_cast<double>(ticks);
    state.counters["allocs_per_attack"] = attacks > 0 ? static_cast<double>(allocs.load() - a0) / attacks : 0;
}
BENCHMARK(BM_IdleTick)->Unit(benchmark::kMicrosecond);

// The reference: as many draws of the shared generator as the tick has records.
void BM_ReferenceDraws(benchmark::State& state) {
    pf::seed(7);
    for (auto _ : state)
        for (int i = 0; i < 210; ++i) benchmark::DoNotOptimize(pf::random(1, 10000));
}
BENCHMARK(BM_ReferenceDraws)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
