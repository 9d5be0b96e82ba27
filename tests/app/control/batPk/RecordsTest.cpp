// Unit records of both teams from the server's snapshot, the fight-start answers, and the
// other-player cache with the ranking throttle.
#include "PkEnv.h"

#include "app/gData/tbMsg/tianfuMsg.h"
#include "app/serverContorl/responseTag.h"
#include "app/serverContorl/svResponseRank.h"

namespace {

// Runs on the base fixture's configuration unchanged, so the class-change tests read their
// expected values from role_D there: hero 90000001 has classes 3 and 5, 90000002 has 2 and 4,
// 90000003 has 1 and 6. The default domain is 13.
class PkRecords : public PkEnv {};

// The two values come back as zzID1 and zzID2 of a unit when the class change is allowed; 0 stands
// for a class not taken.
Value heroEntry(int64_t cfg, int64_t v1, int64_t v2) {
    return Value::object({{"id", cfg}, {"heroZZmsg", Value::object({{"value1", v1}, {"value2", v2}})}});
}

// A player's record with its heroes in slots 1..n of `cfgs`, each with a pet.
Value player(int64_t uid, const std::vector<int64_t>& cfgs) {
    // RoleAttInfo is keyed by hero id while heroInfo is a plain list, so `cfgs` must not name a
    // hero twice: the second would overwrite the first one's slot in the table.
    Value roles = Value::table(), infos = Value::table();
    for (size_t i = 0; i < cfgs.size(); ++i) {
        const int slot = static_cast<int>(i + 1);
        // The pet's id is unique per player and slot, e.g. 1001 * 10 + 2 = 10012. Its speed is
        // written as a raw 70, not through atts(), because a pet's attributes are taken as sent.
        Value pet = Value::object({{"id", uid * 10 + slot}, {"cfgID", 86000001}, {"lev", 3},
                                   {"attInfo", Value::array({Value::object({{"id", 18}, {"attValue", 70}})})}});
        roles.set(Value(cfgs[i]), Value::object({{"id", cfgs[i]}, {"batIndex", slot},
                                                 {"attInfo", PkEnv::atts({{6, 1000}, {18, 50}})},
                                                 {"petInfo", pet}}));
        infos.push(heroEntry(cfgs[i], 0, 0));
    }
    return Value::object({{"id", uid}, {"nickName", "p"}, {"RoleAttInfo", roles}, {"heroInfo", infos}});
}

}  // namespace

