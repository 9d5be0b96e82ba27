// The golden trace of a trial fight, worked out by hand from the trial's rules: every draw
// with its range and the step that makes it, the health after each blow and the result sent
// by the fight's own end step.
#include "LYEnv.h"
#include "support/ScriptedRandom.h"

namespace {
using testsupport::ScriptedRandom;

class LYGolden : public LYEnv {};

struct Step {
    const char* caller;
    int64_t m, n, value;
    const char* why;
};
}  // namespace

// Hero 1 (health 1000, attack 300, speed 60, precision 100, critical 50, critical damage
// 200, skill chance 10) against enemy 1001 (health 500, attack 100, armour 500, speed 40,
// precision 100, critical 50, dodge 100, no skill). The player's level is 50.
//   1 strikes 1001: dodge 100 / 200 x 10000 = 5000, capped at 4000 for an enemy; armour
//     500, reduction (500 / 500) / (500 / 500 + 1) = 1 / 2, so 150. The blow of a normal
//     attack is a must-hit blow: its critical roll is drawn but it is never critical.
//     Its combo chance is the speed advantage (60 - 40) / 60 x 100 = 33.3: a combo below
//     333.3, and the combo strike makes its own dodge roll and can be critical (a hero's
//     roll is not capped: 5000), 150 x 200 / 100 = 300.
//   1001 strikes 1: no skill roll (no skill); dodge value 0; armour 0 raised to 1,
//     reduction (1 / 500) / (1 / 500 + 1) = 1 / 501, so 100 x 500 / 501 = 99.8, rounded up
//     to 100, never critical either.
TEST_F(LYGolden, AFightWorkedOutFromTheRules) {
    floor(1);
    g_batTbMsgLY->cleanBatInfo();
    put(1, {{6, 1000}, {4, 300}, {18, 60}, {10, 100}, {8, 50}, {9, 200}, {14, 10}, {24, 1}}).setCfgID(90000001);
    put(1001, {{6, 500}, {4, 100}, {5, 500}, {18, 40}, {10, 100}, {8, 50}, {7, 100}, {24, 1}});
    const std::vector<Step> steps = {
        // Round 1: 1 first (speed 60).
        {"isOpenSkill", 0, 100, 50, "50 > 10: a normal attack"},
        {"getToPlayer", 1, 100, 70, "1001"},
        {"isDuoshan", 1, 10000, 4001, "4001 > 4000: not dodged"},
        {"isHuiXin", 1, 10000, 1, "a must-hit blow: 150; 1001 at 350"},
        {"combo", 1, 1000, 333, "333 < 333.3: the combo strike"},
        {"isDuoshan", 1, 10000, 4001, "the combo strike is not dodged"},
        {"isHuiXin", 1, 10000, 5000, "5000 <= 5000: critical, 300; 1001 at 50"},
        // 1001 (speed 40).
        {"getToPlayer", 1, 100, 1, "1"},
        {"isDuoshan", 1, 10000, 1, "value 0: not dodged"},
        {"isHuiXin", 1, 10000, 1, "a must-hit blow: 100; 1 at 900"},
        // Round 2: 1's blow of 150 kills 1001 (50 - 150 = -100); the combo is still rolled,
        // and the death ends the fight as won.
        {"isOpenSkill", 0, 100, 100, "a normal attack"},
        {"getToPlayer", 1, 100, 100, "1001"},
        {"isDuoshan", 1, 10000, 10000, "not dodged"},
        {"isHuiXin", 1, 10000, 1, "150: 1001 dies"},
        {"combo", 1, 1000, 999, "no combo"},
    };
    ScriptedRandom rnd;
    for (const auto& s : steps) rnd.then({s.value});
    fight();
    ASSERT_TRUE(g_batContorlLY->sendMsg);
    ASSERT_EQ(rnd.draws().size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto& d = rnd.draws()[i];
        EXPECT_EQ(d.caller, steps[i].caller) << i << ": " << steps[i].why;
        EXPECT_EQ(d.m, steps[i].m) << i << ": " << steps[i].why;
        EXPECT_EQ(d.n, steps[i].n) << i << ": " << steps[i].why;
    }
    EXPECT_DOUBLE_EQ(unit(1).curHp, 900);
    EXPECT_DOUBLE_EQ(unit(1001).curHp, -100);
    EXPECT_TRUE(unit(1001).dead());
    EXPECT_EQ(attackers(), (std::vector<int>{1, 1001, 1}));
    // Won in round 2: request_shilianInfo 1 for floor 1, no dead hero, round + offset.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nType, 1);
    EXPECT_EQ(sent[0].id.asInt(0), 1);
    EXPECT_EQ(listText(sent[0].tbClientMsg), "");
    EXPECT_EQ(sent[0].value.asInt(0), 2 + offset());
}
