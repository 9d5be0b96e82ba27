// One seed, one fight, on every compiler and processor: values that a fused multiply-add
// would change (the build forbids contraction), a fight whose turn order hangs on one of
// them, and a table of seeded fights whose courses ./dev.sh test compares between the
// default build and builds that may use FMA instructions (BAT_FIGHT_DUMP=<file> writes it).
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "BatEnv.h"

namespace {

// Records which units start an action in round 1 of the simulation.
struct FirstRoundHooks : batSkillHooks {
    std::vector<int> actions;
    void showSkillFactory2(batRoleSkillContorl& s, int t, int unit, int, double, bool) override {
        if (t == 1 && !s.isReplay() && s.contorl().batTrun.value_or(-1) == 1) actions.push_back(unit);
    }
};

class BatContraction : public BatEnv {
  protected:
    std::string extraSql() const override {
        // Map 94: monster 93 on floor 9, its value 1.49 on a base of 100 (health and speed),
        // no attack, no skill chance.
        return sampleSkillSql() +
               "ALTER TABLE map_D ADD COLUMN enemyID9 TEXT;"
               "INSERT INTO map_D (key, name, cengNum, enemyID9, att1, att4, att10, rolelevel) VALUES "
               "(94, 'hinge', 20, '93', 100, 100, 0, 50);"
               "INSERT INTO enemy_D (key, name, skillID, kangxing, att1, att4) VALUES "
               "(93, 'hinge', 0, 0, 1.49, 1.49);";
    }
    batRoleInfo& put(int id, std::map<int, double> att) {
        batRoleInfo r;
        r.id = id;
        for (auto& [k, v] : att) r.setAtt(k, v);
        r.att[batAtt::hp] = 1000;
        r.curHp = 1000;
        return g_batTbMsg->setBatInfo(r);
    }
    // The simulation of one fight on a fresh record store (the map's last floor is its boss).
    void simulate(int64_t map, int64_t floor) {
        const bool boss = g_batCfg->map(map) && floor >= g_batCfg->map(map)->cengNum;
        newRun(true);
        g_batTbMsg->cleanBatInfo();
        g_batTbMsg->cleanFbBatMsg();
        g_batContorlMn->initGameMsg(map, floor, boss);
        answerAttributes();
    }
};

// Each row: the value in the written order, and what one fused multiply-add (computed here
// with std::fma) would give instead.
TEST_F(BatContraction, ValuesThatAFusedMultiplyAddWouldChange) {
    // Monster attribute: 100 x (1.49 + 9 x 0.06) = 203, floored to one decimal. Fused, the
    // sum reads 2.0299999999999998 and floors to 202.9.
    EXPECT_EQ(g_batMath->mathEnemyAtt(94, 93, 9).v[4], 203.0);
    EXPECT_EQ(std::floor(100 * std::fma(9.0, 0.06, 1.49) * 10) / 10, 202.9);

    // Hit damage at role level 1 (k = 0.1), no penetration, no buffs.
    struct Hit {
        const char* what;
        double armour, attack, trueDamage;
        double expected, fused;
        bool denominatorFused;  // which line the fused value fuses
    };
    const Hit hits[] = {
        // armour 9: reduction 0.9 / (0.9 + 1) = 9/19, 19 x 10/19 = 10; with the denominator
        // fused (fma(9, 0.1, 1)) the hit rounds up to 11.
        {"armour x k + 1", 9, 19, 0, 10, 11, true},
        // armour 32: reduction 16/21, 105 x 5/21 = 25, + 10 = 35; with the last line fused
        // (fma(105, 1 - reduction, 10)) it rounds up to 36.
        {"damage x (1 - reduction) + true damage", 32, 105, 10, 35, 36, false},
    };
    g_baseMsg->setResOfID(Value(g_resCfgId.vaLev), Value(1));
    for (const auto& h : hits) {
        put(1, {{batAtt::dps, h.attack}, {batAtt::zsHurt, h.trueDamage}});
        put(1001, {{batAtt::hujia, h.armour}});
        EXPECT_EQ(g_batMath->mathEnemyComHurt(1, 1001, std::nullopt), h.expected) << h.what;
        const double k = 1 / (1 * 10.0);
        const double num = h.armour * k;
        const double fusedDenominator = std::ceil(h.attack * (1 - num / std::fma(h.armour, k, 1)) + h.trueDamage);
        const double fusedLast = std::ceil(std::fma(h.attack, 1 - num / (num + 1), h.trueDamage));
        EXPECT_EQ(h.denominatorFused ? fusedDenominator : fusedLast, h.fused) << h.what;
    }
}

TEST_F(BatContraction, TheTurnOrderThatHangsOnTheMonsterSpeed) {
    // Monster 1001 of map 94, floor 9: speed 203 against the hero's 202, so it acts first
    // (fused, 202.9 would floor to 202, a tie that goes to the hero visited first).
    hero(90000001, {{6, 100}, {18, 202}});
    heroes->heroPet.clear();
    lineup(90000001, 0, 0);
    auto order = std::make_shared<FirstRoundHooks>();
    g_batRoleSkillContorlMn->setHooks(order);
    runRecord(Value::table());
    quickSettlement(true);
    g_batContorlMn->initGameMsg(94, 9, false);
    EXPECT_EQ(g_batTbMsg->fin(1001, batAtt::speed), 203);
    answerAttributes();
    ASSERT_GE(order->actions.size(), 2u);
    EXPECT_EQ(order->actions[0], 1001);
    EXPECT_EQ(order->actions[1], 1);
}

// The seed table: fights of the sample first chapter with the skill heroes, one line per
// fight with its outcome, round, draws and every unit's health at the end (exact, in hex).
TEST_F(BatContraction, TheSeedTableGivesOneCourseOfAFightPerSeed) {
    skillHeroes(1, {{14, 40}});
    const int64_t lineups[][3] = {{90000001, 90000002, 90000003}, {90000003, 90000006, 90000008},
                                  {90000008, 90000010, 90000013}, {90000002, 90000014, 90000003},
                                  {90000005, 90000007, 90000009}, {90000011, 90000012, 90000015},
                                  {90000004, 0, 90000001}};
    auto table = [&] {
        std::string out;
        for (int64_t seed = 1700000000; seed < 1700000000 + 120; ++seed) {
            const auto& l = lineups[seed % std::size(lineups)];
            const int64_t floor = 1 + seed % 5;
            lineup(l[0], l[1], l[2]);
            // Low role levels make the armour factor k = 1 / (10 L) a short fraction.
            g_baseMsg->setResOfID(Value(g_resCfgId.vaLev), Value(1 + seed % 3 * 4));
            seedSeconds = seed;
            simulate(1, floor);
            uint64_t hash = 1469598103934665603ull;
            for (const auto& [m, n, v, who] : trace) {
                for (int64_t x : {m, n, v}) hash = (hash ^ static_cast<uint64_t>(x)) * 1099511628211ull;
            }
            char line[256];
            std::snprintf(line, sizeof line, "%" PRId64 " level %" PRId64 " floor %" PRId64 " outcome %" PRId64 " round %" PRId64
                          " draws %zu hash %016" PRIx64,
                          seed, 1 + seed % 3 * 4, floor, outcome(), winRound().value_or(-1), trace.size(), hash);
            out += line;
            for (const batRoleInfo* r : g_batTbMsg->roles()) {
                std::snprintf(line, sizeof line, " %d:%a", r->id, r->curHp);
                out += line;
            }
            out += "\n";
            EXPECT_NE(outcome(), 0) << seed;
        }
        return out;
    };
    const std::string first = table();
    // The same seeds again in the same process: nothing of one fight leaks into the next.
    EXPECT_EQ(table(), first);
    if (const char* path = std::getenv("BAT_FIGHT_DUMP")) {
        std::ofstream(path) << first;
    }
}

}  // namespace
