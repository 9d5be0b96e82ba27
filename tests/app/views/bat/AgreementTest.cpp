// The agreement check: sample fights, each settled silently and then replayed headless on
// the stepped clock through the real battle screen, bridge and unit animations, must give
// the same outcome, round count and draw trace.
#include "BatScreenEnv.h"

#include <array>
#include "app/control/bat/batSkillEngine.h"

namespace {


class BatAgreement : public BatScreenEnv {
  protected:
    // The sample heroes with their skills, and the maps of the expected-difference fights.
    std::string baseSql() const override {
        return sampleSkillSql() +
               "INSERT INTO map_D (key, name, cengNum, enemyID1, att1, att2, att3, att4, att5, att6,"
               " att7, att8, att9, att10, rolelevel) VALUES"
               " (95, 'skills', 1, '8017_8026_8028', 600, 40, 30, 40, 15, 15, 80, 150, 0, 30, 50),"
               " (96, 'threat', 1, '8017_8017_8017', 600, 40, 30, 40, 15, 15, 80, 150, 0, 30, 50),"
               " (97, 'stun', 1, '8006_8006_8006', 600, 40, 30, 40, 15, 15, 80, 150, 0, 30, 50),"
               " (98, 'bite', 1, '8028_8028_8028', 600, 40, 30, 40, 15, 15, 80, 150, 0, 30, 50);";
    }
    bool sampleHeroes() const override { return true; }
    // One fight settled silently, then the same fight replayed on the screen: the two
    // draw traces, and each unit's health and attribute-buff counts at the end.
    struct Both {
        Trace sim, replay;
        std::vector<double> simState, replayState;
    };
    static std::vector<double> state() {
        std::vector<double> out;
        for (const auto& [id, r] : g_batTbMsg->getFbRoleMsg()) {
            out.push_back(r.curHp);
            for (const auto& e : r.statusMsg) out.push_back(e.count);
        }
        return out;
    }
    Both fightBoth(int64_t map, const Value& record) {
        Both b;
        newRun(true, record);
        open(map, 1, false);
        answerAttributes();
        b.sim = trace;
        b.simState = state();
        leave();
        newRun(false, record);
        open(map, 1);
        pumpScreen();
        EXPECT_TRUE(g_batContorl->sendMsg);
        b.replay.assign(trace.begin() + static_cast<long>(std::min(b.sim.size(), trace.size())), trace.end());
        b.replayState = state();
        leave();
        return b;
    }
};

TEST_F(BatAgreement, EverySampleFightsReplayOnTheScreenAgreesWithItsSimulation) {
    int reached = 0;
    for (const auto& c : sampleFights()) {
        SCOPED_TRACE("floor " + std::to_string(c.floor) + " seed " + std::to_string(c.seed));
        lineup(c.a, c.b, c.c);
        seedSeconds = c.seed;
        // Quick settlement: the simulation alone, started inside openWnd.
        newRun(true);
        open(1, c.floor, false);
        answerAttributes();
        const Trace simTrace = trace;
        const auto simRound = winRound();
        const int64_t simOutcome = outcome();
        ASSERT_NE(simOutcome, 0);
        leave();
        // The animated path: intro, simulation, replay on the screen.
        newRun(false);
        open(1, c.floor);
        pumpScreen();
        ASSERT_TRUE(g_batContorl->sendMsg);
        expectReplayRepeats(simTrace, simOutcome, simRound);
        reached += reachesCounterAndCombo(simTrace);
        // The screen and bridge drew nothing during the fight (every draw is named by the
        // engine that made it).
        for (const auto& t : trace) EXPECT_EQ(std::get<3>(t).rfind("batWndContorl", 0), std::string::npos);
        leave();
    }
    EXPECT_GT(reached, 0);
}

// Fights that reach a listed difference of the two instances: the replay on the screen
// departs from the simulation in its draws or in the units' state at the end.
TEST_F(BatAgreement, FightsThatReachAListedDifferenceShowIt) {
    Value jobChange = Value::table();
    jobChange.set(Value(90000001), Value::object({{"zzID", 2}}));
    const struct Case {
        const char* what;
        int64_t map;
        int64_t a, b, c;
        Value record = Value::table();
        int64_t seed = 1700000000;
        std::map<int, double> att = {};  // over the common attributes of heroes 4 to 15
        int level = 1;
        int64_t petSkill = 0;            // a skill of the first hero's pet
    } cases[] = {
        {"trigger 5 passes no attacker: 95001502 casts on its own heal", 95, 90000015, -1, -1},
        {"95001101 with one target: attack buff and freeze chance 30", 95, 90000011, -1, -1},
        {"95000104 (unlocked by the job change) pays from a ratio of 0.3", 95, 90000001, -1, -1,
         Value::object({{"tbBatHeroInfo", jobChange}})},
        {"95000404 makes one round whatever its value", 95, 90000004, -1, -1, Value::table(), 1700000000, {}, 60},
        {"95001102 shares a hit of 10 or less only in the simulation", 95, 90000011, -1, -1, Value::table(),
         1700000000, {{4, 1}, {14, 0}}},
        {"95000902 keeps its bonus for as many actions as steps lost in the simulation", 95, 90000009, -1, -1},
        {"kind 17 empties the threat tally only in the replay", 96, 90000005, 90000006, 90000008},
        {"stun costs 95001204's armour in the replay, 95001002's attack in the simulation", 97, 90000010,
         90000012, -1},
        {"a counter-attack strikes at its own animation in the replay, at once in the simulation", 95,
         90000003, 90000006, 90000007, Value::table(), 1700000001},
        {"the kind-25 pet strikes when its throw lands in the replay, at once in the simulation", 98,
         90000005, 90000006, 90000008, Value::table(), 1700000000, {{4, 30}}, 1, 88000025},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        skillHeroes(4, c.att);
        onlyPet(c.petSkill ? c.a : 0, c.petSkill);
        setBatSkillLevelSource([l = c.level](int64_t, int) { return l; });
        lineup(c.a, c.b, c.c);
        seedSeconds = c.seed;
        const Both b = fightBoth(c.map, c.record);
        const auto diff = std::mismatch(b.replay.begin(), b.replay.end(), b.sim.begin(), b.sim.end());
        const bool drawsDiffer = diff.first != b.replay.end() && diff.second != b.sim.end();
        EXPECT_TRUE(drawsDiffer || b.simState != b.replayState);
    }
    setBatSkillLevelSource(nullptr);
}

// The sample heroes carry their skeletons: every hero of a fight animates, and no step of
// the fight takes the road of a state that must not happen (it logs and uploads the log).
TEST_F(BatAgreement, SampleHeroesAnimateWithoutAMustNotHappenReport) {
    skillHeroes(4);
    for (const auto& team : {std::array<int64_t, 3>{90000001, 90000002, 90000003},
                             std::array<int64_t, 3>{90000005, 90000009, 90000011}}) {
        lineup(team[0], team[1], team[2]);
        runRecord(Value::table());
        quickSettlement(false);
        testing::internal::CaptureStderr();
        open(1, 1);
        EXPECT_EQ(screen()->heroMovieClip.size(), 3u);
        pumpScreen();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(g_batContorl->sendMsg);
        EXPECT_EQ(err.find("B_batSence:"), std::string::npos) << err.substr(0, 2000);
        EXPECT_EQ(err.find("g_suploadlog1"), std::string::npos);
        leave();
    }
}

}  // namespace
