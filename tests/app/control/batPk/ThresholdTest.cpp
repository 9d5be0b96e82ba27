// Every chance, draw range and round limit of a player-versus-player fight at its threshold
// and one step either side, with scripted draws: dodge and critical (a ratio x 100 out of
// 10,000), the skill roll with and without seal, confusion, multi-strike, counter-attack,
// combo from the attribute and from speed, resistance, the skill chance test and the
// late-round extra damage from round 6 on.
#include "PkEnv.h"

#include "app/control/batPk/batSkillEnginePK.h"
#include "support/ScriptedRandom.h"

using testsupport::ScriptedRandom;

namespace {

// The resistible seal of the resistance cases; the other rows the engine reads are absent.
const char* const kResistSql = R"sql(
DROP TABLE roleSkill_D;
CREATE TABLE roleSkill_D (key INTEGER, name TEXT, nameJian TEXT, nTypeStr TEXT, statuaType INTEGER,
  isRation INTEGER, bDikang INTEGER, Piaozi INTEGER, attID INTEGER, attHurtID INTEGER, rationBuf REAL,
  rationBufID INTEGER, effctSkill INTEGER, attckObjType INTEGER, attckNum INTEGER, playerType INTEGER,
  baseValue REAL, addValue REAL, maxCount INTEGER);
INSERT INTO roleSkill_D VALUES
  (1005, '封印', '', '', 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2);
INSERT INTO role_D VALUES (90000050, 'plain', 0, 0, 0, 0, 0, 0);
)sql";

struct Case {
    std::string what;
    bool success;
    std::function<bool()> test;
};