// atts() multiplies by 100, so attack leaves here as 12345 and must be stored as 123.45. An id of
// 1000 + n fills the percent part of attribute n: 1004 goes to pct[4].
TEST_F(PkRecords, TheSnapshotIsReadInHundredthsWithThreatDefaultsAndOnlyTheDungeonsRanges) {
    g_batTbMsgPK->mathRoleAttInfo(90000001, atts({{4, 123.45}, {6, 5000}, {1004, 20}}), 1);
    g_batTbMsgPK->mathRoleAttInfo(90000002, atts({{24, 3}, {202, 2.5}, {203, 0.5}}), 101, Value(), Value(), true, 2002);
    EXPECT_DOUBLE_EQ(unit(1).att[4], 123.45);
    EXPECT_DOUBLE_EQ(unit(1).curHp, 5000);
    EXPECT_DOUBLE_EQ(unit(1).pct[4], 20);
    // Attribute 24 was not sent for unit 1 and falls back to 1, while 25 falls back to 0; unit 101
    // was sent a 3, which replaces the default.
    EXPECT_DOUBLE_EQ(unit(1).att[24], 1);
    EXPECT_DOUBLE_EQ(unit(1).att[25], 0);
    EXPECT_DOUBLE_EQ(unit(101).att[24], 3);
    // Skill levels of the other player: 250 reads level 2, 50 (and none) level 1.
    EXPECT_DOUBLE_EQ(g_batTbMsgPK->getHeroSKillLev(101, 90000002, 1), 2);
    EXPECT_DOUBLE_EQ(g_batTbMsgPK->getHeroSKillLev(101, 90000002, 2), 1);
    EXPECT_DOUBLE_EQ(g_batTbMsgPK->getHeroSKillLev(101, 90000002, 3), 1);
    // Ids outside the unit's attributes and their percent parts are refused, not stored.
    Value odd = Value::table();
    // The ids sit at the edges of the two ranges: 41 and 1041 lie just past the last attribute and
    // its percent part, 999 just below the percent range, 2000 above it, and -4 would index before
    // the array.
    for (int64_t id : {41, 999, 2000, -4, 1041})
        odd.push(Value::object({{"id", id}, {"attValue", 500}}));
    odd.push(Value::object({{"id", 5}, {"attValue", 300}}));
    // A fractional id must be refused rather than truncated: cut to 4 it would put 3 into the
    // attack, which is expected to stay 0.
    odd.push(Value::object({{"id", 4.5}, {"attValue", 300}}));
    g_batTbMsgPK->mathRoleAttInfo(90000003, odd, 2);
    batRoleInfo& r = unit(2);
    EXPECT_DOUBLE_EQ(r.att[5], 3);
    EXPECT_DOUBLE_EQ(r.att[4], 0);
    // Adding up both arrays catches a stray write into whichever entry it lands, not just the ones
    // checked by name.
    double sum = 0;
    for (double v : r.att) sum += v;
    for (double v : r.pct) sum += v;
    EXPECT_DOUBLE_EQ(sum, 3 + 1);  // armour and the threat ratio default
    // A unit of the other side's id range only.
    g_batTbMsgPK->mathRoleAttInfo(90000003, atts({{6, 10}}), 7);
    // Asked through getBatInfo directly, since unit() dereferences the pointer and id 7 has no
    // record.
    EXPECT_EQ(g_batTbMsgPK->getBatInfo(7), nullptr);
}

// The pet is stored as a unit of its own under its hero's battle id plus 10, so hero 102 gives
// unit 112. Both records carry the pet's id, and the pet points back to the hero by configuration
// id and by battle id.
TEST_F(PkRecords, APetIsACopyOfTheServersRecordWithItsAttributesAsSent) {
    const Value pet = Value::object({{"id", 77}, {"cfgID", 86000002}, {"starLev", 4},
                                     {"attInfo", Value::array({Value::object({{"id", 4}, {"attValue", 55}})})}});
    g_batTbMsgPK->mathRoleAttInfo(90000001, atts({{6, 100}}), 102, pet, Value(), true, 2002);
    const batRoleInfo& p = unit(112);
    EXPECT_EQ(p.isPet, 1);
    EXPECT_DOUBLE_EQ(p.att[4], 55);
    EXPECT_EQ(p.cfgID(), 86000002);
    EXPECT_EQ(p.petID, 77);
    EXPECT_EQ(p.qbHero, 90000001);
    EXPECT_EQ(p.qbHeroBatIndex, 102);
    EXPECT_EQ(unit(102).petID, 77);
    // Value tables are handles to shared data, so a record that merely kept the handle would now
    // read 9. The stored pet must still read the 4 it was built with.
    pet.set("starLev", Value(9));
    EXPECT_EQ(g_batTbMsgPK->extra(112)->pet.get("starLev"), Value(4));
}

