// The idle battle's pure engine work: ten placed pets against 200 enemy records (every wave
// place filled, stacks that never run out, each hit a kill that heals the place to full).
// `BM_IdleTick` reports ticks per second, attacks per second and allocations per attack
// once warm, and its time as a ratio to a tight loop of as many draws of the shared
// generator as the ticks made, measured in the same run; `BM_ReferenceDraws` is 210 draws.
//
// Before the benchmarks the program checks that the engine gives, on a table of fields and
// seeds, the actions, kills, stacks left, draws and draw trace of the reference file
// `reference.txt` beside this source. Options:
//   --record FILE   writes the table's results to FILE and exits
//   --check FILE    checks against FILE instead of the reference beside the source
//   --no-check      skips the check
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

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

// A field of the check table: `places` enemy places (from 101) of `stack` enemies each,
// with their health times `hpScale` (1: each hit a kill); `waves`: the wave countdown runs
// and new waves come (otherwise the records stay as built).
struct Field {
    const char* name;
    int places;
    int stack;
    double hpScale;
    bool waves;
    int ticks;
};
// The worst case: ten pets acting every 0.5 to 1.4 s and 200 places of 1,000,000 enemies
// that die in one hit.
const Field kWorst{"field", 200, 1000000, 1, false, 300};
const Field kFields[] = {
    kWorst,
    {"tough", 200, 1000000, 40, false, 600},
    {"few", 5, 30, 3, false, 600},
    {"waves", 0, 0, 1, true, 1200},
};
const int64_t kSeeds[] = {1, 2, 3, 42, 1000, 65535, 1700000000, 1700000001, 1700004242, 1712345678};

void buildField(const Field& f = kWorst) {
    g_batTbMsgGJ->delBatInfo(0, true);
    g_batTbMsgGJ->cleanFbBatMsg();
    for (int s = 1; s <= 10; ++s) {
        gjRole p;
        p.id = 10 + s;
        p.isPet = 1;
        p.att[batAtt::dps] = 100;
        p.att[batAtt::jingzhun] = 50;
        p.att[batAtt::huixin] = 10;
        p.att[batAtt::huixinHurt] = 150;
        p.speedCount = 0.5 + 0.1 * (s - 1);
        g_batTbMsgGJ->setBatInfo(p, true);
    }
    for (int id = 101; id < 101 + f.places; ++id) {
        gjRole e = g_batTbMsgGJ->initEnemyMsg(id, false);
        e.number = f.stack;
        e.att[batAtt::hp] *= f.hpScale;
        e.curHp = e.att[batAtt::hp];
        g_batTbMsgGJ->setBatInfo(e, true);
    }
    auto& c = *g_batContorlGJ;
    c.batStatus = gameStatus::batIng;
    c.isBoss = !f.waves;
    c.endStatus = 0;
    c.curEnemyTeam = 0;
    if (f.waves) c.gameContorlFrame();  // the countdown of the first wave
}

// FNV-1a over the draws: range, value and the caller's name.
struct TraceHash {
    uint64_t h = 1469598103934665603ULL;
    void add(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
    }
};

// One run of the check table: the field built on the seed, its ticks, and what it left.
std::string traced(const Field& f, int64_t seed) {
    pf::seed(static_cast<uint64_t>(seed));
    buildField(f);
    TraceHash th;
    pf::setRandomTraceHook([&th](int64_t m, int64_t n, int64_t v, const char* caller) {
        th.add(&m, sizeof m);
        th.add(&n, sizeof n);
        th.add(&v, sizeof v);
        th.add(caller, std::strlen(caller) + 1);
    });
    const uint64_t act0 = g_batContorlGJ->actions();
    for (int i = 0; i < f.ticks; ++i) g_batContorlGJ->tick();
    pf::setRandomTraceHook(nullptr);
    int64_t kills = 0, left = 0, places = 0;
    double hp = 0;
    for (int id = 11; id <= 20; ++id) kills += g_batTbMsgGJ->getFbBatDPSMsg(id).value_or(0);
    for (const auto& [id, r] : g_batTbMsgGJ->getFbRoleMsg())
        if (batGJ::isEnemy(id)) {
            ++places;
            left += r.number;
            hp += r.curHp;
        }
    return std::string(f.name) + " " + std::to_string(seed) + " actions " +
           std::to_string(g_batContorlGJ->actions() - act0) + " kills " + std::to_string(kills) + " places " +
           std::to_string(places) + " left " + std::to_string(left) + " hp " +
           std::to_string(static_cast<int64_t>(hp)) + " end " + std::to_string(g_batContorlGJ->endStatus) +
           " draws " + std::to_string(pf::randomDrawCount()) + " trace " + std::to_string(th.h);
}

