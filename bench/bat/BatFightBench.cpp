// The worst-case silent fight: 3 heroes, 3 pets and 3 monsters with every passive slot
// filled (the skill slots of the heroes' role_D rows and the monsters' passive skills;
// the skill engine answers every ownership check), no late-round ramp, so the fight runs
// to the round cap. Reports time per fight, per action and allocations per fight, next to
// a reference: one bare draw of the shared generator.
#include <benchmark/benchmark.h>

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
#include "app/control/batPk/batTbMsgPK.h"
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
    Value getPetTbMsg(int64_t pet) const override { return Value::object({{"id", pet}, {"cfgID", 1}}); }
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
INSERT INTO map_D VALUES (1, 3, '1_2_3', 1000000, 100, 5000, 50, 20, 20, 100, 150, 0, 10, 50);
INSERT INTO enemy_D (key, name, skillID, kangxing, att1, att2, att3, att4, att5, att6, att7, att8,
  att9, att10) VALUES (1, 'a', 21, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1),
  (2, 'b', 22, 0, 1, 1, 1, 1.1, 1, 1, 1, 1, 0, 1), (3, 'c', 27, 0, 1, 1, 1, 0.9, 1, 1, 1, 1, 0, 1);
INSERT INTO role_D (key, skill1, skill2, skill3, skill4) VALUES
  (1, 95000101, 95000102, 95000103, 95000104), (2, 95000201, 95000202, 95000203, 95000204),
  (3, 95000301, 95000302, 95000303, 95000304);
)sql",
                         {}, std::make_shared<Heroes>(), Value::array({1, 2, 3}));
    g_batRoleSkillContorlMn->setHooks(std::make_shared<FilledSlots>());
    // Quick settlement, so that no replay follows; tower buff 6: no ramp.
    g_baseMsg->setOtherByID(Value(otherDBMsgID.yuekaNum), Value(30));
    g_baseMsg->setOtherByID(Value(otherDBMsgID.yuekaFinishBat), Value(1));
    g_fubenMsg->setfubenTbMsg(Value::object({{"curXmTa", 6}}));
    setBatFubenRequest([](const Value&, const Value&, const Value&, std::function<void()> cb,
                          const Value&, const Value&) {
        if (cb) cb();
    });
}

