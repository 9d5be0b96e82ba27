// The golden trace of a player-versus-player fight, worked out by hand from the arena's
// rules: every draw with its range and the step that makes it, the health after each blow
// and the outcome sent by the fight's own end step.
#include "PkEnv.h"

#include "support/ScriptedRandom.h"

using testsupport::ScriptedRandom;

namespace {

class PkGolden : public PkEnv {};

struct Step {
    const char* caller;
    int64_t m, n, value;
    const char* why;
};

}  // namespace

// Hero 1 (health 1000, attack 300, speed 60, precision 100, critical 50, critical damage
// 200, skill chance 10) against 101 (health 500, attack 100, armour 100, speed 40,
// precision 100, critical 50, dodge 100, counter-attack 20, skill chance 10). The player's
// level is 10, so k = 1 / 100.
//   1 strikes 101: dodge value 100 / 200 x 100 = 50; armour 100, reduction 1 / 2, so 150;
//     a critical is 150 x 200 / 100 = 300. 101 counters below 200 out of 1000. 1's combo
//     chance is its speed advantage (60 - 40) / 60 x 100 = 33.3, so a combo below 333.3.
//   101 strikes 1: dodge value 0 (never); armour 0 is raised to 1, reduction 0.01 / 1.01,
//     so 100 x (1 - 0.0099) = 99.01, rounded up to 100; a critical is 100 x 150 / 100.
//     Slower, it has no combo chance and draws none; 1 has no counter chance.
// The counter-attack lands at the hit of its own animation, after the combo strike and
// before 1's attack is over.
TEST_F(PkGolden, AFightWorkedOutFromTheRules) {
    lineup(90000001, 0, 0);
    build(1, 90000001, {{6, 1000}, {4, 300}, {18, 60}, {10, 100}, {8, 50}, {9, 200}, {14, 10}});
    build(101, 90000002,
          {{6, 500}, {4, 100}, {5, 100}, {18, 40}, {10, 100}, {8, 50}, {7, 100}, {14, 10}, {28, 20}});
    const std::vector<Step> steps = {
        // Round 1, 1 acts first (speed 60).
        {"isOpenSkill", 0, 100, 50, "50 > 10: a normal attack"},
        {"getToPlayer", 1, 100, 70, "not confused: 101"},
        {"isDuoshan", 1, 10000, 51, "51 > 50: not dodged"},
        {"isHuiXin", 1, 10000, 50, "50 <= 50: critical, 300; 101 at 200"},
        {"counter", 1, 1000, 199, "199 < 200: 101's counter-attack starts"},
        {"combo", 1, 1000, 333, "333 < 333.3: the combo strike"},
        {"isDuoshan", 1, 10000, 50, "50 <= 50: the combo strike is dodged, no critical roll"},
        {"isDuoshan", 1, 10000, 1, "the counter strike lands: value 0, not dodged"},
        {"isHuiXin", 1, 10000, 51, "51 > 50: 100; 1 at 900"},
        // 101 acts (speed 40).
        {"isOpenSkill", 0, 100, 11, "11 > 10: a normal attack"},
        {"getToPlayer", 1, 100, 1, "1"},
        {"isDuoshan", 1, 10000, 1, "value 0: not dodged"},
        {"isHuiXin", 1, 10000, 51, "51 > 50: 100; 1 at 800"},
        // Round 2.
        {"isOpenSkill", 0, 100, 100, "a normal attack"},
        {"getToPlayer", 1, 100, 100, "101"},
        {"isDuoshan", 1, 10000, 10000, "not dodged"},
        {"isHuiXin", 1, 10000, 10000, "150; 101 at 50"},
        {"counter", 1, 1000, 200, "200 is not below 200: no counter-attack"},
        {"combo", 1, 1000, 334, "334 > 333.3: no combo"},
        {"isOpenSkill", 0, 100, 12, "12 > 10: a normal attack"},
        {"getToPlayer", 1, 100, 50, "1"},
        {"isDuoshan", 1, 10000, 5000, "not dodged"},
        {"isHuiXin", 1, 10000, 50, "critical: 150; 1 at 650"},
        // Round 3: 1's blow of 150 kills 101 (50 - 150 = -100); counter and combo are still
        // rolled on the struck unit, and the death ends the fight as won.
        {"isOpenSkill", 0, 100, 99, "a normal attack"},
        {"getToPlayer", 1, 100, 2, "101"},
        {"isDuoshan", 1, 10000, 9999, "not dodged"},
        {"isHuiXin", 1, 10000, 51, "150: 101 dies"},
        {"counter", 1, 1000, 999, "no counter-attack"},
        {"combo", 1, 1000, 999, "no combo"},
    };
    ScriptedRandom rnd;
    for (const auto& s : steps) rnd.then({s.value});
    fight();
    ASSERT_TRUE(g_batContorlPK->sendMsg);
    ASSERT_EQ(rnd.draws().size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto& d = rnd.draws()[i];
        EXPECT_EQ(d.caller, steps[i].caller) << i << ": " << steps[i].why;
        EXPECT_EQ(d.m, steps[i].m) << i << ": " << steps[i].why;
        EXPECT_EQ(d.n, steps[i].n) << i << ": " << steps[i].why;
    }
    EXPECT_DOUBLE_EQ(unit(1).curHp, 650);
    EXPECT_DOUBLE_EQ(unit(101).curHp, -100);
    EXPECT_TRUE(unit(101).dead());
    EXPECT_EQ(attackers(), (std::vector<int>{1, 101, 1, 101, 1}));
    // Won in round 3: request_jjcInfo code 8, value 1, {round + offset, camp}.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "request_jjcInfo");
    EXPECT_EQ(sent[0].nType, 8);
    EXPECT_EQ(sent[0].id.asInt(0), 2002);
    EXPECT_EQ(sent[0].value.asInt(-1), 1);
    EXPECT_EQ(listText(sent[0].extra), listText(Value::array({Value(3 + offset()), Value(2)})));
}