// The class changes come from the heroInfo in the other-player cache, not from an argument, so
// each case writes the cache before building the unit. With classes 3 and 7, no ban and ban 5 give
// only the second, and ban 9 gives neither; with 3 alone, ban 5 gives nothing and ban 9 gives the
// 3.
TEST_F(PkRecords, ArenaClassChangesFollowTheBan) {
    struct Case {
        int64_t v1, v2;
        std::optional<int64_t> ban;
        std::optional<int> zz1, zz2;
    };
    const std::vector<Case> cases = {
        {3, 7, std::nullopt, std::nullopt, 7}, {3, 7, 5, std::nullopt, 7}, {3, 7, 9, std::nullopt, std::nullopt},
        {3, 0, 5, std::nullopt, std::nullopt}, {3, 0, 9, 3, std::nullopt},
    };
    for (const Case& c : cases) {
        g_rankMsg->setTbUserMsg(Value::object({{"id", 2002}, {"heroInfo", Value::array({heroEntry(90000001, c.v1, c.v2)})}}));
        g_batContorlPK->links.arenaBan = [&c] { return c.ban; };
        g_batTbMsgPK->mathRoleAttInfo(90000001, atts({{6, 100}}), 101, Value(), Value(), true, 2002);
        const batPkUnitExtra* x = g_batTbMsgPK->extra(101);
        EXPECT_EQ(x->zzID1, c.zz1) << c.v1 << " " << c.v2 << " ban " << c.ban.value_or(0);
        EXPECT_EQ(x->zzID2, c.zz2) << c.v1 << " " << c.v2 << " ban " << c.ban.value_or(0);
    }
    // The player's own heroes take their class changes whatever the ban.
    g_rankMsg->setTbUserMsg(Value::object({{"id", 1001}, {"heroInfo", Value::array({heroEntry(90000001, 3, 7)})}}));
    // The ban link still answers 9 from the last case, the value that left an opponent with
    // classes 3 and 7 without either. User 1001 is the player, so both are taken here.
    g_batTbMsgPK->mathRoleAttInfo(90000001, atts({{6, 100}}), 1, Value(), Value(), true, 1001);
    EXPECT_EQ(g_batTbMsgPK->extra(1)->zzID1, 3);
    EXPECT_EQ(g_batTbMsgPK->extra(1)->zzID2, 7);
}

// The tens digit of the domain is the kind of the day: 73 is a day of kind 7, 33 one of kind 3. A
// unit that qualifies on a kind 7 day gets both classes of its role_D row, here 3 and 5.
TEST_F(PkRecords, IslandDayTypeSevenGivesBothClassesOnlyToSlotOneWithoutTheTalent) {
    g_tianfuMsg->setTianfuTbMsg(Value::object({{"id", 1}, {"cfgID", 26}, {"lev", 2}}));
    domain = 73;
    for (int id : {1, 2, 101, 102}) g_batTbMsgPK->mathRoleAttInfo(90000001, atts({{6, 100}}), id);
    for (int id : {1, 101}) {
        EXPECT_EQ(g_batTbMsgPK->extra(id)->zzID1, 3) << id;
        EXPECT_EQ(g_batTbMsgPK->extra(id)->zzID2, 5) << id;
    }
    for (int id : {2, 102}) EXPECT_FALSE(g_batTbMsgPK->extra(id)->zzID1) << id;
    // At level 4 every unit qualifies; a day of kind 3 gives that kind to a hero having it.
    g_tianfuMsg->setTianfuTbMsg(Value::object({{"id", 1}, {"cfgID", 26}, {"lev", 4}}));
    // Class changes are settled while a record is built, so unit 2 has to be built again before a
    // new talent level or domain shows in it.
    g_batTbMsgPK->mathRoleAttInfo(90000001, atts({{6, 100}}), 2);
    EXPECT_EQ(g_batTbMsgPK->extra(2)->zzID2, 5);
    domain = 33;
    g_tianfuMsg->setTianfuTbMsg(Value::object({{"id", 2}, {"cfgID", 19}, {"lev", 4}}));
    g_batTbMsgPK->mathRoleAttInfo(90000001, atts({{6, 100}}), 2);
    g_batTbMsgPK->mathRoleAttInfo(90000002, atts({{6, 100}}), 3);
    EXPECT_EQ(g_batTbMsgPK->extra(2)->zzID1, 3);
    // Hero 90000002 has classes 2 and 4, so a day of kind 3 offers it nothing even with the talent
    // at level 4.
    EXPECT_FALSE(g_batTbMsgPK->extra(3)->zzID1);
}

