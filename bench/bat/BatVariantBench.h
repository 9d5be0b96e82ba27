// What the benchmarks of the fight variants (player versus player, tower trial) share: the
// hero and pet store, the battle modules on the sample skill tables, a screen bridge that
// runs each animation's hit and end at once, the draw trace hash, and the program's main
// (the check against a reference file, then the benchmarks). Include it from one file per
// benchmark program, after BatBenchSetup.h.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

#include "BatBenchSetup.h"

#include "app/control/bat/batCfg.h"
#include "app/control/bat/batContorl.h"
#include "app/control/bat/batHeroPetValues.h"
#include "app/control/bat/batRoleSkillContorl.h"
#include "app/control/bat/batWndContorl.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "platform/engine/Random.h"
#include "public/define/define.h"

namespace batvariant {

// The heroes' health (attribute 6) the store gives; the other attributes are fixed.
inline double gHeroHp = 1e9;

struct Heroes : batHeroPetValues {
    std::optional<double> getAttValue(int64_t, int att) const override {
        switch (att) {
            case 4: return 40;
            case 5: return 5000;
            case 6: return gHeroHp;
            case 7: return 30;
            case 8: return 30;
            case 9: return 180;
            case 10: return 100;
            case 13: return 5;
            case 14: return 10;
            case 18: return 60;
            case 27: return 1;
            case 28: return 10;
            case 29: return 10;
            default: return std::nullopt;
        }
    }
    int64_t getHeroPetID(int64_t hero) const override { return hero; }
    // The pet store's record of the pet (kept, as the store keeps its records).
    Value getPetTbMsg(int64_t pet) const override {
        Value& r = pets[pet];
        if (r.isNil()) r = Value::object({{"id", pet}, {"cfgID", 1}});
        return r;
    }
    mutable std::map<int64_t, Value> pets;
    std::optional<double> getPetAtt(int64_t, int att) const override {
        return att == 18 ? std::optional<double>(55) : att == 4 ? std::optional<double>(20) : std::nullopt;
    }
    void setPetTbMsg(const Value&) override {}
    void mathPetAtt(int64_t) override {}
    double mathTbTfValue(int64_t, int, int64_t) const override { return 0; }
};

// The configuration of the sample skill tables (heroes 900000xx and their skills, monster
// and pet skills), the trial's floor 1 and the battle modules; once per program.
inline Heroes& setUp() {
    static std::shared_ptr<Heroes> heroes;
    if (heroes) return *heroes;
    heroes = std::make_shared<Heroes>();
    batbench::loadBattle("bench_bat_variant",
                         {"enemy_D", "enemySkill_D", "role_D", "roleSkill_D", "petSkill_D", "pet_D",
                          "animaEffct_D", "zz_battleSkills"},
                         R"sql(
CREATE TABLE map_D (key INTEGER, cengNum INTEGER, enemyID1 TEXT, att1 REAL, att2 REAL, att3 REAL,
  att4 REAL, att5 REAL, att6 REAL, att7 REAL, att8 REAL, att9 REAL, att10 REAL, rolelevel INTEGER);
INSERT INTO map_D VALUES (1, 3, '1_2_3', 1000000, 100, 5000, 50, 20, 20, 100, 150, 0, 10, 50);
INSERT INTO enemy_D (key, name, skillID, kangxing, att1, att2, att3, att4, att5, att6, att7, att8,
  att9, att10) VALUES (1, 'a', 21, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1),
  (2, 'b', 22, 0, 1, 1, 1, 1.1, 1, 1, 1, 1, 0, 1), (3, 'c', 27, 0, 1, 1, 1, 0.9, 1, 1, 1, 1, 0, 1);
CREATE TABLE wjsy_D (key INTEGER, bossId INTEGER, enemyID INTEGER, att1 REAL, att2 REAL, att3 REAL,
  att4 REAL, att5 REAL, att6 REAL, att7 REAL, att8 REAL, att9 REAL, att10 REAL, att11 REAL, att12 REAL,
  skillID1 INTEGER, skillID2 INTEGER);
INSERT INTO wjsy_D VALUES (1, 2, 1, 1e9, 40, 5000, 50, 30, 30, 100, 180, 0, 10, 1, 0, 1, 2);
CREATE TABLE wjsySkill_D (key INTEGER, nType INTEGER, value REAL, isRation INTEGER, debufID INTEGER, dec TEXT);
INSERT INTO wjsySkill_D VALUES (1, 21, 0, 0, 0, ''), (2, 3, 20, 1, 1004, '');
INSERT INTO role_D (key, skill1, skill2, skill3, skill4) VALUES
  (1, 95000101, 95000102, 95000103, 95000104), (2, 95000201, 95000202, 95000203, 95000204),
  (3, 95000301, 95000302, 95000303, 95000304);
)sql",
                         {}, heroes, Value::array({1, 2, 3}));
    g_baseMsg->setOtherByID(Value(otherDBMsgID.yuekaNum), Value(30));
    g_baseMsg->setOtherByID(Value(otherDBMsgID.yuekaFinishBat), Value(1));
    g_fubenMsg->setfubenTbMsg(Value::object({{"curXmTa", 6}}));
    return *heroes;
}

