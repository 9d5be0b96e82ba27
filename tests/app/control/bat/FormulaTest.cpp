// Battle formulas and the record store's values: monster attributes, rolls, critical
// damage, hit damage, damage application, final attributes and the critical scaling.
#include "BatEnv.h"

#include <bit>
#include <limits>

namespace {

// Checks the battle formulas by storing unit records with chosen attributes and buffs, then
// comparing what the engine's math, record store and fight controller return with numbers worked
// out by hand. All of it runs on the engine's global objects, so the record set with runRecord,
// the units and the round carry over from one step to the next within a test. That is why the
// tests put an empty run table back, or store a unit anew, before a case that must start plain.
// The round also tells the engine whether a fight is running, which decides where the level comes
// from and whether attribute buffs count.
class BatFormula : public BatEnv {
  protected:
    // The two maps differ, apart from key and name, only in cengNum, and the two monsters only in
    // skillID and kangxing. A difference between two results can therefore be put down to that one
    // column.
    std::string extraSql() const override {
        return R"sql(
INSERT INTO map_D (key, name, cengNum, enemyID1, att1, att5, rolelevel) VALUES
  (98, 'one floor', 1, '99', 1234, 2, 50), (99, 'five floors', 5, '99', 1234, 2, 50);
INSERT INTO enemy_D (key, name, skillID, kangxing, att1, att5) VALUES
  (99, 'test', 0, 12, 0.8, 0.5), (97, 'passive', 22, 0, 0.8, 0.5);
)sql";
    }
    // A unit record with attributes.
    batRoleInfo& put(int id, std::map<int, double> att, double hp = 1000) {
        // The current health is the hp argument even when the map names a maximum of its own, so
        // {batAtt::hp, 0} with 40 gives a unit at 40 of 0. Without that entry the maximum equals
        // hp. The reference returned is the store's record, which callers go on to edit.
        batRoleInfo r;
        r.id = id;
        for (auto& [k, v] : att) r.setAtt(k, v);
        if (!att.count(batAtt::hp)) r.att[batAtt::hp] = hp;
        r.curHp = hp;
        return g_batTbMsg->setBatInfo(r);
    }
    // Appends straight to the unit's list, past the engine's own way of giving buffs, so nothing
    // is merged or replaced: a second call with the same id leaves two entries. The unit must
    // already have a record.
    void giveBuf(int id, int buffId, double value, int count = 2) {
        unit(id).bufMsg.push_back(batBufEntry{buffId, value, count, id});
    }
    // Sets only the round number; no fight loop is started. Tests that never call it see the
    // formulas as they work outside a fight.
    void running(int round) { g_batContorlMn->batTrun = round; }
};

// The engine's own floor and ceiling stand in for the library's on every kind of double:
// the same bits, the sign of a zero included (a ceiling in (-1, 0) is -0, a floor of -0
// is -0), whole values at 2^52 and past it, infinities and NaN given back.
TEST(BatRounding, FloorAndCeilingGiveTheLibrarysBitsForEveryKindOfDouble) {
    // From 2^52 on a double has no fraction bits, so big - 0.5 is the largest double that still
    // has a fraction to round away.
    const double big = 4503599627370496.0;  // 2^52
    const double inf = std::numeric_limits<double>::infinity();
    // The smallest step away from zero: its ceiling is 1, and the negative one has floor -1 and
    // ceiling -0.
    const double tiny = std::numeric_limits<double>::denorm_min();
    // 9.3e18 lies past the largest int64_t (about 9.22e18), so rounding by way of a 64-bit integer
    // without a range check would fail here.
    const double cases[] = {0.0,       -0.0,      0.3,        -0.3,      -0.999999, 0.999999, 1.0,
                            -1.0,      1.5,       -1.5,       2.0,       -2.5,      1e-300,   -1e-300,
                            tiny,      -tiny,     big - 0.5,  -(big - 0.5), big,    -big,     big + 2,
                            -(big + 2), 9.3e18,   -9.3e18,    1e300,     -1e300,    inf,      -inf};
    // Comparing with == would take 0 and -0 for the same value and miss a lost sign.
    const auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    for (const double x : cases) {
        SCOPED_TRACE(x);
        EXPECT_EQ(bits(batCeil(x)), bits(std::ceil(x)));
        EXPECT_EQ(bits(batFloor(x)), bits(std::floor(x)));
    }
    // NaN stands apart from the table because only its being NaN is required, not the same bits.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(batCeil(nan)));
    EXPECT_TRUE(std::isnan(batFloor(nan)));
}

