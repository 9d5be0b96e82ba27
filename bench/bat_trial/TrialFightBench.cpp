// The worst-case tower trial fight, headless: the 3 heroes and 3 pets of the saved line-up
// against floor 1's 5 enemies, both sides too strong to fall before the round cap; the
// screen bridge runs each animation's hit and end at once. `BM_WorstCaseTrialFight`: every
// ownership check and domain hook asked and answered "no". It reports its time per fight
// beside the cost of the fight's own draws, measured in the same run, as a ratio, the
// allocations per fight once warm, and the deepest stack the fight reached below its start,
// sampled at every trigger point and ownership check (the engine loops; it does not recurse
// per action).
//
// Before the benchmarks the program checks that the fight gives, on a table of line-ups and
// seeds (with the trial's skill engine in place or not), the outcome, rounds, every unit's health and the draw trace of `reference.txt`
// beside this source (options as bench_bat's: --record FILE, --check FILE, --no-check).
#include "BatVariantBench.h"

#include "app/control/batLY/batContorlLY.h"
#include "app/control/batLY/batRoleSkillContorlLY.h"
#include "app/control/batLY/batTbMsgLY.h"
#include "app/control/batLY/batWndContorlLY.h"
#include "app/gData/tbMsg/shilianMsg.h"

namespace {
using namespace batvariant;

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

// A line-up of the check table: the installed skill engine or none, the heroes' health (the
// store's attribute 6; 1e9: nobody falls before the round cap) and the saved team.
struct Lineup {
    const char* name;
    bool skills;
    double hp;
    int64_t a, b, c;
};
const Lineup kPlain{"plain", false, 1e9, 1, 2, 3};
const Lineup kSkills{"skills", true, 1e9, 1, 2, 3};
const Lineup kLineups[] = {kPlain, kSkills, {"plain-falls", false, 3000, 1, 2, 3},
                           {"skills-falls", true, 3000, 1, 2, 3}, {"skills-4-10-12", true, 1e9, 90000004, 90000010, 90000012}};

struct Fight {
    std::shared_ptr<LYSlots> slots = std::make_shared<LYSlots>();
    std::shared_ptr<batLYSkillHooks> engine;
    size_t deepest = 0;

    Fight() {
        setUp();
        pf::loadModule("app.gData.tbMsg.shilianMsg");
        pf::loadModule("app.control.batLY.init");
        engine = std::shared_ptr<batLYSkillHooks>(std::shared_ptr<void>(), &g_batRoleSkillContorlLY->hooks());
        setBatLYWndBridge(std::make_shared<InstantScreen<batLYWndBridge>>());
        setBatLYRequest([](const Value&, const Value&, const Value&, const Value&) {});
    }
    void use(const Lineup& l) {
        gHeroHp = l.hp;
        g_batRoleSkillContorlLY->setHooks(l.skills ? engine : std::static_pointer_cast<batLYSkillHooks>(slots));
        g_baseMsg->setTbIntegerByID(Value(tbIntegerKEy.tbBatHero),
                                    Value::object({{"value", Value::array({l.a, l.b, l.c})}}));
    }
    // One whole fight on a seed.
    void run(int64_t seed) {
        char base;
        gStackBase = gStackLow = &base;
        g_batTbMsgLY->cleanBatInfo();
        g_batContorlLY->initHeroMsg();
        g_batContorlLY->initEnemyMsg();
        g_batContorlLY->initGameMsg(seed);  // the whole fight
        deepest = std::max(deepest, static_cast<size_t>(gStackBase - gStackLow));
        gStackBase = nullptr;
    }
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
            const TraceHash th = traceDraws([&] { f.run(seed); }, [] { return int64_t{g_batContorlLY->batTrun.value_or(0)}; });
            std::string s = std::string(l.name) + " " + std::to_string(seed) + " outcome " +
                            std::to_string(g_batContorlLY->endStatus) + " lastRound " + std::to_string(th.lastRound) +
                            " draws " + std::to_string(pf::randomDrawCount()) + " trace " + std::to_string(th.h) +
                            " hp";
            for (const auto& [id, r] : g_batTbMsgLY->getFbRoleMsg())
                s += " " + std::to_string(id) + ":" + std::to_string(static_cast<int64_t>(r.curHp));
            lines.push_back(s);
        }
    }
    f.use(kPlain);
    return lines;
}

[[gnu::noinline]] void timedFight(Fight& f) { f.run(1700000000); }

void trialBench(benchmark::State& state, const Lineup& l) {
    Fight& f = theFight();
    f.use(l);
    f.run(1700000000);  // warm
    f.deepest = 0;
    timeFights(state, [&f] {
        const uint64_t before = f.slots->actions;
        timedFight(f);
        return f.slots->actions - before;
    });
    state.counters["rounds"] = g_batContorlLY->batTrun.value_or(0);
    state.counters["units"] = static_cast<double>(g_batTbMsgLY->getFbRoleMsg().size());
    state.counters["stack_bytes"] = static_cast<double>(f.deepest);
    f.use(kPlain);
}

void BM_WorstCaseTrialFight(benchmark::State& state) { trialBench(state, kPlain); }
BENCHMARK(BM_WorstCaseTrialFight)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return benchMain(argc, argv, std::string(GAME_SOURCE_DIR) + "/bench/bat_trial/reference.txt",
                     "# line-up seed, outcome (1 won, 2 lost), round at the last draw, draws, hash of the\n"
                     "# draw trace, each unit's id and health at the end\n",
                     checkTable);
}