void BM_WorstCaseSilentFight(benchmark::State& state) {
    setUp();
    uint64_t actions = 0, allocs = 0, fights = 0;
    int rounds = 0;
    for (auto _ : state) {
        g_batTbMsg->cleanBatInfo();
        g_batTbMsg->cleanFbBatMsg();
        const uint64_t endsBefore = g_batContorlMn->actionEnds;
        const uint64_t a0 = batbench::allocs.load(std::memory_order_relaxed);
        g_batContorlMn->initGameMsg(1, 1, false);  // answers at once: the whole fight
        allocs += batbench::allocs.load(std::memory_order_relaxed) - a0;
        actions += g_batContorlMn->actionEnds - endsBefore;
        ++fights;
        rounds = kMaxBatTrun;
    }
    state.counters["actions_per_fight"] = static_cast<double>(actions) / static_cast<double>(fights);
    state.counters["allocs_per_fight"] = static_cast<double>(allocs) / static_cast<double>(fights);
    state.counters["rounds"] = rounds;
    state.counters["per_action"] = benchmark::Counter(static_cast<double>(actions),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorstCaseSilentFight)->Unit(benchmark::kMillisecond);

// The same fight with the skill engine in place and every hero slot holding a skill with a
// handler (heroes 4, 10 and 12: chance-based debuffs, stacks, extra actions, round-start
// scans), the monsters' passive skills and the pets asked at every hit.
void BM_WorstCaseSilentFightWithSkills(benchmark::State& state) {
    setUp();
    auto filled = std::make_shared<FilledSlots>();
    g_batRoleSkillContorlMn->setHooks(std::make_shared<batSkillEngine>());
    g_baseMsg->setTbIntegerByID(Value(tbIntegerKEy.tbBatHero),
                                Value::object({{"value", Value::array({90000004, 90000010, 90000012})}}));
    uint64_t actions = 0, draws = 0, fights = 0;
    for (auto _ : state) {
        g_batTbMsg->cleanBatInfo();
        g_batTbMsg->cleanFbBatMsg();
        const uint64_t endsBefore = g_batContorlMn->actionEnds;
        g_batContorlMn->initGameMsg(1, 1, false);
        actions += g_batContorlMn->actionEnds - endsBefore;
        draws += pf::randomDrawCount();
        ++fights;
    }
    state.counters["actions_per_fight"] = static_cast<double>(actions) / static_cast<double>(fights);
    state.counters["draws_per_fight"] = static_cast<double>(draws) / static_cast<double>(fights);
    g_batRoleSkillContorlMn->setHooks(filled);
    g_baseMsg->setTbIntegerByID(Value(tbIntegerKEy.tbBatHero),
                                Value::object({{"value", Value::array({1, 2, 3})}}));
}
BENCHMARK(BM_WorstCaseSilentFightWithSkills)->Unit(benchmark::kMillisecond);

// Reference: one draw of the shared generator.
void BM_ReferenceDraw(benchmark::State& state) {
    pf::seed(1);
    for (auto _ : state) benchmark::DoNotOptimize(pf::random(1, 10000));
}
BENCHMARK(BM_ReferenceDraw);

// The worst-case player-versus-player fight, headless: 3 heroes and 3 pets a side built
// from a snapshot, every ownership check asked, strikes too weak to end the fight before the
// round cap; the screen bridge runs each animation's hit and end at once.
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
struct InstantScreen : batPkWndBridge {
    bool screenExists() const override { return true; }
    void setRoleAnima(int, int kind, std::function<void()> hit, std::function<void()> end, bool, int) override {
        if (kind != animaTypeText::Attack && kind != animaTypeText::skill) return;
        if (hit) hit();
        if (end) end();
    }
    void getItemAnimaAttack(int, std::function<void()> strike) override {
        if (strike) strike();
    }
};

Value pkAtts(double speed) {
    Value list = Value::table();
    const std::pair<int, double> a[] = {{4, 40},  {5, 5000}, {6, 1e9}, {7, 30}, {8, 30},  {9, 180}, {10, 100},
                                        {13, 5},  {14, 10},  {18, speed}, {27, 1}, {28, 10}, {29, 10}};
    for (const auto& [id, v] : a) list.push(Value::object({{"id", id}, {"attValue", static_cast<int64_t>(v * 100)}}));
    return list;
}

void BM_WorstCasePkFight(benchmark::State& state) {
    setUp();
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        pf::loadModule("app.gData.tbMsg.rankMsg");
        pf::loadModule("app.control.batPk.init");
    }
    auto slots = std::make_shared<PkSlots>();
    g_batRoleSkillContorlPK->setHooks(slots);
    setBatPkWndBridge(std::make_shared<InstantScreen>());
    setBatPkRequest([](const std::string&, const Value&, const Value&, const Value&, const Value&) {});
    const Value pet = Value::object({{"id", 7}, {"cfgID", 1},
                                     {"attInfo", Value::array({Value::object({{"id", 18}, {"attValue", 55}}),
                                                               Value::object({{"id", 4}, {"attValue", 20}})})}});
    uint64_t allocs = 0, fights = 0, actions = 0;
    int rounds = 0;
    for (auto _ : state) {
        const uint64_t a0 = batbench::allocs.load(std::memory_order_relaxed);
        const uint64_t before = slots->actions;
        g_batTbMsgPK->cleanAll();
        for (int s = 1; s <= 3; ++s) {
            g_batTbMsgPK->mathRoleAttInfo(s, pkAtts(60 + s), s, pet, Value(), true, 1001);
            g_batTbMsgPK->mathRoleAttInfo(s, pkAtts(61 + s), 100 + s, pet, Value(), true, 2002);
        }
        g_batContorlPK->initGameMsg(Value(), Value(2002), 1700000000);  // the whole fight
        allocs += batbench::allocs.load(std::memory_order_relaxed) - a0;
        actions += slots->actions - before;
        ++fights;
        rounds = kMaxBatTrun;
    }
    state.counters["actions_per_fight"] = static_cast<double>(actions) / static_cast<double>(fights);
    state.counters["allocs_per_fight"] = static_cast<double>(allocs) / static_cast<double>(fights);
    state.counters["rounds"] = rounds;
    state.counters["per_action"] = benchmark::Counter(static_cast<double>(actions),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["sent"] = g_batContorlPK->sendMsg ? 1 : 0;
}
BENCHMARK(BM_WorstCasePkFight)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