TEST_F(BatFormula, MonsterAttributesFloorToOneDecimalThenTakeTheReduction) {
    // 1234 x (0.8 + 7 x 0.06) = 1505.48 -> 1505.4; one-floor map with openXuanwo 0 loses 10 %.
    EXPECT_DOUBLE_EQ(g_batMath->mathEnemyAtt(99, 99, 7).v[1], 1505.4);
    // 1505.4 x 0.9 = 1354.86 keeps its second decimal: the floor to one decimal comes before the
    // reduction and is not repeated after it.
    EXPECT_NEAR(g_batMath->mathEnemyAtt(98, 99, 7).v[1], 1354.86, 1e-9);
    // openXuanwo equal to the floor count minus 1 reduces too.
    runRecord(Value::object({{"openXuanwo", 4}}));
    EXPECT_NEAR(g_batMath->mathEnemyAtt(99, 99, 7).v[1], 1354.86, 1e-9);
    // The passive skill 22 raises health by 50 % and floors it.
    runRecord(Value::table());
    // The empty run table takes openXuanwo 4 away again, so the five-floor map is back at 1505.4
    // and the expected health is floor(2258.1) = 2258.
    EXPECT_DOUBLE_EQ(g_batMath->mathEnemyAtt(99, 97, 7).v[1], std::floor(1505.4 * 1.5));
    // The monster record: critical below 1 after the aura becomes 1; resistance 7 x 5 + 12.
    g_batTbMsg->setTbGuanghuanMSg(-2702, 5);
    const batRoleInfo r = g_batTbMsg->initEnemyMsg(99, 99, 7, 1);
    EXPECT_EQ(r.att[batAtt::huixin], 1);
    EXPECT_EQ(r.att[batAtt::dikang], 47);
    EXPECT_EQ(r.att[batAtt::CouhenRaionA], 1);
    EXPECT_EQ(r.curHp, r.att[batAtt::hp]);
}

TEST_F(BatFormula, DodgeAndCriticalRollsFollowTheirChanceDrawForDraw) {
    struct Case {
        const char* what;
        double precision, dodge;
        int target;
        bool tower5, blind;
        double chance;
    };
    // Both units are stored once for the whole table, so each case has to clear the buffs on unit
    // 1 and set the run record itself.
    put(1, {});
    put(1001, {});
    // Chances are out of 10000. Blind lifts the even 5000 to 13000, which a hero target keeps, so
    // the strike is always dodged, while a monster target is still cut to 2000. With both
    // attributes at 0 blind adds nothing.
    const Case cases[] = {
        {"hero target, even", 100, 100, 1, false, false, 5000},
        {"monster target capped", 100, 100, 1001, false, false, 2000},
        {"tower buff 5 cap", 100, 100, 1001, true, false, 1000},
        {"precision 0 always dodged", 0, 100, 1, false, false, 10000},
        {"blind before the cap", 100, 100, 1001, false, true, 2000},
        {"blind on a hero", 100, 100, 1, false, true, 13000},
        {"both zero never", 0, 0, 1, false, true, 0},
    };
    for (const auto& c : cases) {
        runRecord(c.tower5 ? Value::object({{"curXmTa", 5}}) : Value::table());
        unit(1).bufMsg.clear();
        if (c.blind) giveBuf(1, batBuf::blind, 1);
        for (int i = 0; i < 200; ++i) {
            trace.clear();
            const bool ds = g_batMath->isDuoshan(c.precision, c.dodge, 1, c.target).has_value();
            // One draw is made even where the outcome is certain, as with precision 0, so the
            // sequence of random numbers does not depend on the attributes.
            ASSERT_EQ(trace.size(), 1u) << c.what;
            // The result is held against the number really drawn, so no fixed seed is needed. A
            // draw of 3000 is a dodge for a hero target (5000) and a hit on a monster (2000).
            EXPECT_EQ(ds, std::get<2>(trace[0]) <= c.chance) << c.what;
        }
    }
    // Critical: capped for a monster striker only.
    for (int capped : {1, 1001}) {
        for (int i = 0; i < 200; ++i) {
            trace.clear();
            // The loop value is the striker's unit id: 1 for a hero, 1001 for a monster.
            const bool hx = g_batMath->isHuiXin(100, 100, capped).has_value();
            EXPECT_EQ(hx, std::get<2>(trace[0]) <= (capped == 1 ? 5000 : 2000));
        }
    }
}

