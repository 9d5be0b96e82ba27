// The worst-case silent fights: 3 heroes, 3 pets and 3 monsters, no late-round ramp, so a
// fight runs to the round cap. `BM_WorstCaseSilentFight`: every passive slot filled (the
// skill slots of the heroes' role_D rows and the monsters' passive skills; every ownership
// check is asked and answered "no"); `BM_WorstCaseSilentFightWithSkills`: the skill engine
// in place and every hero slot holding a skill with a handler. Each reports its time per
// fight beside the cost of the fight's own draws, measured in the same run, as a ratio, and
// the allocations per fight once warm.
//
// Before the benchmarks the program checks that the engine gives, on a table of line-ups
// and seeds, the outcome, round count, heroes' health and draw trace of the reference file
// `reference.txt` beside this source (recorded from the engine as it was before it was made
// fast; `record_reference.sh <commit>` records it again from any commit). Options:
//   --record FILE   writes the table's results to FILE and exits
//   --check FILE    checks against FILE instead of the reference beside the source
//   --no-check      skips the check
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <cstring>
#include <map>

#include "BatBenchSetup.h"

#include "app/control/bat/batCfg.h"
#include "app/control/bat/batContorl.h"
#include "app/control/bat/batHeroPetValues.h"
#include "app/control/bat/batRoleSkillContorl.h"
#include "app/control/bat/batSkillEngine.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/bat/batWndContorl.h"
#include "app/control/batPk/batContorlPK.h"
#include "app/control/batPk/batRoleSkillContorlPK.h"
#include "app/control/batPk/batSkillEnginePK.h"
#include "app/control/batPk/batTbMsgPK.h"
#include "app/control/batLY/batContorlLY.h"
#include "app/control/batLY/batRoleSkillContorlLY.h"
#include "app/control/batLY/batTbMsgLY.h"
#include "app/control/batLY/batWndContorlLY.h"
#include "app/gData/tbMsg/shilianMsg.h"
#include "app/serverContorl/svResponseFuben.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "platform/engine/Random.h"
#include "public/define/define.h"

