// The worst-case player-versus-player fight, headless: 3 heroes and 3 pets a side built from
// a snapshot, strikes too weak to end the fight before the round guard's far cap; the screen bridge runs
// each animation's hit and end at once. `BM_WorstCasePkFight`: every ownership check asked
// and answered "no"; `BM_WorstCasePkFightWithSkills`: the same fight with the skill engine in
// place, every hero slot holding its skill (heroes 1 to 3: handlers of their own) and the
// player's pets six pet skills of every kind and control type. Each reports its time per
// fight beside the cost of the fight's own draws, measured in the same run, as a ratio, and
// the allocations per fight once warm.
//
// Before the benchmarks the program checks that the fight gives, on a table of line-ups and
// seeds, the outcome, rounds, every hero's health and the draw trace of `reference.txt`
// beside this source (options as bench_bat's: --record FILE, --check FILE, --no-check).
#include "BatVariantBench.h"

#include "app/control/batPk/batContorlPK.h"
#include "app/control/batPk/batRoleSkillContorlPK.h"
#include "app/control/batPk/batSkillEnginePK.h"
#include "app/control/batPk/batTbMsgPK.h"

namespace {
using namespace batvariant;

// Every ownership check is asked and answered "no"; the actions counted.
struct PkSlots : batPkSkillHooks {
    uint64_t actions = 0;
    std::vector<Fired> showSkillFactory2(int trigger, int, int, double, bool) override {
        if (trigger == 1) ++actions;
        return {};
    }
    std::optional<int> isHSkill(int, int64_t) override { return std::nullopt; }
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

// A line-up of the check table: the skill engine or none, the heroes' health and their leech
// (attribute 13). With 1e9 health and the leech a plain fight's strikes are healed back and
// the round guard ends it; without the leech it runs until the guard's far cap, unless
// skills end it: the worst case.
struct Lineup {
    const char* name;
    bool skills;
    double hp;
    double leech = 5;
};
const Lineup kPlain{"plain-long", false, 1e9, 0};
const Lineup kSkills{"skills-long", true, 1e9, 0};
const Lineup kLineups[] = {{"plain", false, 1e9}, {"skills", true, 1e9}, {"plain-falls", false, 3000},
                           {"skills-falls", true, 3000}, kPlain, kSkills};

struct Fight {
    std::shared_ptr<PkSlots> slots = std::make_shared<PkSlots>();
    std::shared_ptr<PkEngineCounted> engine = std::make_shared<PkEngineCounted>();
    std::shared_ptr<InstantScreen<batPkWndBridge>> screen = std::make_shared<InstantScreen<batPkWndBridge>>();
    Value pet, slotsMsg;

    Fight() {
        setUp();
        pf::loadModule("app.gData.tbMsg.rankMsg");
        pf::loadModule("app.control.batPk.init");
        setBatPkWndBridge(screen);
        setBatPkRequest([](const std::string&, const Value&, const Value&, const Value&, const Value&) {});
        pet = Value::object({{"id", 7}, {"cfgID", 1},
                             {"attInfo", Value::array({Value::object({{"id", 18}, {"attValue", 55}}),
                                                       Value::object({{"id", 4}, {"attValue", 20}})})}});
        // The player's pet store: pet 7 with its six slots filled (the sample's pet skills: a
        // strike for the master, a second target, a curse, a growing critical, a heal, an
        // attack by the master's lost health), or none.
        slotsMsg = Value::table();
        const int64_t petSkills[] = {88000025, 88000027, 88000028, 88000030, 88000031, 88000201};
        for (int64_t i = 1; i <= 6; ++i) slotsMsg.set(Value(i), Value::object({{"cfgID", petSkills[i - 1]}}));
    }

    static Value atts(double speed, double hp, double leech) {
        Value list = Value::table();
        const std::pair<int, double> a[] = {{4, 40},    {5, 5000}, {6, hp},    {7, 30}, {8, 30},  {9, 180}, {10, 100},
                                            {13, leech}, {14, 10}, {18, speed}, {27, 1}, {28, 10}, {29, 10}};
        for (const auto& [id, v] : a)
            list.push(Value::object({{"id", id}, {"attValue", static_cast<int64_t>(v * 100)}}));
        return list;
    }

