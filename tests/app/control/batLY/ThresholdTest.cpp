// Every chance, draw range and round limit of a trial fight at its threshold and one step
// either side, with scripted draws: the skill roll of heroes and enemies (with seal),
// confusion, multi-strike, counter-attack, combo, dodge and critical with the enemy cap,
// the late-round bonus from round 6 on and domain kind 21 up to round 5.
#include "LYEnv.h"
#include "support/ScriptedRandom.h"

namespace {
using testsupport::ScriptedRandom;

struct Case {
    std::string what;
    bool success;
    std::function<bool()> test;
};

class LYThreshold : public LYEnv {
  protected:
    // Hero 1 (never casting unless told) and 2 against enemies 1001 to 1003; nobody dodges.
    void fresh() {
        g_batTbMsgLY->cleanBatInfo();
        hooks->owned.clear();
        hooks->domain.clear();
        bridge->calls.clear();
        g_batContorlLY->cleanplayerAttack();
        put(1, {{4, 100}, {6, 1e6}, {10, 100}, {14, -1}, {18, 50}}).setCfgID(90000001);
        put(2, {{4, 100}, {6, 1e6}, {10, 100}, {18, 50}}).setCfgID(90000002);
        for (int id : {1001, 1002, 1003}) put(id, {{4, 100}, {6, 1e6}, {10, 100}, {18, 50}});
        g_batContorlLY->batTrun = 1;
    }
    static std::string label(const std::string& what, int64_t d) {
        return what + (d == 0 ? " at" : d < 0 ? " below" : " above");
    }
    static bool one(int64_t r, const std::function<bool()>& fn) {
        ScriptedRandom rnd;
        rnd.then({r});
        const bool got = fn();
        EXPECT_EQ(rnd.left(), 0u);
        return got;
    }
    void run(const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            fresh();
            EXPECT_EQ(c.test(), c.success) << c.what;
        }
    }
};
}  // namespace

TEST_F(LYThreshold, DodgeAndCriticalOnTheScaleOfTenThousandWithTheEnemyCap) {
    std::vector<Case> cases;
    for (int64_t d : {-1, 0, 1}) {
        // Precision 300 against dodge 100: 2500; an enemy's 9000 is capped at 4000.
        cases.push_back({label("dodge 2500", d), d <= 0,
                         [=] { return one(2500 + d, [] { return g_batMathLY->isDuoshan(300, 100, 1, 2).has_value(); }); }});
        cases.push_back({label("enemy dodge capped 4000", d), d <= 0, [=] {
                             return one(4000 + d, [] { return g_batMathLY->isDuoshan(100, 900, 1, 1003).has_value(); });
                         }});
        // A hero's dodge is not capped: 9000.
        cases.push_back({label("hero dodge 9000", d), d <= 0, [=] {
                             return one(9000 + d, [] { return g_batMathLY->isDuoshan(100, 900, 1003, 1).has_value(); });
                         }});
        // Critical 1 against 2: 3333.33...
        cases.push_back({label("critical 3333.3", d), d <= 0,
                         [=] { return one(3333 + d, [] { return g_batMathLY->isHuiXin(1, 2).has_value(); }); }});
        // Critical 2 against 1: 6666.67, so 6666 is critical and 6667 is not; the dodge of a
        // hero alike.
        cases.push_back({label("critical 6666.7", d), d <= 0,
                         [=] { return one(6666 + d, [] { return g_batMathLY->isHuiXin(2, 1).has_value(); }); }});
        cases.push_back({label("hero dodge 6666.7", d), d <= 0, [=] {
                             return one(6666 + d, [] { return g_batMathLY->isDuoshan(1, 2, 1001, 1).has_value(); });
                         }});
        // The cap holds for every enemy id: the first, 1001, as well.
        cases.push_back({label("enemy 1001 critical capped 4000", d), d <= 0,
                         [=] { return one(4000 + d, [] { return g_batMathLY->isHuiXin(900, 100, 1001).has_value(); }); }});
        cases.push_back({label("enemy 1001 dodge capped 4000", d), d <= 0, [=] {
                             return one(4000 + d, [] { return g_batMathLY->isDuoshan(100, 900, 1, 1001).has_value(); });
                         }});
        cases.push_back({label("enemy critical capped 4000", d), d <= 0,
                         [=] { return one(4000 + d, [] { return g_batMathLY->isHuiXin(900, 100, 1003).has_value(); }); }});
        // An attacking hero is not capped.
        cases.push_back({label("hero critical 9000", d), d <= 0,
                         [=] { return one(9000 + d, [] { return g_batMathLY->isHuiXin(900, 100, 1).has_value(); }); }});
        // Blindness of the attacker adds 8000: 1000 + 8000 on a hero.
        cases.push_back({label("blinded enemy, hero dodge 9000", d), d <= 0, [this, d] {
                             giveBuf(1003, batBuf::blind, 1);
                             return one(9000 + d, [] { return g_batMathLY->isDuoshan(900, 100, 1003, 1).has_value(); });
                         }});
    }
    run(cases);
}