TEST_F(BatFormula, CriticalDamageIsClampedAndScaledByTheHighestMap) {
    const std::pair<double, double> clamp[] = {{120, 150}, {200, 200}, {900, 700}, {0, 150}};
    // The percentage is held between 150 and 700. The odd base 101 makes the floor visible: 101 x
    // 150 / 100 = 151.5 gives 151.
    for (auto [pct, used] : clamp) {
        put(1, {{batAtt::huixinHurt, pct}});
        EXPECT_EQ(g_batMath->mathHuiXinHurtClamp(101, 1), std::floor(101 * used / 100)) << pct;
    }
    // The input is 150 each time: map 25 leaves it unchanged, map 26 already lowers it to 136, map
    // 50 halves it, and map 0 counts like map 1.
    const std::pair<double, double> scale[] = {{1, 1500}, {25, 150}, {26, 136}, {50, 75}, {0, 1500}};
    for (auto [map, result] : scale) {
        g_baseMsg->setOtherByID(Value(otherDBMsgID.maxMap), Value(map));
        EXPECT_EQ(g_batTbMsg->mathHuiXinHurtMapScale(150), result) << map;
    }
}

TEST_F(BatFormula, HitDamageTakesArmourBreakPenetrationAndTrueDamage) {
    struct Case {
        const char* what;
        std::map<int, double> attacker;
        std::vector<int> attackerBufs, targetBufs;
        double flatAttack, pctAttack;
        double expected;
    };
    // The plain figure agrees with attack x 100 / (100 + armour), rounded up: 100000 / 1100 = 90.9
    // gives 91. Armour 1 gives 990.1, so 991. True damage is added after that, 91 + 10.
    const Case cases[] = {
        {"plain", {{4, 1000}}, {}, {}, 0, 0, 91},
        {"armour break", {{4, 1000}}, {}, {batBuf::armourBreak}, 0, 0, 546},
        {"penetration 130 leaves armour 1", {{4, 1000}, {15, 130}}, {}, {}, 0, 0, 991},
        {"true damage after armour", {{4, 1000}, {12, 10}}, {}, {}, 0, 0, 101},
        {"weaken before buffs", {{4, 1000}}, {batBuf::weaken}, {}, 100, 50, 91},
        {"attack buffs", {{4, 1000}}, {}, {}, 100, 50, 146},
    };
    for (const auto& c : cases) {
        // New records for both units keep the buffs of the case before out of this one.
        put(1, c.attacker);
        put(1001, {{batAtt::hujia, 1000}});
        for (int b : c.attackerBufs) giveBuf(1, b, 1);
        for (int b : c.targetBufs) giveBuf(1001, b, 1);
        // Key 4 carries the flat bonus and 10004 the percentage, which applies first: 1000 x 1.5 +
        // 100 = 1600 gives 146. The other way round, 1650 would give 150.
        if (c.flatAttack) g_batRoleSkillContorlMn->toBojStatusBuf(1, 4, c.flatAttack, -1, 1);
        if (c.pctAttack) g_batRoleSkillContorlMn->toBojStatusBuf(1, 10004, c.pctAttack, -1, 1);
        EXPECT_EQ(g_batMath->mathEnemyComHurt(1, 1001, std::nullopt), c.expected) << c.what;
    }
    // weaken: 1000 x 0.6 = 600, x 1.5 + 100 = 1000 -> 91 as plain.
    // A running fight keeps the level its loop started with; outside one the current level.
    put(1, {{4, 1000}});
    // With level 1 in the store the same strike drops from 91 to 10. The store stays at 1 below,
    // so the 91 there can only come from roleLev.
    g_baseMsg->setResOfID(Value(g_resCfgId.vaLev), Value(1));
    EXPECT_EQ(g_batMath->mathEnemyComHurt(1, 1001, std::nullopt), 10);
    running(3);
    g_batContorlMn->roleLev = 10;
    EXPECT_EQ(g_batMath->mathEnemyComHurt(1, 1001, std::nullopt), 91);
}