TEST_F(PkRecords, AnIslandFightCutsTheTeamsByTheDomainAndClearsTheEarlierFight) {
    // Without this handler openScreen is only recorded. The fixture's handler would start the
    // fight at once, and the records could no longer be checked as they were built.
    bridge->onOpen = nullptr;
    Value users = Value::table();
    users.set(Value(1001), player(1001, {90000001, 90000002, 90000003}));
    users.set(Value(2002), player(2002, {90000002, 90000003, 90000001}));
    domain = 13;
    batPkStartIslandFight(Value::object({{"nType", 2}, {"tbUserMsg", users}, {"daoyuID", 4}}));
    // The last digit of domain 13 lets three heroes of each side in, and each brings a pet: 2 x 3
    // x 2 = 12 units.
    EXPECT_EQ(g_batTbMsgPK->getFbRoleMsg().size(), 12u);
    EXPECT_EQ(bridge->calls.back(), "openScreen 4 2002");
    EXPECT_DOUBLE_EQ(unit(111).att[18], 70);
    domain = 41;
    batPkStartIslandFight(Value::object({{"nType", 2}, {"tbUserMsg", users}}));
    std::vector<int> ids;
    for (const auto& [id, r] : g_batTbMsgPK->getFbRoleMsg()) ids.push_back(id);
    // Domain 41 admits one hero a side, leaving heroes 1 and 101 with their pets. The other eight
    // units of the raid before must be gone, which shows that a start clears the records first.
    EXPECT_EQ(ids, (std::vector<int>{1, 11, 101, 111}));
    EXPECT_EQ(bridge->calls.back(), "openScreen 1 2002");
    // Both players' records went into the cache by merge.
    EXPECT_EQ(g_rankMsg->getTbUserMsg(Value(2002)).get("nickName"), Value("p"));
    // The arena builds every hero sent; the opponent is the answer's status to begin with.
    EXPECT_TRUE(batPkStartArenaFight(Value::object({{"nType", 4}, {"status", 2002}, {"tbUserMsg", users}})));
    // The domain is still 41 here, yet all twelve units are built: the cut applies to island
    // fights only.
    EXPECT_EQ(g_batTbMsgPK->getFbRoleMsg().size(), 12u);
    EXPECT_EQ(bridge->calls.back(), "openScreen nil 2002");
}

TEST_F(PkRecords, ASlotNearTheIntegerLimitBuildsNoUnitOfAnOverflowedId) {
    bridge->onOpen = nullptr;
    // The opponent's third hero comes with a slot the battle id (slot + 100) cannot hold,
    // and one beyond the slots' range.
    Value foe = player(2002, {90000002, 90000003, 90000001});
    Value roles = foe.get("RoleAttInfo");
    // The slot fits an int by itself, but 2147483600 + 100 passes 2147483647, so the range must be
    // checked before the battle id is formed. Editing through `roles` also changes `foe`, as both
    // hold the same table.
    roles.get(Value(int64_t{90000001})).set("batIndex", Value(int64_t{2147483600}));
    roles.get(Value(int64_t{90000003})).set("batIndex", Value(1e12));
    Value users = Value::table();
    users.set(Value(1001), player(1001, {90000001}));
    users.set(Value(2002), foe);
    EXPECT_TRUE(batPkStartArenaFight(Value::object({{"nType", 4}, {"status", 2002}, {"tbUserMsg", users}})));
    std::vector<int> ids;
    for (const auto& [id, r] : g_batTbMsgPK->getFbRoleMsg()) ids.push_back(id);
    // Only the opponent's hero in slot 1 remains, with its pet; the two heroes with bad slots are
    // left out without refusing the whole fight.
    EXPECT_EQ(ids, (std::vector<int>{1, 11, 101, 111}));
}

