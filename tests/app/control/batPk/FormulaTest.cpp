// The formulas of a player-versus-player fight, as a table of cases.
#include "PkEnv.h"

namespace {

// Both units start alike, with health 1000, attack 100 and precision 100, and the tests overwrite
// single attributes or buffs before calling a formula directly, without running a fight.
class PkFormula : public PkEnv {
  protected:
    void SetUp() override {
        PkEnv::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the builds would run on an incomplete environment.
        if (HasFatalFailure()) return;
        build(1, 90000001, {{6, 1000}, {4, 100}, {10, 100}});
        build(101, 90000002, {{6, 1000}, {4, 100}, {10, 100}});
    }
    // A plain attribute key adds a flat amount; the same key plus 10000 adds a percentage, as
    // 10004 does for attack.
    void status(int id, int key, double v) { unit(id).statusMsg.push_back({key, 95000000, -1, v}); }
};

}  // namespace

TEST_F(PkFormula, FinalAttributesTakeBuffsThenAttributeBuffs) {
    unit(1).pct[4] = 20;
    giveBuf(1, batBuf::attackUp, 1);
    // 100 raised by 20 percent is 120, and the attack buff multiplies that by 1.3 to give 156.
    EXPECT_DOUBLE_EQ(g_batTbMsgPK->fin(1, 4), 156);
    status(1, 4, 10);
    status(1, 10004, 20);
    // The flat 10 goes in before the percentage: (156 + 10) x 1.2 = 199.2. The other order would
    // give 197.2.
    EXPECT_DOUBLE_EQ(*g_batTbMsgPK->getPlayerAttFinally(1, 4), 199.2);
    // Passing true leaves the attribute buffs out, so the value is 156 again.
    EXPECT_DOUBLE_EQ(g_batTbMsgPK->fin(1, 4, true), 156);
    // A stunned unit's dodge is its flat dodge buffs.
    unit(101).att[7] = 40;
    giveBuf(101, batBuf::dodgeUp, 1);
    giveBuf(101, batBuf::stun, 1);
    // Stun drops both the unit's own dodge of 40 and its dodge buff.
    EXPECT_DOUBLE_EQ(g_batTbMsgPK->fin(101, 7), 0);
    status(101, 7, 5);
    EXPECT_DOUBLE_EQ(g_batTbMsgPK->fin(101, 7), 5);
    // A buff held with count 0 reads 0, one not held nothing.
    giveBuf(101, batBuf::seal, 3, 0);
    EXPECT_EQ(g_batTbMsgPK->getInfoBuf(101, batBuf::seal), std::make_pair(0.0, 0));
    EXPECT_FALSE(g_batTbMsgPK->getInfoBuf(101, batBuf::blind));
}

// Reduction is k x armour / (1 + k x armour), with k 1/10 at level 1 and 1/100 at level 10. Armour
// 200 at level 10 gives 2 / 3, so 301 leaves 100.33, rounded up to 101.
TEST_F(PkFormula, StrikeDamageAndCriticalDamage) {
    struct Case {
        const char* what;
        double armour, pen, base;
        int level;
        bool breakOnAttacker, breakOnTarget;
        double expected;
    };
    const std::vector<Case> cases = {
        {"penetration 150 counts as 100: armour 1, reduction 1/11", 500, 150, 111, 1, false, false, 101},
        {"level 10, armour 200: reduction 2/3", 200, 0, 301, 10, false, false, 101},
        {"the attacker's armour break halves it", 200, 0, 301, 10, true, false, 201},
        {"the target's armour break does nothing", 200, 0, 301, 10, false, true, 101},
    };
    for (const Case& c : cases) {
        g_baseMsg->setResOfID(Value(g_resCfgId.vaLev), Value(c.level));
        unit(101).att[5] = c.armour;
        unit(1).att[15] = c.pen;
        unit(1).bufMsg.clear();
        unit(101).bufMsg.clear();
        // Armour break halves the reduction, not the armour: 2/3 becomes 1/3 and 301 leaves
        // 200.67, so 201. Halving the armour to 100 would give 151.
        if (c.breakOnAttacker) giveBuf(1, batBuf::armourBreak, 1);
        if (c.breakOnTarget) giveBuf(101, batBuf::armourBreak, 1);
        EXPECT_DOUBLE_EQ(g_batMathPK->mathEnemyComHurt(1, 101, c.base), c.expected) << c.what;
    }
    // The critical percentage is held between 150 and 700, so 0 and 120 both count as 150 and 900
    // as 700.
    for (auto [pct, expected] : std::vector<std::pair<double, double>>{{0, 150}, {120, 150}, {300, 300}, {900, 700}}) {
        unit(1).att[9] = pct;
        EXPECT_DOUBLE_EQ(g_batMathPK->mathHuiXinHurt(100, 1, 101), expected) << pct;
    }
}