// Tower buffs 13 and 14 scale a hero's strike by 0.9 and 1.1 where the run's buff slot is the
// hero's (id % 10); another slot, a monster's strike and another buff leave it as it is
// (1000 attack on 1000 armour: 91). Asked inside a drive and outside one (the run record
// read live).
TEST_F(BatFormula, TowerBuffsThirteenAndFourteenScaleTheStrikeOfTheirSlotsHero) {
    struct Case {
        const char* what;
        int buff, slot, attacker, target;
        double expected;
    };
    // Unit 1001 also ends in 1, so the monster's case matches slot 1 by its number and shows that
    // the buff is kept to heroes as strikers.
    const Case cases[] = {
        {"13 on the hero's slot", 13, 1, 1, 1001, 91 * 0.9},
        {"13 on another slot", 13, 2, 1, 1001, 91},
        {"14 on the hero's slot", 14, 1, 11, 1001, 91 * 1.1},
        {"14 on another slot", 14, 3, 11, 1001, 91},
        {"14 on a monster's strike", 14, 1, 1001, 11, 91},
        {"another buff", 5, 1, 1, 1001, 91},
        {"no buff", 0, 0, 1, 1001, 91},
    };
    for (bool inDrive : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (inDrive ? " (in a drive)" : " (live)"));
            runRecord(c.buff ? Value::object({{"curXmTa", c.buff}, {"curXmTaIndex", c.slot}}) : Value::table());
            // The cases use different unit ids, so units left from the case before have to go.
            g_batTbMsg->cleanBatInfo();
            put(c.attacker, {{batAtt::dps, 1000}, {batAtt::hujia, 1000}});
            put(c.target, {{batAtt::dps, 1000}, {batAtt::hujia, 1000}});
            std::optional<batTowerScope> drive;
            // Opened only after this case's run record is set, and closed at the end of the
            // iteration, so no drive reaches into the next case.
            if (inDrive) drive.emplace();
            const std::optional<double> dmg = g_batContorlMn->playerAttack(c.attacker, c.target, std::nullopt, false, true);
            ASSERT_TRUE(dmg.has_value());
            // The scaled strike is not rounded again: 91 x 0.9 stays 81.9.
            EXPECT_NEAR(*dmg, c.expected, 1e-9);
        }
    }
}

TEST_F(BatFormula, DamageApplicationShieldInvincibilityAndRamp) {
    struct Case {
        const char* what;
        double shield;  // 0: none
        bool invincible;
        int round;
        int tower;  // 0: none
        double amount;
        double applied, shieldLeft, hp;
        bool shieldStays;
    };
    // The ramp adds 15 per cent for each round from the sixth: 15 in round 6, 45 in round 8. In
    // the invincible case the shield keeps its full 50, so a blocked hit does not wear it down.
    const Case cases[] = {
        {"shield takes it", 50, false, 1, 0, 30, 0, 20, 1000, true},
        {"shield of exactly the hit stays at 0", 50, false, 1, 0, 50, 0, 0, 1000, true},
        {"shield breaks", 50, false, 1, 0, 80, 30, 0, 970, false},
        {"invincible", 50, true, 1, 0, 80, 0, 50, 1000, true},
        {"round 6 ramp", 0, false, 6, 0, 100, 115, 0, 885, false},
        {"round 8 ramp", 0, false, 8, 0, 100, 145, 0, 855, false},
        {"tower 7 ramp at once", 0, false, 1, 7, 100, 115, 0, 885, false},
        {"tower 6 no ramp", 0, false, 8, 6, 100, 100, 0, 900, false},
    };
    for (const auto& c : cases) {
        runRecord(c.tower ? Value::object({{"curXmTa", c.tower}}) : Value::table());
        running(c.round);
        put(1001, {});
        if (c.shield) giveBuf(1001, batBuf::shield, c.shield);
        if (c.invincible) giveBuf(1001, batBuf::invincible, 1);
        const auto res = g_batMath->mathPlayerHurt(1001, std::nullopt, c.amount, true);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->first, c.applied) << c.what;
        EXPECT_EQ(unit(1001).curHp, c.hp) << c.what;
        const batBufEntry* s = unit(1001).buf(batBuf::shield);
        // A shield used up exactly stays as an entry with value 0; only a hit larger than the
        // shield removes it.
        EXPECT_EQ(s != nullptr, c.shieldStays && c.shield > 0) << c.what;
        if (s) {
            EXPECT_EQ(s->value, c.shieldLeft) << c.what;
        }
    }
    EXPECT_EQ(g_batMath->getMastTrun(6), 0);  // tower buff 6 still set
    runRecord(Value::table());
    EXPECT_EQ(g_batMath->getMastTrun(6), 15);
    EXPECT_EQ(g_batMath->getMastTrun(8), 45);
    // A heal never passes the maximum; the healer's tallies grow by its size.
    put(1, {{batAtt::CouhenRaionA, 1}}, 900);
    // put made 900 the maximum too; raising it leaves room for 100 of the 300 healed.
    unit(1).att[batAtt::hp] = 1000;
    // A negative amount is a heal. Health stops at 1000, yet the tally below takes the full 300,
    // not the 100 that fitted.
    g_batMath->mathPlayerHurt(1, 2, -300, true);
    EXPECT_EQ(unit(1).curHp, 1000);
    EXPECT_EQ(g_batTbMsg->getFbBatMsg(fbBatMsgKey::dpsMath, 2), 300);
    // A pet takes nothing.
    put(11, {}).isPet = 1;
    EXPECT_FALSE(g_batMath->mathPlayerHurt(11, 1, 50, true));
    EXPECT_EQ(unit(11).curHp, 1000);
}

