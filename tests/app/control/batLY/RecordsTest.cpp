// The trial store and records: the floor held and checked, the enemy preview and records of
// a floor, the final-attribute rules, the target sorts and the tallies.
#include "LYEnv.h"

namespace {
class LYRecords : public LYEnv {};
}  // namespace

// A floor must be a positive whole number to be held: 351 passes, while zero, negatives, 2.5, text
// and an absent value all give 1.
TEST_F(LYRecords, TheStoreHoldsAFloorThatNamesAFloorAndOtherwiseFloorOne) {
    EXPECT_EQ(g_shilianMsg->getInfoCeng(), 1);
    struct Case {
        Value ceng;
        int64_t held;
    } cases[] = {{Value(7), 7}, {Value(351), 351}, {Value(0), 1}, {Value(-4), 1}, {Value(2.5), 1},
                 {Value("x"), 1}, {Value(), 1}};
    for (const auto& c : cases) {
        g_shilianMsg->setshilianTbMsg(Value::object({{"ceng", c.ceng}, {"startTime", 5}}));
        EXPECT_EQ(g_shilianMsg->getInfoCeng(), c.held) << c.ceng.toString();
        // The start time is stored even when the floor beside it is refused, so one bad field does
        // not discard the record.
        EXPECT_EQ(g_shilianMsg->getInfoStartTime(), Value(5));
    }
    // Not a record: nothing changes.
    floor(3);
    g_shilianMsg->setshilianTbMsg(Value(12));
    EXPECT_EQ(g_shilianMsg->getInfoCeng(), 3);
}

TEST_F(LYRecords, EnemiesTakeTheFloorRowTheBossWholeTheMinionsSeventyPerCent) {
    floor(1);
    const auto boss = g_shilianMsg->mathEnemyAtt(3);
    const auto minion = g_shilianMsg->mathEnemyAtt(2);
    EXPECT_EQ(boss[2], 15);
    // 15 x 0.7 is 10.5, so a minion's share is not rounded to a whole number.
    EXPECT_DOUBLE_EQ(minion[2], 15 * 0.7);
    lineup(0, -1, -1);
    build();
    EXPECT_EQ(unit(1003).att[batAtt::dps], 15);
    // Exact equality holds only while the built unit keeps the unrounded product. Slot n of the
    // enemy side has unit id 1000 + n, and slot 3 is the boss.
    for (int id : {1001, 1002, 1004, 1005}) EXPECT_EQ(unit(id).att[batAtt::dps], 15 * 0.7) << id;
    EXPECT_EQ(unit(1003).cfgID(), 3101);
    EXPECT_EQ(unit(1001).cfgID(), 3001);
    EXPECT_EQ(unit(1003).curHp, 300);
    // The boss's domain skill is row skillID1, the minions' row skillID2.
    EXPECT_EQ(unit(1003).skillID, 21);
    EXPECT_EQ(unit(1001).skillID, 3);
    EXPECT_EQ(unit(1001).skillISOpen, 1);
    EXPECT_EQ(unit(1001).skilldebufID, 1004);
    EXPECT_EQ(unit(1003).att[batAtt::CouhenRaionA], 1);
    EXPECT_EQ(unit(1003).att[batAtt::dikang], 5);
}

TEST_F(LYRecords, AnEnemyCritBelowTheAuraValueIsRaisedToOne) {
    floor(1);
    g_batTbMsgLY->setTbGuanghuanMSg(batLY::kAuraEnemyCrit, 25);
    const batRoleInfo e = g_batTbMsgLY->initEnemyMsg(3);
    EXPECT_EQ(e.att[batAtt::huixin], 1);
    // Setting the aura replaces the earlier 25 instead of adding to it: the critical value comes
    // out at 6, where a larger aura had pushed it to the floor of 1.
    g_batTbMsgLY->setTbGuanghuanMSg(batLY::kAuraEnemyCrit, 4);
    EXPECT_EQ(g_batTbMsgLY->initEnemyMsg(3).att[batAtt::huixin], 6);
}