std::vector<std::string> checkTable() {
    std::vector<std::string> lines;
    for (const Field& f : kFields)
        for (int64_t seed : kSeeds) lines.push_back(traced(f, seed));
    return lines;
}

// A timed tick, under a symbol of its own so that a profiler can take the timed ticks alone:
// valgrind --tool=callgrind --toggle-collect='*timedTick*' counts their instructions.
[[gnu::noinline]] void timedTick() { g_batContorlGJ->tick(); }

void BM_IdleTick(benchmark::State& state) {
    setUpIdle();
    buildField();
    pf::seed(7);
    for (int i = 0; i < 400; ++i) g_batContorlGJ->tick();  // warm: every kill table entry made
    const uint64_t a0 = allocs.load(), act0 = g_batContorlGJ->actions();
    pf::seed(7);  // the draw count from here
    uint64_t ticks = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        timedTick();
        ++ticks;
    }
    const double tickSec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const uint64_t draws = pf::randomDrawCount();
    // The reference in the same run: as many draws as the ticks made, in a tight loop.
    const auto r0 = std::chrono::steady_clock::now();
    int64_t sink = 0;
    for (uint64_t i = 0; i < draws; ++i) sink += pf::random(1, 10000, "reference");
    benchmark::DoNotOptimize(sink);
    const double refSec = std::chrono::duration<double>(std::chrono::steady_clock::now() - r0).count();
    state.counters["ratio_to_draws"] = refSec > 0 ? tickSec / refSec : 0;
    state.counters["draws_per_tick"] = static_cast<double>(draws) / static_cast<double>(ticks);
    const double attacks = static_cast<double>(g_batContorlGJ->actions() - act0);
    state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    state.counters["attacks_per_s"] = benchmark::Counter(attacks, benchmark::Counter::kIsRate);
    state.counters["attacks_per_tick"] = attacks / static_cast<double>(ticks);
    state.counters["allocs_per_attack"] = attacks > 0 ? static_cast<double>(allocs.load() - a0) / attacks : 0;
    state.counters["per_attack"] = benchmark::Counter(attacks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IdleTick)->Unit(benchmark::kMicrosecond);

// The reference: as many draws of the shared generator as the tick has records.
void BM_ReferenceDraws(benchmark::State& state) {
    pf::seed(7);
    for (auto _ : state)
        for (int i = 0; i < 210; ++i) benchmark::DoNotOptimize(pf::random(1, 10000));
}
BENCHMARK(BM_ReferenceDraws)->Unit(benchmark::kMicrosecond);

std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.push_back(line);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string record, check = std::string(GAME_SOURCE_DIR) + "/bench/idle/reference.txt";
    bool doCheck = true;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--record") && i + 1 < argc)
            record = argv[++i];
        else if (!std::strcmp(argv[i], "--check") && i + 1 < argc)
            check = argv[++i];
        else if (!std::strcmp(argv[i], "--no-check"))
            doCheck = false;
        else
            rest.push_back(argv[i]);
    }
    setUpIdle();
    if (!record.empty()) {
        std::ofstream out(record);
        out << "# field seed, actions, kills, enemy places, enemies left, their health, end status,\n"
               "# draws, hash of the draw trace\n";
        for (const auto& l : checkTable()) out << l << "\n";
        std::printf("recorded %zu runs to %s\n", std::size(kFields) * std::size(kSeeds), record.c_str());
        return out ? 0 : 1;
    }
    if (doCheck) {
        const auto want = readLines(check);
        const auto got = checkTable();
        size_t bad = want.size() == got.size() ? 0 : 1;
        for (size_t i = 0; i < std::min(want.size(), got.size()); ++i)
            if (want[i] != got[i]) {
                ++bad;
                std::fprintf(stderr, "differs from the reference:\n  want %s\n  got  %s\n", want[i].c_str(),
                             got[i].c_str());
            }
        if (bad) {
            std::fprintf(stderr, "%zu of %zu runs differ from %s\n", bad, got.size(), check.c_str());
            return 1;
        }
        std::printf("same actions, kills, stacks and draw trace as the reference on %zu runs\n", got.size());
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