TEST_F(BatFormula, FinalAttributesFloorBaseThenBuffFactorsThenAttributeBuffs) {
    put(1, {{batAtt::dps, 101}, {1004, 10}, {batAtt::duoshan, 50}});
    // Attribute 1004 is the percentage that belongs to attack, attribute 4: 101 x 1.1 = 111.1,
    // floored before any buff counts. The 1.3 of the buff below is applied to that 111 without
    // another floor.
    EXPECT_EQ(g_batTbMsg->fin(1, batAtt::dps), 111);  // floor(101 x 1.1)
    giveBuf(1, batBuf::attackUp, 1);
    EXPECT_DOUBLE_EQ(g_batTbMsg->fin(1, batAtt::dps), 111 * 1.3);
    giveBuf(1, batBuf::stun, 1);
    g_batRoleSkillContorlMn->toBojStatusBuf(1, batAtt::duoshan, 30, -1, 7);
    // No fight running: attribute buffs are left out.
    EXPECT_EQ(g_batTbMsg->fin(1, batAtt::duoshan), 0);
    // Stun has taken the base dodge of 50 to 0, but the attribute buff is added after that, so 30
    // remains. The flag in the last dodge check leaves attribute buffs out even during a fight.
    running(1);
    EXPECT_EQ(g_batTbMsg->fin(1, batAtt::duoshan), 30);
    EXPECT_EQ(g_batTbMsg->fin(1, batAtt::duoshan, true), 0);
    EXPECT_FALSE(g_batTbMsg->getPlayerAttFinally(5, batAtt::dps));
}

TEST_F(BatFormula, StoreQueriesSortsAndTallies) {
    lineup(90000001, 90000002, 0);
    EXPECT_EQ(g_batTbMsg->getbatIndex(90000002), 2);
    EXPECT_FALSE(g_batTbMsg->getbatIndex(90000003));
    put(1, {}, 500).att[batAtt::hp] = 1000;
    put(2, {}, 400).att[batAtt::hp] = 800;
    // 40 against 100 is 0.4, the lowest ratio, so unit 3 comes first. Units 1 and 2 tie at 0.5,
    // and the one with 400 health comes out before the one with 500.
    put(3, {{batAtt::hp, 0}}, 40);  // ratio against 100
    std::vector<int> ids{1, 2, 3};
    g_batTbMsg->sortPlayerDHp(ids);
    EXPECT_EQ(ids, (std::vector<int>{3, 2, 1}));
    // Reading a tally that does not exist gives 0 and also creates its entry, which the next line
    // looks for; the order of the two matters.
    EXPECT_EQ(g_batTbMsg->getFbBatMsg(fbBatMsgKey::chouhenMath, 7), 0);
    EXPECT_EQ(g_batTbMsg->getFbBatMsg(fbBatMsgKey::chouhenMath).count(7), 1u);
    EXPECT_EQ(g_batTbMsg->mathFbBatMsgAll(fbBatMsgKey::dpsMath, 100), 100);
    EXPECT_EQ(g_batTbMsg->getFbBatMsg(77, 1), 0);  // an unknown tally does not fail
}

TEST_F(BatFormula, ServerAttributesAreAcceptedOnlyInTheirRanges) {
    lineup(90000001, 0, 0);
    put(1, {{batAtt::hp, 100}}, 50);
    // The server's answer is keyed by hero id, so the record must carry that id before the answer
    // is applied.
    unit(1).setCfgID(90000001);
    Value att = Value::table();
    int n = 0;
    // Values arrive in hundredths: 250000 becomes 2500 and 2000 becomes 20. The NaN for attribute
    // 4 must leave attack at 0.
    for (auto [id, v] : std::vector<std::pair<double, double>>{
             {6, 250000}, {1004, 2000}, {41, 100}, {999, 100}, {1041, 100}, {4, NAN}, {-3, 1}})
        att.set(Value(++n), Value::object({{"id", Value(id)}, {"attValue", Value(v)}}));
    g_batTbMsg->mathRoleAttInfo(Value::object(
        {{90000001, Value::object({{"id", 90000001}, {"attInfo", att}})}}));
    EXPECT_EQ(unit(1).att[batAtt::hp], 2500);
    EXPECT_EQ(unit(1).getAtt(1004), 20);
    EXPECT_EQ(unit(1).att[batAtt::dps], 0);
    EXPECT_EQ(unit(1).curHp, 2500);  // no run entry: the new maximum
}

}  // namespace