class PkThreshold : public PkEnv {
  protected:
    // Heroes 1 and 2 against 101, 102 and 103; nobody dodges (dodge 0) or is critical.
    void fresh() {
        g_batTbMsgPK->cleanAll();
        hooks->owned.clear();
        bridge->calls.clear();
        g_batContorlPK->cleanplayerAttack();
        for (int id : {1, 2, 101, 102, 103}) build(id, id < 100 ? 90000001 : 90000002, plain(1e6, 100, 50));
        g_batContorlPK->batTrun = 1;
        g_batContorlPK->batStatus = gameStatus::batIng;
    }
    static std::string label(const std::string& what, int64_t d) {
        return what + (d == 0 ? " at" : d < 0 ? " below" : " above");
    }
    // One draw scripted, the test run; the script must be used up.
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

TEST_F(PkThreshold, DodgeAndCriticalAtTheirRatioTimesAHundredOutOfTenThousand) {
    std::vector<Case> cases;
    for (int64_t d : {-1, 0, 1}) {
        // Precision 300 against dodge 100: 100 / 400 x 100 = 25.
        cases.push_back({label("dodge 25", d), d <= 0,
                         [=] { return one(25 + d, [] { return g_batMathPK->isDuoshan(300, 100, 1).has_value(); }); }});
        // Precision and dodge equal: 50.
        cases.push_back({label("dodge 50", d), d <= 0,
                         [=] { return one(50 + d, [] { return g_batMathPK->isDuoshan(100, 100, 1).has_value(); }); }});
        // Critical 100 against 300: 25.
        cases.push_back({label("critical 25", d), d <= 0,
                         [=] { return one(25 + d, [] { return g_batMathPK->isHuiXin(100, 300).has_value(); }); }});
        // Critical 1 against 2: 33.33..., so 33 is critical and 34 is not.
        cases.push_back({label("critical 33.3", d), d <= 0,
                         [=] { return one(33 + d, [] { return g_batMathPK->isHuiXin(1, 2).has_value(); }); }});
        // Critical 2 against 1: 66.67, so 66 is critical and 67 is not; the dodge alike.
        cases.push_back({label("critical 66.7", d), d <= 0,
                         [=] { return one(66 + d, [] { return g_batMathPK->isHuiXin(2, 1).has_value(); }); }});
        cases.push_back({label("dodge 66.7", d), d <= 0,
                         [=] { return one(66 + d, [] { return g_batMathPK->isDuoshan(1, 2, 1).has_value(); }); }});
    }
    // A blinded attacker is never dodged: the threshold is the value less 8000.
    cases.push_back({"blinded, dodge 99.9 at 1", false, [this] {
                         giveBuf(1, batBuf::blind, 1);
                         return one(1, [] { return g_batMathPK->isDuoshan(1, 1000, 1).has_value(); });
                     }});
    cases.push_back({"unblinded, dodge 99.9 at 99", true,
                     [] { return one(99, [] { return g_batMathPK->isDuoshan(1, 1000, 1).has_value(); }); }});
    // Skill 27 is never dodged, though the roll is drawn.
    cases.push_back({"skill 27, dodge 50 at 1", false, [this] {
                         hooks->owned = {{{1, 27}, {2, 0}}};
                         return one(1, [] { return g_batMathPK->isDuoshan(100, 100, 1).has_value(); });
                     }});
    run(cases);
    // Nothing to compare: no dodge and no critical, whatever the draw.
    for (int64_t r : {int64_t{1}, int64_t{10000}}) {
        EXPECT_FALSE(one(r, [] { return g_batMathPK->isDuoshan(0, 0, 1).has_value(); })) << r;
        EXPECT_FALSE(one(r, [] { return g_batMathPK->isHuiXin(0, 0).has_value(); })) << r;
    }
}

TEST_F(PkThreshold, TheSkillRollConfusionAndMultiStrike) {
    auto skill = [this](double chance, bool sealed, int64_t r) {
        unit(1).att[14] = chance;
        if (sealed) giveBuf(1, batBuf::seal, 1);
        return one(r, [] { return g_batContorlPK->isOpenSkill(1) == std::optional<int64_t>(95000101); });
    };
    auto confused = [this](int64_t r) {
        giveBuf(1, batBuf::confuse, 1);
        return one(r, [] {
            const auto list = g_batContorlPK->getToPlayer(1);
            return !list.empty() && list.front() < 100;
        });
    };
    // Skill 95001304 with value 20 on hero 1 against three foes; the count of strikes
    // that land: r below 10 gives 3, below 30 gives 2, else the one strike.
    auto strikes = [this](int64_t r, size_t n) {
        hooks->owned = {{{1, 95001304}, {2, 20}}};
        ScriptedRandom rnd;
        // The skill roll fails, the target roll, the count, the first strike's dodge roll,
        // then each later strike's pick and dodge roll.
        rnd.then({100, 100, r, 10000});
        for (size_t i = 1; i < n; ++i) rnd.then({1, 10000});
        g_batContorlPK->gameContorlOne(1);
        EXPECT_EQ(rnd.left(), 0u) << r;
        EXPECT_EQ(rnd.draws().size(), 3 + (n - 1) + n) << r;
        return g_batContorlPK->beAttackMsg.size() == n;
    };
    std::vector<Case> cases;
    for (int64_t d : {-1, 0, 1}) {
        cases.push_back({label("skill chance 30", d), d <= 0, [=] { return skill(30, false, 30 + d); }});
        cases.push_back({label("sealed chance 90 (10)", d), d <= 0, [=] { return skill(90, true, 10 + d); }});
        cases.push_back({label("confusion 60", d), d <= 0, [=] { return confused(60 + d); }});
        cases.push_back({label("three strikes below 10", d), true, [=] { return strikes(10 + d, d < 0 ? 3 : 2); }});
        cases.push_back({label("two strikes below 30", d), true, [=] { return strikes(30 + d, d < 0 ? 2 : 1); }});
    }
    cases.push_back({"skill chance 100 at 100", true, [=] { return skill(100, false, 100); }});
    cases.push_back({"skill chance 0 at 0", true, [=] { return skill(0, false, 0); }});
    cases.push_back({"skill chance 0 at 1", false, [=] { return skill(0, false, 1); }});
    cases.push_back({"unconfused at 1", false, [this] {
                         return one(1, [] { return g_batContorlPK->getToPlayer(1).front() < 100; });
                     }});
    run(cases);
    // A pet never casts and makes no skill roll.
    fresh();
    g_batTbMsgPK->mathRolePetAttInfo(Value::object({{"id", 5}, {"cfgID", 86000001}}), 11, 90000001);
    ScriptedRandom none;
    EXPECT_FALSE(g_batContorlPK->isOpenSkill(11));
    EXPECT_TRUE(none.draws().empty());
}

TEST_F(PkThreshold, CounterAttackAndComboBelowTenTimesTheirChance) {
    // Counter-attack chance 20 of the struck unit: r below 200 counters; no combo draw
    // (equal speeds, no combo attribute).
    auto counter = [this](int64_t r, int held) {
        unit(101).att[28] = 20;
        if (held) giveBuf(101, held, 1);
        one(r, [] {
            g_batContorlPK->isFanji(1, 101, 10);
            return true;
        });
        return std::count(bridge->calls.begin(), bridge->calls.end(), "counter 101") == 1;
    };
    // Combo: the strike again is a dodge roll and a critical roll after the combo roll.
    auto combo = [this](int64_t r, double attribute, double speed, double otherSpeed) {
        unit(1).att[29] = attribute;
        unit(1).att[18] = speed;
        unit(101).att[18] = otherSpeed;
        ScriptedRandom rnd;
        rnd.then({r, 10000, 10000});
        g_batContorlPK->isFanji(1, 101, 10);
        return rnd.left() == 0;
    };
    std::vector<Case> cases;
    for (int64_t d : {-1, 0, 1}) {
        cases.push_back({label("counter 200", d), d < 0, [=] { return counter(200 + d, 0); }});
        cases.push_back({label("combo 15 (150)", d), d < 0, [=] { return combo(150 + d, 15, 50, 50); }});
        // Speed 200 against 50: (200 - 50) / 200 x 100 = 75, so below 750.
        cases.push_back({label("combo from speed 75", d), d < 0, [=] { return combo(750 + d, 0, 200, 50); }});
        // Speed 3 against 2: 33.33..., so 333 combos and 334 does not.
        cases.push_back({label("combo from speed 33.3", d), d <= 0, [=] { return combo(333 + d, 0, 3, 2); }});
        // The attribute and the speed advantage add up: 10 + 25 = 35.
        cases.push_back({label("combo 10 + speed 25", d), d < 0, [=] { return combo(350 + d, 10, 100, 75); }});
    }
    // A slower attacker without the attribute has no combo chance and draws nothing.
    cases.push_back({"slower attacker, no combo", false, [=] { return combo(1, 0, 50, 200); }});
    run(cases);
}

TEST_F(PkThreshold, TheLateRoundExtraStartsInRoundSixAndRoundsUp) {
    struct Round {
        int round;
        double amount, lost;
    };
    const std::vector<Round> rounds = {
        {5, 100, 100},        // no extra up to round 5
        {6, 100, 115},        // 15 %
        {7, 100, 130},        // 30 %
        {8, 100, 145},        // 45 %
        {10, 100, 175},       // 75 %
        {6, 33, 38},          // 4.95 rounds up to 5
        {7, 1, 2},            // 0.3 rounds up to 1
    };
    for (const auto& r : rounds) {
        fresh();
        g_batContorlPK->batTrun = r.round;
        g_batMathPK->mathPlayerHurt(101, 1, r.amount);
        EXPECT_DOUBLE_EQ(unit(101).curHp, 1e6 - r.lost) << "round " << r.round << " amount " << r.amount;
    }
}

TEST_F(PkThreshold, TheSkillChanceIsAtMostItsPercentTimesAHundred) {
    installBatSkillEnginePK();
    auto& e = static_cast<batSkillEnginePK&>(g_batRoleSkillContorlPK->hooks());
    std::vector<Case> cases;
    for (int64_t d : {-1, 0, 1}) {
        cases.push_back({label("chance 0.29", d), d <= 0, [&, d] { return one(29 + d, [&] { return e.mathRandomOpen(0.29); }); }});
        cases.push_back(
            {label("chance 12.34", d), d <= 0, [&, d] { return one(1234 + d, [&] { return e.mathRandomOpen(12.34); }); }});
    }
    cases.push_back({"chance 100 at 10000", true, [&] { return one(10000, [&] { return e.mathRandomOpen(100); }); }});
    cases.push_back({"chance 0 at 1", false, [&] { return one(1, [&] { return e.mathRandomOpen(0); }); }});
    run(cases);
}

namespace {
class PkResistThreshold : public PkThreshold {
  protected:
    std::string extraSql() const override { return kResistSql; }
};
}  // namespace

TEST_F(PkResistThreshold, AResistibleDebuffIsResistedAtMostItsResistanceTimesAHundred) {
    installBatSkillEnginePK();
    g_batContorlPK->batStatus = gameStatus::isEnd;
    auto& e = static_cast<batSkillEnginePK&>(g_batRoleSkillContorlPK->hooks());
    auto resisted = [&](double resistance, int64_t r) {
        g_batTbMsgPK->cleanAll();
        auto a = plain(1000, 50, 50);
        a[11] = resistance;
        build(1, 90000050, a);
        build(101, 90000050, plain(1000, 50, 40));
        ScriptedRandom rnd;
        rnd.then({r});
        e.toBojBuf(1, batBuf::seal);
        EXPECT_EQ(rnd.left(), 0u);
        return unit(1).buf(batBuf::seal) == nullptr;
    };
    for (int64_t d : {-1, 0, 1}) {
        EXPECT_EQ(resisted(12, 1200 + d), d <= 0) << label("resistance 12", d);
        EXPECT_EQ(resisted(1, 100 + d), d <= 0) << label("resistance 1", d);
    }
    EXPECT_TRUE(resisted(100, 10000));
    EXPECT_FALSE(resisted(0, 1));
}
