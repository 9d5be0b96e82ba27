// The exploration field's store and its answer: the raid log's order and the empty answer,
// the page values checked at the store, the cards replaced whole, and a claim that marks
// only its own entry and only on a confirming answer.
#include "StoreEnv.h"
#include "app/gData/tbMsg/fubenMsgPK.h"
#include "app/serverContorl/responseTag.h"
#include "app/serverContorl/svSendMsgControl.h"

namespace {

// Feeds hand-built answers to response_fubenPk and reads the outcome from g_fubenMsgPK, so handler
// and store are tested as one path. The answer's nType picks the step: 1 carries the raid log, 2
// the result of a claim, 3 and 4 the cards. A claim is registered in the store with claimSent
// before its answer arrives, and type 2 answers settle the waiting claims in the order they were
// sent. Log entries are read by their sorted position, counted from 1, not by id.
class FubenPkStoreTest : public StoreEnv {
  protected:
    void SetUp() override {
        StoreEnv::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(g_fubenMsgPK);
    }
    static Value entry(int64_t id, int64_t time, Value result = Value(0), Value status = Value(0)) {
        return Value::object({{"id", id}, {"batTime", time}, {"result", result}, {"status", status}});
    }
    // The list is keyed by entry id, so it carries no display order: the order a test sees is made
    // by the store. Two entries with one id would leave just the later one.
    static Value logAnswer(std::initializer_list<Value> entries) {
        Value list = Value::table();
        for (const Value& e : entries) list.set(e.get("id"), e);
        return Value::object({{"nType", 1}, {"status", 0}, {"fubenPkMsgInfo", list}});
    }
    // Walks the positions from 1 to len(), so the result is the store's order and an empty log
    // gives an empty vector.
    std::vector<int64_t> logIds() const {
        std::vector<int64_t> out;
        const Value all = g_fubenMsgPK->getTbfubenBatMsg();
        for (int64_t i = 1; i <= all.len(); ++i) out.push_back(all.get(Value(i)).get("id").asInt());
        return out;
    }
};

TEST_F(FubenPkStoreTest, LogIsSortedByTimeThenIdAndAnEmptyAnswerEmptiesIt) {
    response_fubenPk(logAnswer({entry(1, 500), entry(7, 900), entry(3, 900), entry(9, 100)}));
    // Newest first, and the higher id first on equal times: 900 (7, then 3), 500 (1), 100 (9).
    EXPECT_EQ(logIds(), (std::vector<int64_t>{7, 3, 1, 9}));
    EXPECT_EQ(g_fubenMsgPK->getTbfubenBatMsg(2).get("id").asInt(), 3);
    // Four entries fill positions 1 to 4; one step outside on either side reads nil.
    EXPECT_TRUE(g_fubenMsgPK->getTbfubenBatMsg(0).isNil());
    EXPECT_TRUE(g_fubenMsgPK->getTbfubenBatMsg(5).isNil());

    // Status 0 without a fubenPkMsgInfo field counts as an empty log, not as "no change".
    response_fubenPk(Value::object({{"nType", 1}, {"status", 0}}));
    EXPECT_TRUE(logIds().empty());
}

TEST_F(FubenPkStoreTest, PageValuesOutsideZeroToOneAreStoredAsOne) {
    struct Case {
        Value result, status;
        int64_t wantResult, wantStatus;
    };
    // Besides the out-of-range 7 and -3, a missing value and the string "0" also become 1: the
    // text is not converted to a number.
    const Case cases[] = {{Value(0), Value(0), 0, 0}, {Value(1), Value(1), 1, 1}, {Value(7), Value(-3), 1, 1},
                          {Value(), Value(), 1, 1},   {Value("0"), Value(2), 1, 1}};
    int64_t id = 1;
    for (const Case& c : cases) {
        // The log is replaced by each answer, so position 1 is always this case's entry.
        response_fubenPk(logAnswer({entry(id, 100, c.result, c.status)}));
        const Value e = g_fubenMsgPK->getTbfubenBatMsg(1);
        EXPECT_EQ(e.get("result").asInt(), c.wantResult) << id;
        EXPECT_EQ(e.get("status").asInt(), c.wantStatus) << id;
        ++id;
    }
    response_fubenPk(logAnswer({entry(1, 3), entry(2, 2, Value(0), Value(1)), entry(3, 1, Value(1), Value(0)),
                                entry(4, 4, Value(9), Value(0))}));
    // Only entry 1 has result 0 and status 0. Entry 2 is already claimed, entry 3 has result 1,
    // and entry 4's 9 is stored as 1.
    EXPECT_EQ(g_fubenMsgPK->unclaimedCount(), 1);
}

TEST_F(FubenPkStoreTest, CardsAreReplacedWholeByAnswersThreeAndFour) {
    const Value one = Value::object({{"nickName", "甲"}, {"roleLev", 20}});
    Value cards = Value::table();
    cards.set(Value(501), one);
    cards.set(Value(502), Value::object({{"nickName", "乙"}}));
    response_fubenPk(Value::object({{"nType", 3}, {"tbUserMsg", cards}}));
    EXPECT_EQ(g_fubenMsgPK->getfubenTbMsg(Value(501)).get("nickName").asString(), "甲");

    Value next = Value::table();
    next.set(Value(503), Value::object({{"nickName", "丙"}}));
    response_fubenPk(Value::object({{"nType", 4}, {"tbUserMsg", next}}));
    // Card 501 was not in the second answer and is gone, which a merge would have kept; the size
    // of 1 rules out 502 as well.
    EXPECT_TRUE(g_fubenMsgPK->getfubenTbMsg(Value(501)).isNil());
    EXPECT_EQ(g_fubenMsgPK->getfubenTbMsg().tbl()->entries().size(), 1u);

    // Other operations leave the cards alone.
    response_fubenPk(Value::object({{"nType", 5}, {"status", 1}, {"userID", 503}}));
    EXPECT_FALSE(g_fubenMsgPK->getfubenTbMsg(Value(503)).isNil());
}

TEST_F(FubenPkStoreTest, EachClaimAnswerSettlesTheOldestClaimSentAndOtherAnswersWait) {
    response_fubenPk(logAnswer({entry(11, 300), entry(12, 200), entry(13, 100)}));
    // Takes a position, not an id: the times 300, 200 and 100 put entries 11, 12 and 13 at
    // positions 1, 2 and 3.
    const auto statusOf = [](int64_t pos) { return g_fubenMsgPK->getTbfubenBatMsg(pos).get("status").asInt(); };
    std::vector<int64_t> shown;
    // The callback adds to `shown` only when a claim is confirmed, so the vector tells which
    // entries were marked and in what order.
    const auto claim = [&](int64_t id) { g_fubenMsgPK->claimSent(id, [&](int64_t e) { shown.push_back(e); }); };
    const Value confirmed = Value::object({{"nType", 2}, {"status", 0}});

    // The field's polls answer between a claim and its answer: the claim still waits.
    claim(11);
    response_fubenPk(Value::object({{"nType", 9}, {"status", 0}}));
    response_fubenPk(Value::object({{"nType", 4}, {"status", 0}}));
    EXPECT_EQ(statusOf(1), 0);
    EXPECT_EQ(g_fubenMsgPK->waitingClaims(), 1u);
    response_fubenPk(confirmed);
    EXPECT_EQ(statusOf(1), 1);
    EXPECT_EQ(shown, (std::vector<int64_t>{11}));

    // A refused claim is settled without a mark; the next answer settles the next claim.
    claim(12);
    claim(13);
    response_fubenPk(Value::object({{"nType", 2}, {"status", -1}}));
    EXPECT_EQ(statusOf(2), 0);
    EXPECT_EQ(g_fubenMsgPK->waitingClaims(), 1u);
    response_fubenPk(confirmed);
    // The refusal took claim 12 off the queue, so this confirmation belongs to 13. Had 12 stayed
    // in front, position 2 would be marked instead.
    EXPECT_EQ(statusOf(2), 0);
    EXPECT_EQ(statusOf(3), 1);
    EXPECT_EQ(shown, (std::vector<int64_t>{11, 13}));

    // An answer with no claim waiting marks nothing.
    response_fubenPk(confirmed);
    // The one entry left is 12, whose claim was refused.
    EXPECT_EQ(g_fubenMsgPK->unclaimedCount(), 1);
    EXPECT_EQ(g_fubenMsgPK->waitingClaims(), 0u);
}

}  // namespace
