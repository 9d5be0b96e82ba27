// The trial's hit maths: dodge and critical thresholds on the scale of 10000 with their
// single draw, critical damage, the damage of a hit, the health change and the combo bonus.
#include "LYEnv.h"
#include "support/ScriptedRandom.h"

namespace {
using testsupport::ScriptedRandom;
class LYFormula : public LYEnv {};
}  // namespace

TEST_F(LYFormula, DodgeAndCriticalThresholdsWithTheEnemyCapAndBlindness) {
    put(1, {});
    put(1003, {});
    struct Case {
        const char* what;
        double a, b;
        int attacker, target;
        bool blind;
        int64_t draw;
        bool hit;
    } cases[] = {
        {"300 v 100 at 2500", 300, 100, 1, 2, false, 2500, true},
        {"300 v 100 at 2501", 300, 100, 1, 2, false, 2501, false},
        {"enemy capped 4000", 100, 900, 1, 1003, false, 4000, true},
        {"enemy capped 4001", 100, 900, 1, 1003, false, 4001, false},
        {"blind on enemy capped", 900, 100, 1, 1003, true, 4000, true},
        {"blind on enemy 4001", 900, 100, 1, 1003, true, 4001, false},
        {"blind enemy on hero 9000", 900, 100, 1003, 1, true, 9000, true},
        {"both 0", 0, 0, 1, 2, false, 1, false},
    };
    for (const auto& c : cases) {
        unit(1).bufMsg.clear();
        unit(1003).bufMsg.clear();
        if (c.blind) giveBuf(c.attacker, batBuf::blind, 1);
        ScriptedRandom r;
        r.then({c.draw});
        EXPECT_EQ(g_batMathLY->isDuoshan(c.a, c.b, c.attacker, c.target).has_value(), c.hit) << c.what;
        EXPECT_EQ(r.draws().size(), 1u) << c.what;
    }
    struct Crit {
        double a, d;
        std::optional<int> capped;
        int64_t draw;
        bool hit;
    } crits[] = {{100, 300, std::nullopt, 2500, true}, {100, 300, std::nullopt, 2501, false},
                 {900, 100, 1003, 4000, true},       {900, 100, 1003, 4001, false},
                 {900, 100, std::nullopt, 9000, true}, {0, 0, 1, 1, false}};
    for (const auto& c : crits) {
        ScriptedRandom r;
        r.then({c.draw});
        EXPECT_EQ(g_batMathLY->isHuiXin(c.a, c.d, c.capped).has_value(), c.hit) << c.a << " " << c.draw;
        EXPECT_EQ(r.draws().size(), 1u);
    }
}

TEST_F(LYFormula, CriticalDamageIsClampedTo150And700) {
    put(1, {{9, 100}});
    EXPECT_EQ(g_batMathLY->mathHuiXinHurt(100, 1, 2), 150);
    unit(1).att[9] = 900;
    unit(1).touch();
    EXPECT_EQ(g_batMathLY->mathHuiXinHurt(100, 1, 2), 700);
}

TEST_F(LYFormula, DamageThroughArmourAtTheRoleLevel) {
    // Level 50, armour 500: half.
    put(1, {{4, 100}});
    put(1003, {{5, 500}});
    EXPECT_EQ(g_batMathLY->mathEnemyComHurt(1, 1003), 50);
    // Armour break on the target: a quarter of the armour's reduction.
    giveBuf(1003, batBuf::armourBreak, 1);
    EXPECT_EQ(g_batMathLY->mathEnemyComHurt(1, 1003), 75);
    unit(1003).bufMsg.clear();
    // True damage after the reduction.
    unit(1).att[12] = 40;
    unit(1).touch();
    EXPECT_EQ(g_batMathLY->mathEnemyComHurt(1, 1003), 90);
    // Penetration 100 or more leaves armour 1: 1 / (1 + 500).
    unit(1).att[12] = 0;
    unit(1).att[15] = 150;
    unit(1).touch();
    EXPECT_EQ(g_batMathLY->mathEnemyComHurt(1, 1003), std::ceil(100 * (1 - (1.0 / 500) / (1.0 / 500 + 1))));
    // Ignoring armour, a fixed damage, weakness and the extra percent.
    EXPECT_EQ(g_batMathLY->mathEnemyComHurt(1, 1003, true, 60.0, 50.0), 90);
    giveBuf(1, batBuf::weaken, 1);
    EXPECT_EQ(g_batMathLY->mathEnemyComHurt(1, 1003, true), 60);
    // An enemy's hit uses the player's level too.
    put(1004, {{4, 100}});
    put(2, {{5, 500}});
    EXPECT_EQ(g_batMathLY->mathEnemyComHurt(1004, 2), 50);
}