TEST_F(LYThreshold, TheSkillRollOfHeroesAndEnemiesWithSeal) {
    auto hero = [this](double chance, bool sealed, int64_t r) {
        unit(1).att[14] = chance;
        unit(1).touch();
        if (sealed) giveBuf(1, batBuf::seal, 1);
        return one(r, [] { return g_batContorlLY->isOpenSkill(1) == std::optional<int64_t>(95000101); });
    };
    auto enemy = [this](double chance, bool sealed, int64_t r) {
        unit(1001).att[14] = chance;
        unit(1001).skillID = 5;
        unit(1001).skillISOpen = 1;
        unit(1001).touch();
        if (sealed) giveBuf(1001, batBuf::seal, 1);
        return one(r, [] { return g_batContorlLY->isOpenSkill(1001) == std::optional<int64_t>(5); });
    };
    std::vector<Case> cases;
    for (int64_t d : {-1, 0, 1}) {
        cases.push_back({label("hero chance 30", d), d <= 0, [=] { return hero(30, false, 30 + d); }});
        cases.push_back({label("sealed hero chance 90 (10)", d), d <= 0, [=] { return hero(90, true, 10 + d); }});
        cases.push_back({label("enemy chance 30", d), d <= 0, [=] { return enemy(30, false, 30 + d); }});
        cases.push_back({label("sealed enemy chance 90 (10)", d), d <= 0, [=] { return enemy(90, true, 10 + d); }});
    }
    cases.push_back({"hero chance 100 at 100", true, [=] { return hero(100, false, 100); }});
    cases.push_back({"enemy chance 100 at 100", true, [=] { return enemy(100, false, 100); }});
    run(cases);
    // An enemy whose skill is not open draws nothing and does not cast.
    fresh();
    unit(1001).att[14] = 100;
    unit(1001).skillID = 5;
    unit(1001).skillISOpen = 0;
    ScriptedRandom none;
    EXPECT_FALSE(g_batContorlLY->isOpenSkill(1001));
    EXPECT_TRUE(none.draws().empty());
}

