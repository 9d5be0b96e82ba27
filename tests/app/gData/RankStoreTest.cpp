// The ranking answer and the cache of other players' records.
#include "StoreEnv.h"
#include "app/gData/tbMsg/rankMsg.h"
#include "app/serverContorl/responseTag.h"
#include "app/serverContorl/svResponseRank.h"
#include "app/serverContorl/svSendMsgControl.h"

namespace {

// Sends ranking answers through response_rankInfo, then reads the lists and the cached player
// records from g_rankMsg. List answers (1 and 3) store the players they bring whole, details (2)
// merge into what is cached, and a like (4) touches one cached player only. The number of
// response-tag runs shows which answers were carried through to the end.
class RankStoreTest : public StoreEnv {
  protected:
    void SetUp() override {
        StoreEnv::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(g_rankMsg);
        setResponseTagFunc(svTag::rankInfo, [this](const std::vector<Value>&) { ++tags; });
    }
    // Sets the handler again before each answer, so the tag count does not depend on whether a
    // handler outlives the answer it served.
    void answer(Value r) {
        setResponseTagFunc(svTag::rankInfo, [this](const std::vector<Value>&) { ++tags; });
        response_rankInfo(r);
    }
    // The id is written after the other fields, so it wins even if `fields` has an id of its own.
    static Value user(int64_t id, std::initializer_list<std::pair<Value, Value>> fields) {
        Value u = Value::object(fields);
        u.set("id", Value(id));
        return u;
    }
    int tags = 0;
};

}  // namespace

TEST_F(RankStoreTest, ListsReplaceDetailsMergeAndLikesNeedACachedPlayer) {
    // An answer with neither a list nor players still runs the tag.
    answer(Value::object({{"nType", 0}}));
    EXPECT_EQ(tags, 1);
    answer(Value::object(
        {{"nType", 1},
         {"tbRank", Value::array({Value::object({{"id", 1}, {"value", 2001}})})},
         {"tbUserMsg", Value::object({{2001, user(2001, {{"nickName", "甲"}, {"roleLev", 30}})}})}}));
    EXPECT_EQ(g_rankMsg->getRankMsg(Value(1)).get("value"), Value(2001));
    EXPECT_EQ(g_rankMsg->getTbUserMsg(Value(2001)).get("roleLev"), Value(30));
    // Details merge into the cached record; a player not cached is stored whole; both
    // are marked as fetched.
    answer(Value::object({{"nType", 2}, {"status", 2001},
                          {"tbUserMsg", Value::array({user(2001, {{"roleLev", 31}}), user(2002, {{"nickName", "乙"}})})}}));
    // The detail record had only a new roleLev, so the name from the list answer survives while
    // the level goes from 30 to 31.
    EXPECT_EQ(g_rankMsg->getTbUserMsg(Value(2001)).get("nickName"), Value("甲"));
    EXPECT_EQ(g_rankMsg->getTbUserMsg(Value(2001)).get("roleLev"), Value(31));
    EXPECT_EQ(g_rankMsg->getTbUserMsg(Value(2001)).get("isALL"), Value(true));
    EXPECT_EQ(g_rankMsg->getTbUserMsg(Value(2002)).get("isALL"), Value(true));
    // A list answer replaces a cached record whole.
    answer(Value::object({{"nType", 3}, {"myRank", 7}, {"tbUserMsg", Value::array({user(2002, {{"roleLev", 5}})})}}));
    EXPECT_EQ(g_rankMsg->getMyRank(), Value(7));
    // The list record for 2002 had only a roleLev, so the name 乙 that came with the details is
    // lost.
    EXPECT_TRUE(g_rankMsg->getTbUserMsg(Value(2002)).get("nickName").isNil());
    EXPECT_EQ(tags, 4);
    answer(Value::object({{"nType", 4}, {"userID", 2001}, {"status", 12}}));
    EXPECT_EQ(g_rankMsg->getTbUserMsg(Value(2001)).get("dianzanNum"), Value(12));
    EXPECT_EQ(tags, 5);
    // Player 9999 is not cached: the like makes no record and the tag does not run, so the count
    // stays at 5.
    answer(Value::object({{"nType", 4}, {"userID", 9999}, {"status", 3}}));
    EXPECT_EQ(tags, 5);
    EXPECT_TRUE(g_rankMsg->getTbUserMsg(Value(9999)).isNil());
}

TEST_F(RankStoreTest, ACachedPlayersItemsAndHeroesAreFoundByTheirIds) {
    // Equipment is given as a table keyed by id and heroes as a plain array, where hero 90000002
    // sits at position 1. Both lookups take ids, so the hero has to be found by its `id` field.
    g_rankMsg->setTbUserMsg(user(
        2001, {{"tbEquInfo", Value::object({{301, Value::object({{"id", 301}, {"cfgID", 63000101}})}})},
               {"heroInfo", Value::array({Value::object({{"id", 90000002}, {"starLev", 2}})})}}));
    EXPECT_EQ(g_rankMsg->getTbUserMsgEuq(Value(2001), Value(301)).get("cfgID"), Value(63000101));
    EXPECT_TRUE(g_rankMsg->getTbUserMsgEuq(Value(2001), Value(302)).isNil());
    // An unknown player gives nil just as an unknown item does, so a caller cannot tell the two
    // apart from the result.
    EXPECT_TRUE(g_rankMsg->getTbUserMsgEuq(Value(2009), Value(301)).isNil());
    EXPECT_EQ(g_rankMsg->getRoleInfo(Value(2001), Value(90000002)).get("starLev"), Value(2));
    EXPECT_TRUE(g_rankMsg->getRoleInfo(Value(2001), Value(90000001)).isNil());
    // The port answers the same.
    EXPECT_EQ(ports::g_rankMsg.getRoleInfo(Value(2001), Value(90000002)).value_or(Value()).get("starLev"), Value(2));
}