TEST_F(LYRecords, HeroesAndPetsOfTheLineupAtFullHealthWithTheAura) {
    hero(90000001, 500, 40, 60);
    hero(90000003, 400, 30, 50);
    // Only the hero in slot 3 is given a pet, so unit 13 (10 plus the slot) exists and unit 11
    // does not; slot 2 is empty and builds no unit.
    heroes->heroPet[90000003] = 77;
    heroes->pets[77] = Value::object({{"id", 77}, {"cfgID", 2001}});
    heroes->petAtt[77] = {{4, 20}, {18, 55}};
    lineup(90000001, 0, 90000003);
    build();
    EXPECT_TRUE(g_batTbMsgLY->getBatInfo(1));
    EXPECT_FALSE(g_batTbMsgLY->getBatInfo(2));
    EXPECT_FALSE(g_batTbMsgLY->getBatInfo(11));
    EXPECT_EQ(unit(3).curHp, 400);
    EXPECT_EQ(unit(13).cfgID(), 2001);
    // The pet keeps both its owner's configuration id and the owner's slot.
    EXPECT_EQ(unit(13).qbHero, 90000003);
    EXPECT_EQ(unit(13).qbHeroBatIndex, 3);
    EXPECT_EQ(unit(13).att[batAtt::dps], 20);
    EXPECT_EQ(hooks->times(16, 1), 1);
    EXPECT_EQ(hooks->times(16, 1003), 1);
}

TEST_F(LYRecords, FinalAttributesFollowTheTrialTable) {
    put(1, {{4, 100}, {5, 200}, {7, 40}, {8, 20}, {10, 60}, {28, 10}, {29, 5}});
    // The lambda dereferences the result unchecked, so it may only be used for a unit that exists;
    // the missing unit 9 is queried directly below.
    const auto fin = [](int n, bool noStatus = false) { return *g_batTbMsgLY->getPlayerAttFinally(1, n, noStatus); };
    giveBuf(1, batBuf::attackUp, 1);
    giveBuf(1, batBuf::critUp, 1);
    giveBuf(1, batBuf::precisionUp, 1);
    giveBuf(1, batBuf::dodgeUp, 1);
    EXPECT_EQ(fin(4), 130);
    EXPECT_EQ(fin(8), 30);
    EXPECT_EQ(fin(10), 90);
    EXPECT_EQ(fin(7), 60);
    // Stun (or freeze) zeroes dodge, whatever 2009 gives.
    giveBuf(1, batBuf::stun, 1);
    EXPECT_EQ(fin(7), 0);
    // Key 28 counts twice for counter chance, once for combo chance.
    giveStatus(1, 28, 30);
    EXPECT_EQ(fin(28), 10 + 30 + 30);
    EXPECT_EQ(fin(29), 5 + 30);
    // Flat then percent attribute buffs, and without them.
    giveStatus(1, 5, 50);
    giveStatus(1, 10005, 10);
    // The flat 50 goes in before the 10 per cent: (200 + 50) x 1.1 = 275, whereas the reverse
    // order would give 270. The percent key is 10000 plus the attribute key.
    EXPECT_EQ(fin(5), 275);
    EXPECT_EQ(fin(5, true), 200);
    EXPECT_FALSE(g_batTbMsgLY->getPlayerAttFinally(9, 5));
}

TEST_F(LYRecords, HealthShareSortsTiesByHealthAndAZeroMaximumCountsAsAHundred) {
    put(1, {{6, 200}}, 100);  // 0.5
    put(2, {{6, 100}}, 50);   // 0.5, less health
    put(3, {{6, 0}}, 40);     // 40 / 100
    std::vector<int> ids{1, 2, 3};
    g_batTbMsgLY->sortPlayerDHp(ids);
    // The order is ascending: 0.4 comes first, then the tie at 0.5 is settled by current health,
    // 50 before 100.
    EXPECT_EQ(ids, (std::vector<int>{3, 2, 1}));
}

TEST_F(LYRecords, ReadingAThreatTallyCreatesItAtZero) {
    EXPECT_EQ(g_batTbMsgLY->getFbBatMsg(fbBatMsgKey::chouhenMath, 5), 0);
    // The read above must come first, since it is what inserts key 5; code that walks this tally
    // will also meet entries that were merely read.
    EXPECT_EQ(g_batTbMsgLY->getFbBatMsg(fbBatMsgKey::chouhenMath).count(5), 1u);
}