TEST_F(LYThreshold, ConfusionMultiStrikeCounterAndCombo) {
    auto confused = [this](int64_t r) {
        giveBuf(1, batBuf::confuse, 1);
        return one(r, [] {
            const auto list = g_batContorlLY->getToPlayer(1);
            return !list.empty() && list.front() < 10;
        });
    };
    // Skill 95001304 with value 20 against three enemies: the count of strikes that land.
    auto strikes = [this](int64_t r, size_t n) {
        hooks->owned = {{{1, 95001304}, {2, 20}}};
        ScriptedRandom rnd;
        // The skill roll fails, the target roll, the count, the first strike's dodge
        // roll, then each later strike's pick and dodge roll; at the hit a critical roll
        // for each strike that landed.
        rnd.then({100, 100, r, 10000});
        for (size_t i = 1; i < n; ++i) rnd.then({1, 10000});
        for (size_t i = 0; i < n; ++i) rnd.then({10000});
        act(1);
        EXPECT_EQ(rnd.left(), 0u) << r;
        EXPECT_EQ(rnd.draws().size(), 3 + 3 * n - 1) << r;
        return g_batContorlLY->beAttackMsg.size() == n;
    };
    auto counter = [this](int64_t r) {
        unit(1001).att[28] = 20;
        unit(1001).touch();
        // The counter roll; a counter-attack's strike then makes its dodge and critical
        // rolls (the bridge plays it at once).
        ScriptedRandom rnd;
        rnd.then({r});
        if (r < 200) rnd.then({10000, 10000});
        g_batContorlLY->isFanji(1, 1001, 10);
        EXPECT_EQ(rnd.left(), 0u) << r;
        return std::count(bridge->calls.begin(), bridge->calls.end(), "counter 1001") == 1;
    };
    auto combo = [this](int64_t r, double attribute, double speed, double otherSpeed) {
        unit(1).att[29] = attribute;
        unit(1).att[18] = speed;
        unit(1001).att[18] = otherSpeed;
        unit(1).touch();
        unit(1001).touch();
        ScriptedRandom rnd;
        rnd.then({r, 10000, 10000});  // the combo roll, the strike's dodge and critical rolls
        g_batContorlLY->isFanji(1, 1001, 10);
        return rnd.left() == 0;
    };
    std::vector<Case> cases;
    for (int64_t d : {-1, 0, 1}) {
        cases.push_back({label("confusion 60", d), d <= 0, [=] { return confused(60 + d); }});
        cases.push_back({label("three strikes below 10", d), true, [=] { return strikes(10 + d, d < 0 ? 3 : 2); }});
        cases.push_back({label("two strikes below 30", d), true, [=] { return strikes(30 + d, d < 0 ? 2 : 1); }});
        cases.push_back({label("counter 20 (200)", d), d < 0, [=] {
                             bridge->instant = true;
                             return counter(200 + d);
                         }});
        cases.push_back({label("combo 15 (150)", d), d < 0, [=] { return combo(150 + d, 15, 50, 50); }});
        // Speed 120 against 80: 33.33..., so 333 combos and 334 does not.
        cases.push_back({label("combo from speed 33.3", d), d <= 0, [=] { return combo(333 + d, 0, 120, 80); }});
    }
    cases.push_back({"slower attacker, no combo", false, [=] { return combo(1, 0, 50, 200); }});
    run(cases);
}

TEST_F(LYThreshold, TheLateRoundBonusFromRoundSixAndKindTwentyOneUpToRoundFive) {
    struct Round {
        int round;
        bool kind21;
        double amount, lost;
    };
    const std::vector<Round> rounds = {
        {5, false, 100, 100}, {6, false, 100, 115}, {7, false, 100, 130},
        {6, false, 33, 38},   // 4.95 rounds up to 5
        {7, false, 1, 2},     // 0.3 rounds up to 1
        {1, true, 300, 1},    {5, true, 300, 1},  {6, true, 300, 345}, {6, true, 33, 38},
    };
    for (const auto& r : rounds) {
        fresh();
        if (r.kind21) {
            unit(1003).skillID = 21;
            hooks->domain[21] = batLYHookAnswer{true, std::nullopt, {}};
        }
        g_batContorlLY->batTrun = r.round;
        g_batMathLY->mathPlayerHurt(1003, 1, r.amount);
        EXPECT_DOUBLE_EQ(unit(1003).curHp, 1e6 - r.lost)
            << "round " << r.round << " amount " << r.amount << (r.kind21 ? " kind 21" : "");
    }
}