TEST_F(PkRecords, AnIslandRaidWithNoDomainKnownIsLostAtOnceAndReported) {
    bridge->onOpen = nullptr;
    Value users = Value::table();
    users.set(Value(1001), player(1001, {90000001, 90000002, 90000003}));
    users.set(Value(2002), player(2002, {90000002, 90000003, 90000001}));
    domain = 0;
    EXPECT_TRUE(batPkStartIslandFight(Value::object({{"nType", 2}, {"tbUserMsg", users}, {"daoyuID", 4}})));
    // Nobody takes part, and the screen opens all the same against the raided player.
    EXPECT_TRUE(g_batTbMsgPK->getFbRoleMsg().empty());
    ASSERT_FALSE(bridge->calls.empty());
    EXPECT_EQ(bridge->calls.back(), "openScreen 4 2002");
    // The first frame finds the player's side down: lost, and the raid's loss is sent.
    g_batContorlPK->initGameMsg(Value(4), Value(2002), seed);
    EXPECT_EQ(g_batContorlPK->batStatus, gameStatus::isEnd);
    EXPECT_EQ(g_batContorlPK->endStatus, 2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "request_daoyuMsg");
    EXPECT_EQ(sent[0].nType, 5);
    EXPECT_EQ(sent[0].id, Value(2002));
    EXPECT_EQ(sent[0].value, Value(0));
    EXPECT_TRUE(sent[0].extra.isNil());
}

// Both starts must return false before touching the screen; a screen opened without an opponent
// would have nobody to show.
TEST_F(PkRecords, AGrantedFightWithNobodyToFightStartsNothing) {
    bridge->onOpen = nullptr;
    Value own = Value::table();
    own.set(Value(1001), player(1001, {90000001, 90000002, 90000003}));
    // Island: the domain known, the answer names no opponent.
    domain = 13;
    EXPECT_FALSE(batPkStartIslandFight(Value::object({{"nType", 2}, {"tbUserMsg", own}, {"daoyuID", 4}})));
    // Arena: only the player's own record, and none cached for the user in status.
    EXPECT_FALSE(batPkStartArenaFight(Value::object({{"nType", 4}, {"status", 3003}, {"tbUserMsg", own}})));
    EXPECT_TRUE(bridge->calls.empty());
    EXPECT_EQ(batPkRefusalText(Value::object({{"nType", 4}})), "未找到对手信息");
    // An error text sent by the server wins over the built-in one, which serves only when the
    // answer carries none.
    EXPECT_EQ(batPkRefusalText(Value::object({{"szerror", "对手正在战斗"}})), "对手正在战斗");
}

TEST_F(PkRecords, ArenaAnswerWithOnlyTheOwnRecordFightsTheCachedOpponent) {
    bridge->onOpen = nullptr;
    // The opponent's record came earlier (a camp drawn, a detail opened).
    g_rankMsg->setTbUserMsg(player(2002, {90000002, 90000003, 90000001}), true);
    Value own = Value::table();
    own.set(Value(1001), player(1001, {90000001, 90000002, 90000003}));
    EXPECT_TRUE(batPkStartArenaFight(Value::object({{"nType", 4}, {"status", 2002}, {"tbUserMsg", own}})));
    ASSERT_FALSE(bridge->calls.empty());
    EXPECT_EQ(bridge->calls.back(), "openScreen nil 2002");
    std::vector<int> foes;
    for (const auto& [id, r] : g_batTbMsgPK->getFbRoleMsg())
        if (id > 100) foes.push_back(id);
    // Every hero of the cached record in its slot plus 100, with the pets plus 10.
    EXPECT_EQ(foes, (std::vector<int>{101, 102, 103, 111, 112, 113}));
    // The opponent's line-up begins with 90000002 and the player's with 90000001, so this also
    // shows that side 101 was not filled from the player's own record.
    EXPECT_EQ(g_batTbMsgPK->getBatInfo(101)->cfgID(), 90000002);
}

// ---- the other-player cache ----

class PkRankCache : public PkEnv {
  protected:
    // Goes through the real response handler, so the tests cover how each nType changes the cache
    // and not just the cache's setters.
    void answer(const Value& r) { response_rankInfo(r); }
    std::vector<int64_t> rankRequests() { return requests; }
    // The operation numbers handed to sendRanking, in order; one refresh adds the pair 1, 3.
    std::vector<int64_t> requests;
};