// From round 6 a strike carries an extra of 15 percent for each round past 5: in round 8, 45 on a
// strike of 100, so 1000 falls to 855. The returned amount leaves the extra out.
TEST_F(PkFormula, HealthChangesWithShieldInvincibilityAndTheLateRoundExtra) {
    struct Case {
        const char* what;
        double shield;
        bool invincible;
        int round;
        double hp, strike;
        double applied, hpAfter, shieldAfter;
        int deaths;
    };
    const std::vector<Case> cases = {
        {"a shield of 100 takes 60 whole", 100, false, 1, 1000, 60, 0, 1000, 40, 0},
        {"a shield of 100 lets 60 of 160 through and goes", 100, false, 1, 1000, 160, 60, 940, -1, 0},
        {"round 8 adds 45 of its own", 0, false, 8, 1000, 100, 100, 855, -1, 0},
        {"an invincible unit takes nothing and no extra", 0, true, 8, 1000, 100, 0, 1000, -1, 0},
        {"the extra alone kills: trigger 8 twice", 0, false, 8, 40, 100, 100, -105, -1, 2},
    };
    for (const Case& c : cases) {
        hooks->fired.clear();
        batRoleInfo& r = unit(101);
        r.bufMsg.clear();
        r.curHp = c.hp;
        if (c.shield > 0) giveBuf(101, batBuf::shield, c.shield);
        if (c.invincible) giveBuf(101, batBuf::invincible, 1);
        g_batContorlPK->batTrun = c.round;
        const auto res = g_batMathPK->mathPlayerHurt(101, 1, c.strike);
        ASSERT_TRUE(res) << c.what;
        EXPECT_DOUBLE_EQ(res->first, c.applied) << c.what;
        EXPECT_DOUBLE_EQ(unit(101).curHp, c.hpAfter) << c.what;
        const batBufEntry* sh = unit(101).buf(batBuf::shield);
        // A negative shieldAfter means no shield entry may remain: a used-up shield is removed,
        // not kept at 0.
        if (c.shieldAfter < 0)
            EXPECT_EQ(sh, nullptr) << c.what;
        else
            EXPECT_DOUBLE_EQ(sh->value, c.shieldAfter) << c.what;
        // With 40 health the extra of 45 is already fatal, and the strike of 100 is still taken
        // off, ending at -105 with the trigger fired for each part.
        EXPECT_EQ(hooks->times(8, 101), c.deaths) << c.what;
    }
    // Heals are not cut by the shield nor raised by the extra, stop at the maximum and
    // lower the healer's threat.
    g_batContorlPK->batTrun = 8;
    unit(101).curHp = 900;
    g_batTbMsgPK->setFbBatMsg(fbBatMsgKey::chouhenMath, 1, 50);
    // A negative amount is a heal: 900 + 300 stops at 1000, and the healer's threat drops by 30.
    g_batMathPK->mathPlayerHurt(101, 1, -300);
    EXPECT_DOUBLE_EQ(unit(101).curHp, 1000);
    EXPECT_DOUBLE_EQ(g_batTbMsgPK->getFbBatMsg(fbBatMsgKey::chouhenMath, 1), 20);
    // Pets take nothing.
    g_batTbMsgPK->mathRolePetAttInfo(Value::object({{"id", 9}, {"cfgID", 86000001}}), 111, 90000002);
    // A pet gives an empty result, unlike an invincible unit, which gives a result of 0.
    EXPECT_FALSE(g_batMathPK->mathPlayerHurt(111, 1, 50));
}