    void use(const Lineup& l) {
        if (l.skills)
            g_batRoleSkillContorlPK->setHooks(engine);
        else
            g_batRoleSkillContorlPK->setHooks(slots);
        auto& store = dynamic_cast<Heroes&>(batHeroPets());
        store.pets[7] = l.skills ? Value::object({{"id", 7}, {"cfgID", 1}, {"skillMsg", slotsMsg}})
                                 : Value::object({{"id", 7}, {"cfgID", 1}});
        atts_.clear();
        for (int s = 1; s <= 3; ++s) {
            atts_.push_back(atts(60 + s, l.hp, l.leech));
            atts_.push_back(atts(61 + s, l.hp, l.leech));
        }
    }
    uint64_t actions() const { return slots->actions + engine->actions; }

    // Both teams' unit records from the snapshot, as the server's answer builds them.
    void build() {
        g_batTbMsgPK->cleanAll();
        for (int s = 1; s <= 3; ++s) {
            g_batTbMsgPK->mathRoleAttInfo(s, atts_[static_cast<size_t>(2 * s - 2)], s, pet, Value(), true, 1001);
            g_batTbMsgPK->mathRoleAttInfo(s, atts_[static_cast<size_t>(2 * s - 1)], 100 + s, pet, Value(), true, 2002);
        }
    }
    // The whole fight on a seed, on the records built; the actions it made.
    uint64_t fight(int64_t seed) {
        const uint64_t before = actions();
        g_batContorlPK->initGameMsg(Value(), Value(2002), seed);
        return actions() - before;
    }
    uint64_t run(int64_t seed) {
        build();
        return fight(seed);
    }

  private:
    std::vector<Value> atts_;
};

Fight& theFight() {
    static Fight f;
    return f;
}

std::vector<std::string> checkTable() {
    Fight& f = theFight();
    std::vector<std::string> lines;
    for (const Lineup& l : kLineups) {
        f.use(l);
        for (int64_t seed : kCheckSeeds) {
            const TraceHash th = traceDraws([&] { f.run(seed); },
                                            [] { return int64_t{g_batContorlPK->batTrun.value_or(0)}; });
            std::string s = std::string(l.name) + " " + std::to_string(seed) + " outcome " +
                            std::to_string(g_batContorlPK->endStatus) + " rounds " +
                            std::to_string(f.screen->round) + " lastRound " + std::to_string(th.lastRound) +
                            " draws " + std::to_string(pf::randomDrawCount()) + " trace " + std::to_string(th.h) +
                            " hp";
            for (int id : {1, 2, 3, 101, 102, 103}) {
                const batRoleInfo* r = g_batTbMsgPK->getBatInfo(id);
                s += " " + std::to_string(r ? static_cast<int64_t>(r->curHp) : -1);
            }
            lines.push_back(s);
        }
    }
    return lines;
}

[[gnu::noinline]] uint64_t timedFight(Fight& f) { return f.fight(1700000000); }

void pkFightBench(benchmark::State& state, const Lineup& l) {
    Fight& f = theFight();
    f.use(l);
    f.run(1700000000);  // warm
    timeFights(state, [&f] { return timedFight(f); }, [&f] { f.build(); });
    state.counters["rounds"] = f.screen->round;
}

void BM_WorstCasePkFight(benchmark::State& state) { pkFightBench(state, kPlain); }
BENCHMARK(BM_WorstCasePkFight)->Unit(benchmark::kMicrosecond);
void BM_WorstCasePkFightWithSkills(benchmark::State& state) { pkFightBench(state, kSkills); }
BENCHMARK(BM_WorstCasePkFightWithSkills)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return benchMain(argc, argv, std::string(GAME_SOURCE_DIR) + "/bench/bat_pk/reference.txt",
                     "# line-up seed, outcome (1 won, 2 lost), rounds shown, round at the last draw, draws,\n"
                     "# hash of the draw trace, health of units 1 2 3 101 102 103 at the end\n",
                     checkTable);
}