namespace {

struct Heroes : batHeroPetValues {
    std::optional<double> getAttValue(int64_t, int att) const override {
        switch (att) {
            case 4: return 40;
            case 5: return 5000;
            case 6: return 1e9;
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

// Every ownership check is asked and answered "no" after looking at the slot, as a filled
// passive slot that does not fire would.
struct FilledSlots : batSkillHooks {
    uint64_t asks = 0;
    std::optional<int> isHSkill(batRoleSkillContorl&, int, int64_t) override {
        ++asks;
        return std::nullopt;
    }
};

int64_t gSeed = 1700000000;
std::shared_ptr<FilledSlots> gFilled;
std::shared_ptr<batSkillEngine> gEngine;

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    // The sample skill tables (heroes 900000xx and their skills, monster and pet skills);
    // the core's own fight keeps heroes 1 to 3 and monsters 1 to 3.
    batbench::loadBattle("bench_bat",
                         {"enemy_D", "enemySkill_D", "role_D", "roleSkill_D", "petSkill_D", "pet_D",
                          "animaEffct_D", "zz_battleSkills"},
                         R"sql(
CREATE TABLE map_D (key INTEGER, cengNum INTEGER, enemyID1 TEXT, att1 REAL, att2 REAL, att3 REAL,
  att4 REAL, att5 REAL, att6 REAL, att7 REAL, att8 REAL, att9 REAL, att10 REAL, rolelevel INTEGER);
INSERT INTO map_D VALUES (1, 3, '1_2_3', 1000000, 100, 5000, 50, 20, 20, 100, 150, 0, 10, 50),
  (2, 3, '1_2_3', 300, 100, 10, 50, 20, 20, 100, 150, 0, 10, 50);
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
                         {}, std::make_shared<Heroes>(), Value::array({1, 2, 3}));
    gFilled = std::make_shared<FilledSlots>();
    gEngine = std::make_shared<batSkillEngine>();
    g_batRoleSkillContorlMn->setHooks(gFilled);
    // Quick settlement, so that no replay follows; tower buff 6: no ramp.
    g_baseMsg->setOtherByID(Value(otherDBMsgID.yuekaNum), Value(30));
    g_baseMsg->setOtherByID(Value(otherDBMsgID.yuekaFinishBat), Value(1));
    g_fubenMsg->setfubenTbMsg(Value::object({{"curXmTa", 6}}));
    setBatSeedClock([] { return gSeed; });
}

// What one fight reported: the health report (operation 8) and the win report (3001).
struct Sent {
    int64_t outcome = 0;
    int64_t winRound = -1;
    std::vector<int64_t> hps;
};
Sent gSent;

void recordSends() {
    setBatFubenRequest([](const Value& nType, const Value& id, const Value&, std::function<void()> cb,
                          const Value& tb1, const Value&) {
        const int64_t t = nType.asInt(0);
        if (t == 8) {
            gSent.outcome = id.asInt(0);
            gSent.hps.clear();
            for (int i = 1; i <= 3; ++i) gSent.hps.push_back(tb1.get(Value(i)).asInt(0));
        } else if (t == 3001) {
            gSent.winRound = tb1.get(Value(1)).asInt(0) - batCheckOffset();
        }
        if (cb) cb();
    });
}

// A line-up of the check table: hero ids, whether the skill engine is in place, and the map
// (1: monsters that cannot fall, the fight runs to the round cap; 2: monsters that fall).
struct Lineup {
    const char* name;
    int64_t a, b, c;
    bool engine;
    int64_t map = 1;
};
const Lineup kPlain{"plain", 1, 2, 3, false};
const Lineup kSkills{"skills", 90000004, 90000010, 90000012, true};
const Lineup kCheckLineups[] = {
    kPlain,
    kSkills,
    {"skills-1-5-9", 90000001, 90000005, 90000009, true},
    {"skills-2-6-13", 90000002, 90000006, 90000013, true},
    {"skills-3-7-15", 90000003, 90000007, 90000015, true},
    {"skills-8-11-14", 90000008, 90000011, 90000014, true},
    {"plain-won", 1, 2, 3, false, 2},
    {"skills-won", 90000004, 90000010, 90000012, true, 2},
    {"skills-won-1-5-9", 90000001, 90000005, 90000009, true, 2},
    {"skills-won-3-7-15", 90000003, 90000007, 90000015, true, 2},
    {"skills-won-8-11-14", 90000008, 90000011, 90000014, true, 2},
};
const int64_t kCheckSeeds[] = {1, 2, 3, 42, 1000, 65535, 1700000000, 1700000001, 1700004242, 1712345678};

void useLineup(const Lineup& l) {
    g_batRoleSkillContorlMn->setHooks(l.engine ? std::static_pointer_cast<batSkillHooks>(gEngine)
                                               : std::static_pointer_cast<batSkillHooks>(gFilled));
    g_baseMsg->setTbIntegerByID(Value(tbIntegerKEy.tbBatHero),
                                Value::object({{"value", Value::array({l.a, l.b, l.c})}}));
}

void fight(int64_t map = 1) {
    g_batTbMsg->cleanBatInfo();
    g_batTbMsg->cleanFbBatMsg();
    g_batContorlMn->initGameMsg(map, 1, false);  // answers at once: the whole fight
}

// A timed fight, under a symbol of its own so that a profiler can take the timed fights
// alone: valgrind --tool=callgrind --toggle-collect='*timedFight*' counts their instructions.
[[gnu::noinline]] void timedFight() { fight(); }

// One fight's result as the check compares it.
struct Result {
    std::string lineup;
    int64_t seed = 0;
    int64_t outcome = 0, winRound = -1, lastRound = 0;
    uint64_t draws = 0, traceHash = 0;
    std::vector<int64_t> hps;

    std::string line() const {
        std::string s = lineup + " " + std::to_string(seed) + " outcome " + std::to_string(outcome) +
                        " winRound " + std::to_string(winRound) + " lastRound " + std::to_string(lastRound) +
                        " draws " + std::to_string(draws) + " trace " + std::to_string(traceHash) + " hp";
        for (int64_t h : hps) s += " " + std::to_string(h);
        return s;
    }
};

// FNV-1a over the draws: range, value and the caller's name.
struct TraceHash {
    uint64_t h = 1469598103934665603ULL;
    int64_t lastRound = 0;
    void add(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
    }
};

Result traced(const Lineup& l, int64_t seed) {
    useLineup(l);
    gSeed = seed;
    gSent = Sent{};
    TraceHash th;
    pf::setRandomTraceHook([&th](int64_t m, int64_t n, int64_t v, const char* caller) {
        th.add(&m, sizeof m);
        th.add(&n, sizeof n);
        th.add(&v, sizeof v);
        th.add(caller, std::strlen(caller) + 1);
        th.lastRound = g_batContorlMn->batTrun.value_or(th.lastRound);
    });
    fight(l.map);
    pf::setRandomTraceHook(nullptr);
    Result r;
    r.lineup = l.name;
    r.seed = seed;
    r.outcome = gSent.outcome;
    r.winRound = gSent.winRound;
    r.lastRound = th.lastRound;
    r.draws = pf::randomDrawCount();
    r.traceHash = th.h;
    r.hps = gSent.hps;
    return r;
}

std::vector<std::string> checkTable() {
    std::vector<std::string> lines;
    for (const Lineup& l : kCheckLineups)
        for (int64_t seed : kCheckSeeds) lines.push_back(traced(l, seed).line());
    useLineup(kPlain);
    return lines;
}

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Runs the fight of a line-up on a fixed seed; beside each fight, as many bare draws of the
// shared generator as the fight made (outside the benchmark's timing), each timed on the
// thread's CPU clock.
void fightBench(benchmark::State& state, const Lineup& l) {
    setUp();
    useLineup(l);
    gSeed = 1700000000;
    const Result ref = traced(l, gSeed);
    fight();  // warm: every store has its storage
    if (std::getenv("BATBENCH_TRACE_ALLOCS")) {
        batbench::traceAllocs = true;
        fight();
        batbench::traceAllocs = false;
    }
    uint64_t actions = 0, allocs = 0, maxAllocs = 0, draws = 0, fights = 0;
    double fightCpu = 0, drawCpu = 0;
    int64_t sink = 0;
    for (auto _ : state) {
        const uint64_t endsBefore = g_batContorlMn->actionEnds;
        const uint64_t a0 = batbench::allocs.load(std::memory_order_relaxed);
        const double t0 = threadCpuSeconds();
        timedFight();
        const double t1 = threadCpuSeconds();
        const uint64_t a = batbench::allocs.load(std::memory_order_relaxed) - a0;
        allocs += a;
        maxAllocs = std::max(maxAllocs, a);
        actions += g_batContorlMn->actionEnds - endsBefore;
        const uint64_t d = pf::randomDrawCount();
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
    state.counters["rounds"] = static_cast<double>(ref.lastRound);
    state.counters["fight_cpu_us"] = 1e6 * fightCpu / n;
    state.counters["draws_cpu_us"] = 1e6 * drawCpu / n;
    state.counters["ratio_to_draws"] = drawCpu > 0 ? fightCpu / drawCpu : 0;
    state.counters["allocs_per_fight"] = static_cast<double>(allocs) / n;
    state.counters["max_allocs_fight"] = static_cast<double>(maxAllocs);
    state.counters["per_action"] = benchmark::Counter(static_cast<double>(actions),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    useLineup(kPlain);
}

void BM_WorstCaseSilentFight(benchmark::State& state) { fightBench(state, kPlain); }
BENCHMARK(BM_WorstCaseSilentFight)->Unit(benchmark::kMicrosecond);

// Heroes 4, 10 and 12: chance-based debuffs, stacks, extra actions, round-start scans; the
// monsters' passive skills and the pets asked at every hit.
void BM_WorstCaseSilentFightWithSkills(benchmark::State& state) { fightBench(state, kSkills); }
BENCHMARK(BM_WorstCaseSilentFightWithSkills)->Unit(benchmark::kMicrosecond);

// Reference: one draw of the shared generator.
void BM_ReferenceDraw(benchmark::State& state) {
    pf::seed(1);
    for (auto _ : state) benchmark::DoNotOptimize(pf::random(1, 10000));
}
BENCHMARK(BM_ReferenceDraw);

// The worst-case player-versus-player fight, headless: 3 heroes and 3 pets a side built
// from a snapshot, strikes too weak to end the fight before the round cap; the screen
// bridge runs each animation's hit and end at once. `BM_WorstCasePkFight`: every ownership
// check asked and answered "no"; `BM_WorstCasePkFightWithSkills`: the same fight with the
// skill engine in place, every hero slot holding its skill (heroes 1 to 3: handlers of their
// own) and the player's pets six pet skills of every kind and control type.
struct PkSlots : batPkSkillHooks {
    uint64_t asks = 0, actions = 0;
    std::vector<Fired> showSkillFactory2(int trigger, int, int, double, bool) override {
        if (trigger == 1) ++actions;
        return {};
    }
    std::optional<int> isHSkill(int, int64_t) override {
        ++asks;
        return std::nullopt;
    }
};
// The engine, counting the actions it is told of.
struct PkEngineCounted : batSkillEnginePK {
    PkEngineCounted() : batSkillEnginePK(false) {}
    uint64_t actions = 0;
    std::vector<Fired> showSkillFactory2(int trigger, int unit, int other, double value, bool build) override {
        if (trigger == 1) ++actions;
        return batSkillEnginePK::showSkillFactory2(trigger, unit, other, value, build);
    }
};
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

Value pkAtts(double speed) {
    Value list = Value::table();
    const std::pair<int, double> a[] = {{4, 40},  {5, 5000}, {6, 1e9}, {7, 30}, {8, 30},  {9, 180}, {10, 100},
                                        {13, 5},  {14, 10},  {18, speed}, {27, 1}, {28, 10}, {29, 10}};
    for (const auto& [id, v] : a) list.push(Value::object({{"id", id}, {"attValue", static_cast<int64_t>(v * 100)}}));
    return list;
}

void pkFightBench(benchmark::State& state, bool skills) {
    setUp();
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        pf::loadModule("app.gData.tbMsg.rankMsg");
        pf::loadModule("app.control.batPk.init");
    }
    auto slots = std::make_shared<PkSlots>();
    auto engine = std::make_shared<PkEngineCounted>();
    if (skills)
        g_batRoleSkillContorlPK->setHooks(engine);
    else
        g_batRoleSkillContorlPK->setHooks(slots);
    auto screen = std::make_shared<InstantScreen<batPkWndBridge>>();
    setBatPkWndBridge(screen);
    setBatPkRequest([](const std::string&, const Value&, const Value&, const Value&, const Value&) {});
    const Value pet = Value::object({{"id", 7}, {"cfgID", 1},
                                     {"attInfo", Value::array({Value::object({{"id", 18}, {"attValue", 55}}),
                                                               Value::object({{"id", 4}, {"attValue", 20}})})}});
    // The player's pet store: pet 7 with its six slots filled (the sample's pet skills: a
    // strike for the master, a second target, a curse, a growing critical, a heal, an attack
    // by the master's lost health), or none.
    auto& store = dynamic_cast<Heroes&>(batHeroPets());
    Value slotsMsg = Value::table();
    const int64_t petSkills[] = {88000025, 88000027, 88000028, 88000030, 88000031, 88000201};
    for (int64_t i = 1; i <= 6; ++i)
        slotsMsg.set(Value(i), Value::object({{"cfgID", petSkills[i - 1]}}));
    store.pets[7] = skills ? Value::object({{"id", 7}, {"cfgID", 1}, {"skillMsg", slotsMsg}})
                           : Value::object({{"id", 7}, {"cfgID", 1}});
    uint64_t allocs = 0, fights = 0, actions = 0, draws = 0;
    int rounds = 0;
    for (auto _ : state) {
        const uint64_t a0 = batbench::allocs.load(std::memory_order_relaxed);
        const uint64_t before = skills ? engine->actions : slots->actions;
        g_batTbMsgPK->cleanAll();
        for (int s = 1; s <= 3; ++s) {
            g_batTbMsgPK->mathRoleAttInfo(s, pkAtts(60 + s), s, pet, Value(), true, 1001);
            g_batTbMsgPK->mathRoleAttInfo(s, pkAtts(61 + s), 100 + s, pet, Value(), true, 2002);
        }
        g_batContorlPK->initGameMsg(Value(), Value(2002), 1700000000);  // the whole fight
        allocs += batbench::allocs.load(std::memory_order_relaxed) - a0;
        actions += (skills ? engine->actions : slots->actions) - before;
        draws += pf::randomDrawCount();  // since the fight's seed
        ++fights;
        rounds = screen->round;
    }
    state.counters["actions_per_fight"] = static_cast<double>(actions) / static_cast<double>(fights);
    state.counters["allocs_per_fight"] = static_cast<double>(allocs) / static_cast<double>(fights);
    state.counters["draws_per_fight"] = static_cast<double>(draws) / static_cast<double>(fights);
    state.counters["rounds"] = rounds;
    state.counters["per_action"] = benchmark::Counter(static_cast<double>(actions),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["sent"] = g_batContorlPK->sendMsg ? 1 : 0;
    store.pets.erase(7);
}

void BM_WorstCasePkFight(benchmark::State& state) { pkFightBench(state, false); }
BENCHMARK(BM_WorstCasePkFight)->Unit(benchmark::kMillisecond);
void BM_WorstCasePkFightWithSkills(benchmark::State& state) { pkFightBench(state, true); }
BENCHMARK(BM_WorstCasePkFightWithSkills)->Unit(benchmark::kMillisecond);

// The worst-case tower trial fight, headless: the 3 heroes and 3 pets of the saved line-up
// against floor 1's 5 enemies, every ownership check and domain hook asked and answered
// "no", both sides too strong to fall before the round cap; the screen bridge runs each
// animation's hit and end at once. Besides time and allocations it reports the deepest
// stack the fight reached below its start, sampled at every trigger point and ownership
// check (the engine loops; it does not recurse per action).
namespace {
const char* gStackBase = nullptr;
const char* gStackLow = nullptr;
void sampleStack() {
    char here;
    if (gStackBase && &here < gStackLow) gStackLow = &here;
}
struct LYSlots : batLYSkillHooks {
    uint64_t actions = 0;
    std::vector<Fired> showSkillFactory2(int trigger, int, int, double, bool) override {
        sampleStack();
        if (trigger == 1) ++actions;
        return {};
    }
    std::optional<int> isHSkill(int, int64_t) override {
        sampleStack();
        return std::nullopt;
    }
    batLYHookAnswer skillFactoryEnemyBe(int, int, int, double) override {
        sampleStack();
        return {};
    }
};
}  // namespace

void BM_WorstCaseTrialFight(benchmark::State& state) {
    setUp();
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        pf::loadModule("app.gData.tbMsg.shilianMsg");
        pf::loadModule("app.control.batLY.init");
    }
    auto slots = std::make_shared<LYSlots>();
    g_batRoleSkillContorlLY->setHooks(slots);
    setBatLYWndBridge(std::make_shared<InstantScreen<batLYWndBridge>>());
    setBatLYRequest([](const Value&, const Value&, const Value&, const Value&) {});
    uint64_t allocs = 0, fights = 0, actions = 0;
    size_t deepest = 0;
    const auto one = [&] {
        char base;
        gStackBase = gStackLow = &base;
        g_batTbMsgLY->cleanBatInfo();
        g_batContorlLY->initHeroMsg();
        g_batContorlLY->initEnemyMsg();
        g_batContorlLY->initGameMsg(1700000000);  // the whole fight
        deepest = std::max(deepest, static_cast<size_t>(gStackBase - gStackLow));
        gStackBase = nullptr;
    };
    one();  // warm
    for (auto _ : state) {
        const uint64_t a0 = batbench::allocs.load(std::memory_order_relaxed);
        const uint64_t before = slots->actions;
        one();
        allocs += batbench::allocs.load(std::memory_order_relaxed) - a0;
        actions += slots->actions - before;
        ++fights;
    }
    state.counters["actions_per_fight"] = static_cast<double>(actions) / static_cast<double>(fights);
    state.counters["allocs_per_fight"] = static_cast<double>(allocs) / static_cast<double>(fights);
    state.counters["rounds"] = g_batContorlLY->batTrun.value_or(0);
    state.counters["units"] = static_cast<double>(g_batTbMsgLY->getFbRoleMsg().size());
    state.counters["stack_bytes"] = static_cast<double>(deepest);
    state.counters["per_action"] = benchmark::Counter(static_cast<double>(actions),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["sent"] = g_batContorlLY->sendMsg ? 1 : 0;
}
BENCHMARK(BM_WorstCaseTrialFight)->Unit(benchmark::kMillisecond);

std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.push_back(line);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string record, check = std::string(GAME_SOURCE_DIR) + "/bench/bat/reference.txt";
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
    recordSends();
    if (!record.empty()) {
        std::ofstream out(record);
        out << "# line-up seed, outcome (1 won, 2 lost), win round (-1 lost), round at the last draw,\n"
               "# draws, hash of the draw trace, heroes' health at the end\n";
        for (const auto& l : checkTable()) out << l << "\n";
        std::printf("recorded %zu fights to %s\n", std::size(kCheckLineups) * std::size(kCheckSeeds),
                    record.c_str());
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