// A screen bridge of either variant that runs each animation's hit and end at once.
template <class Bridge>
struct InstantScreen : Bridge {
    int round = 0;
    bool screenExists() const override { return true; }
    void setRoleAnima(int, int kind, pf::Callback<void()> hit, pf::Callback<void()> end, bool, int) override {
        if (kind != animaTypeText::Attack && kind != animaTypeText::skill) return;
        if (hit) hit();
        if (end) end();
    }
    void getItemAnimaAttack(int, std::function<void()> strike) override {
        if (strike) strike();
    }
    void setBatHuihe(int r) override { round = r; }
};

// FNV-1a over the draws (range, value and the caller's name), with the round of the last.
struct TraceHash {
    uint64_t h = 1469598103934665603ULL;
    int64_t lastRound = 0;
    void add(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
    }
};

// Traces the draws of fn; round() is read after each draw.
inline TraceHash traceDraws(const std::function<void()>& fn, const std::function<int64_t()>& round) {
    TraceHash th;
    pf::setRandomTraceHook([&](int64_t m, int64_t n, int64_t v, const char* caller) {
        th.add(&m, sizeof m);
        th.add(&n, sizeof n);
        th.add(&v, sizeof v);
        th.add(caller, std::strlen(caller) + 1);
        th.lastRound = round();
    });
    fn();
    pf::setRandomTraceHook(nullptr);
    return th;
}

inline double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The timing of a fight benchmark: each fight (fight() runs one whole fight and returns its
// actions) beside as many bare draws of the shared generator as it made, outside the
// benchmark's timing, each on the thread's CPU clock; the counters of the state.
// The caller has run one fight before (warm: every store has its storage). `setUpFight`, when
// given, builds each fight's units before its timing and allocation count begin.
inline void timeFights(benchmark::State& state, const std::function<uint64_t()>& fight,
                       const std::function<void()>& setUpFight = {}) {
    if (std::getenv("BATBENCH_TRACE_ALLOCS")) {
        batbench::traceAllocs = true;
        fight();
        batbench::traceAllocs = false;
    }
    uint64_t actions = 0, allocs = 0, maxAllocs = 0, draws = 0, fights = 0;
    double fightCpu = 0, drawCpu = 0;
    int64_t sink = 0;
    for (auto _ : state) {
        if (setUpFight) {
            state.PauseTiming();
            setUpFight();
            state.ResumeTiming();
        }
        const uint64_t a0 = batbench::allocs.load(std::memory_order_relaxed);
        const double t0 = threadCpuSeconds();
        actions += fight();
        const double t1 = threadCpuSeconds();
        const uint64_t a = batbench::allocs.load(std::memory_order_relaxed) - a0;
        allocs += a;
        maxAllocs = std::max(maxAllocs, a);
        const uint64_t d = pf::randomDrawCount();  // since the fight's seed
        draws += d;
        ++fights;
        fightCpu += t1 - t0;
        state.PauseTiming();
        const double t2 = threadCpuSeconds();
        for (uint64_t i = 0; i < d; ++i) sink += pf::random(1, 10000, "reference");
        drawCpu += threadCpuSeconds() - t2;
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sink);
    const double n = static_cast<double>(fights);
    state.counters["actions_per_fight"] = static_cast<double>(actions) / n;
    state.counters["draws_per_fight"] = static_cast<double>(draws) / n;
    state.counters["fight_cpu_us"] = 1e6 * fightCpu / n;
    state.counters["draws_cpu_us"] = 1e6 * drawCpu / n;
    state.counters["ratio_to_draws"] = drawCpu > 0 ? fightCpu / drawCpu : 0;
    state.counters["allocs_per_fight"] = static_cast<double>(allocs) / n;
    state.counters["max_allocs_fight"] = static_cast<double>(maxAllocs);
    state.counters["per_action"] = benchmark::Counter(static_cast<double>(actions),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

inline std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.push_back(line);
    return out;
}

// The program: --record FILE writes the check table's lines (after `header`) and exits;
// otherwise the table is checked against --check FILE (default `reference`) unless
// --no-check, then the benchmarks run.
inline int benchMain(int argc, char** argv, const std::string& reference, const char* header,
                     const std::function<std::vector<std::string>()>& checkTable) {
    std::string record, check = reference;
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
    setUp();
    if (!record.empty()) {
        const auto lines = checkTable();
        std::ofstream out(record);
        out << header;
        for (const auto& l : lines) out << l << "\n";
        std::printf("recorded %zu fights to %s\n", lines.size(), record.c_str());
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
            std::fprintf(stderr, "%zu of %zu fights differ from %s\n", bad, got.size(), check.c_str());
            return 1;
        }
        std::printf("same outcome, rounds, health and draw trace as the reference on %zu fights\n", got.size());
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

inline const int64_t kCheckSeeds[] = {1, 2, 3, 42, 1000, 65535, 1700000000, 1700000001, 1700004242, 1712345678};

}  // namespace batvariant