TEST_F(LYFormula, TheHealthChangeInItsOrder) {
    put(1, {{6, 1000}, {24, 2}});
    put(1003, {{6, 1000}}, 1000);
    g_batContorlLY->batTrun = 1;
    // Invincibility: nothing, trigger 4 still fires.
    giveBuf(1003, batBuf::invincible, 1);
    auto r = g_batMathLY->mathPlayerHurt(1003, 1, 100);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->first, 0);
    EXPECT_EQ(hooks->times(4, 1003), 1);
    EXPECT_EQ(unit(1003).curHp, 1000);
    unit(1003).bufMsg.clear();
    // Shield 300: 200 leaves 100 of it; 500 takes it and 200 health.
    giveBuf(1003, batBuf::shield, 300);
    g_batMathLY->mathPlayerHurt(1003, 1, 200);
    EXPECT_EQ(unit(1003).buf(batBuf::shield)->value, 100);
    EXPECT_EQ(unit(1003).curHp, 1000);
    unit(1003).buf(batBuf::shield)->value = 300;
    g_batMathLY->mathPlayerHurt(1003, 1, 500);
    EXPECT_FALSE(unit(1003).buf(batBuf::shield));
    EXPECT_EQ(unit(1003).curHp, 800);
    // Round 8: 100 becomes 145; round 5: 100.
    g_batContorlLY->batTrun = 8;
    EXPECT_EQ(g_batMathLY->mathPlayerHurt(1003, 1, 100)->first, 145);
    g_batContorlLY->batTrun = 5;
    EXPECT_EQ(g_batMathLY->mathPlayerHurt(1003, 1, 100)->first, 100);
    EXPECT_EQ(g_batMathLY->getMastTrun(8), 45);
    EXPECT_EQ(g_batMathLY->getMastTrun(5), 0);
    // Healing is capped at the maximum, counts in the healer's damage and threat.
    g_batTbMsgLY->cleanFbBatMsg();
    g_batMathLY->mathPlayerHurt(1003, 1, -50000);
    EXPECT_EQ(unit(1003).curHp, 1000);
    EXPECT_EQ(g_batTbMsgLY->getFbBatMsg(fbBatMsgKey::dpsMath, 1), 50000);
    EXPECT_EQ(g_batTbMsgLY->getFbBatMsg(fbBatMsgKey::chouhenMath, 1), 2 * 50000 / 10);
    // A pet is refused.
    put(11, {{6, 100}});
    EXPECT_FALSE(g_batMathLY->mathPlayerHurt(11, 1, 10));
    // Death fires trigger 8.
    g_batMathLY->mathPlayerHurt(1003, 1, 5000);
    EXPECT_EQ(hooks->times(8, 1003), 1);
}

TEST_F(LYFormula, DomainHookTwentyOneKeepsRoundsOneToFiveToOneHealthAHit) {
    put(1, {});
    put(1003, {{6, 1000}}).skillID = 21;
    hooks->domain[21] = batLYHookAnswer{true, std::nullopt, {}};
    g_batContorlLY->batTrun = 3;
    EXPECT_EQ(g_batMathLY->mathPlayerHurt(1003, 1, 300)->first, 1);
    g_batContorlLY->batTrun = 6;
    EXPECT_EQ(g_batMathLY->mathPlayerHurt(1003, 1, 300)->first, 345);
    // Asked only of an owner whose domain kind is the hook.
    unit(1003).skillID = 3;
    g_batContorlLY->batTrun = 3;
    EXPECT_EQ(g_batMathLY->mathPlayerHurt(1003, 1, 300)->first, 300);
}

TEST_F(LYFormula, ComboBonusFromSpeed) {
    put(1, {{18, 120}});
    put(1003, {{18, 80}});
    EXPECT_DOUBLE_EQ(g_batMathLY->mathRoleCAttact(1, 1003), 100.0 / 3);
    EXPECT_EQ(g_batMathLY->mathRoleCAttact(1003, 1), 0);
}