// A detail answer (nType 2) merges into the cached record and marks it isALL. A list answer (nType
// 1) replaces the record, so the nickname and the mark go with it, and the detail has to be asked
// for again.
TEST_F(PkRankCache, ReplaceDropsTheDetailFlagMergeKeepsFieldsLikesComeFromTheServer) {
    g_rankMsg->setTbUserMsg(Value::object({{"id", 5}, {"nickName", "a"}, {"dianzanNum", 3}}));
    answer(Value::object({{"nType", 2}, {"tbUserMsg", Value::array({Value::object({{"id", 5}, {"roleLev", 9}})})}}));
    EXPECT_EQ(g_rankMsg->getTbUserMsg(Value(5)).get("nickName"), Value("a"));
    EXPECT_EQ(g_rankMsg->getTbUserMsg(Value(5)).get("isALL"), Value(true));
    answer(Value::object({{"nType", 1}, {"tbUserMsg", Value::array({Value::object({{"id", 5}, {"roleLev", 10}})})}}));
    EXPECT_TRUE(g_rankMsg->getTbUserMsg(Value(5)).get("isALL").isNil());
    EXPECT_TRUE(g_rankMsg->getTbUserMsg(Value(5)).get("nickName").isNil());
    answer(Value::object({{"nType", 4}, {"userID", 5}, {"status", 40}}));
    // The like count is set to the server's total, not added to a count kept here.
    EXPECT_EQ(g_rankMsg->getTbUserMsg(Value(5)).get("dianzanNum"), Value(40));
    // A later, shorter list leaves the higher places.
    answer(Value::object({{"nType", 1}, {"tbRank", Value::array({Value::object({{"id", 1}, {"value", 5}}),
                                                                  Value::object({{"id", 2}, {"value", 6}})})}}));
    answer(Value::object({{"nType", 1}, {"tbRank", Value::array({Value::object({{"id", 1}, {"value", 7}})})}}));
    EXPECT_EQ(g_rankMsg->getRankMsg(Value(2)).get("value"), Value(6));
    // A cached player whose attributes were never sent gives a table, an unknown player gives nil;
    // callers can tell the two apart.
    EXPECT_TRUE(g_rankMsg->getRoleAttInfo(Value(5), Value(90000001)).isTable());
    EXPECT_TRUE(g_rankMsg->getRoleAttInfo(Value(99), Value(90000001)).isNil());
}

// getSendTime returns false when it has just sent the requests and true while the cached ranking
// still serves. The ten minutes run from the last request, at 5010: at 5609 (599 seconds) nothing
// is sent, at 5610 (600 seconds) the pair goes out again.
TEST_F(PkRankCache, TheRankingIsAskedForAtFirstAfterTenMinutesAndWhileTheOwnRankIsUnknown) {
    int64_t now = 5000;
    g_rankMsg->deviceClock = [&now] { return now; };
    g_rankMsg->sendRanking = [this](int64_t n) { requests.push_back(n); };
    EXPECT_FALSE(g_rankMsg->getSendTime());
    EXPECT_EQ(requests, (std::vector<int64_t>{1, 3}));
    // An answer to operation 3 without myRank leaves the rank unknown: asked again.
    answer(Value::object({{"nType", 3}}));
    now += 10;
    EXPECT_FALSE(g_rankMsg->getSendTime());
    EXPECT_EQ(requests.size(), 4u);
    answer(Value::object({{"nType", 3}, {"myRank", 12}}));
    now += 10;
    EXPECT_TRUE(g_rankMsg->getSendTime());
    now += 589;
    EXPECT_TRUE(g_rankMsg->getSendTime());
    EXPECT_EQ(requests.size(), 4u);
    now += 1;
    EXPECT_FALSE(g_rankMsg->getSendTime());
    EXPECT_EQ(requests, (std::vector<int64_t>{1, 3, 1, 3, 1, 3}));
}
