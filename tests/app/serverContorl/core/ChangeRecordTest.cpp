// Resource, goods and gem change records: totals in the stores, tips, sounds, the coin
// counter, silent answers.
#include "CoreEnv.h"
#include "app/gData/tbMsg/countMsg.h"

namespace {
// A nil argument leaves its field out, which is not the same as sending 0; the row "no number sets
// 0" relies on this.
Value res(Value id, Value number, Value add) {
    Value r = Value::object({{"id", id}});
    if (!number.isNil()) r.set("number", number);
    if (!add.isNil()) r.set("addNumber", add);
    return r;
}
// Keys the records by id, as the answers do, so a repeated id keeps the last record.
Value list(std::initializer_list<Value> records) {
    Value t = Value::table();
    for (const auto& r : records) t.set(r.get("id"), r);
    return t;
}
}  // namespace

class ChangeRecordTest : public CoreEnv {};

TEST_F(ChangeRecordTest, ResourceRecords) {
    // One answer and its effect: the total stored for id, the tips, and the coin counter, which is
    // read as text.
    struct Case {
        const char* what;
        const char* message;
        Value answer;
        int64_t id;
        Value total;
        std::vector<RecordedTip> tips;
        const char* coinCounter;
    };
    const int64_t coin = g_resCfgId.coin, vip = g_resCfgId.jifen;
    // The stored total is taken from number and not added up: coin gain starts from an empty store
    // and ends at 1500, while only the 500 of addNumber goes into the tip and the counter. Gains
    // of 0 or below change the total silently.
    const Case cases[] = {
        {"coin gain",
         "response_dropResMsg",
         Value::object({{"tbResValue", list({res(coin, 1500, 500)})}}),
         coin,
         1500,
         {{"获得500金币", 21}},
         "500"},
        {"silent with noTishi 0",
         "response_dropResMsg",
         Value::object({{"tbResValue", list({res(coin, 1500, 500)})}, {"noTishi", 0}}),
         coin,
         1500,
         {},
         "0"},
        {"VIP points never tip",
         "response_dropResMsg",
         Value::object({{"tbResValue", list({res(vip, 100, 100)})}}),
         vip,
         100,
         {},
         "0"},
        {"no gain",
         "response_dropResMsg",
         Value::object({{"tbResValue", list({res(coin, 80, 0)})}}),
         coin,
         80,
         {},
         "0"},
        {"a loss",
         "response_dropResMsg",
         Value::object({{"tbResValue", list({res(coin, 80, -20)})}}),
         coin,
         80,
         {},
         "0"},
        {"no number sets 0",
         "response_dropResMsg",
         Value::object({{"tbResValue", list({res(coin, {}, {})})}}),
         coin,
         0,
         {},
         "0"},
        {"pushed list",
         "response_getResMsg",
         Value::object({{"nType", 0}, {"tbResInfo", list({res(g_resCfgId.diamond, 30, 30)})}}),
         g_resCfgId.diamond,
         30,
         {{"获得30钻石", 25}},
         "0"},
        {"pushed list of another type",
         "response_getResMsg",
         Value::object({{"nType", 1}, {"tbResInfo", list({res(g_resCfgId.diamond, 30, 30)})}}),
         g_resCfgId.diamond,
         0,
         {},
         "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from fresh resource totals, so a total of 0 means that the answer stored
        // nothing or stored 0.
        ASSERT_EQ(pf::loadModule("app.gData.init"), pf::LoadResult::Loaded);
        // The settings are emptied before countMsg is loaded again, so nothing saved by an earlier
        // row can reach the new counters. The first row ends at "500" and the second expects "0".
        for (const auto& key : pf::settings().keys()) pf::settings().remove(key);
        ASSERT_EQ(pf::loadModule("app.gData.tbMsg.countMsg"), pf::LoadResult::Loaded);
        tips.clear();
        deliver(c.message, c.answer);
        EXPECT_EQ(g_baseMsg->getResOfID(c.id), c.total);
        EXPECT_EQ(tips, c.tips);
        EXPECT_EQ(g_countMsg->getTbCount(TBCountKEY.CoinNum), c.coinCounter);
    }
    // A record without id is skipped; the rest of the list still applies.
    Value noId = Value::object({{"number", 5}});
    // The record without an id sits under key 1, beside a valid coin record. The total of 77 shows
    // that skipping the one does not end the walk over the list.
    Value mixed = Value::table();
    mixed.set(1, noId);
    mixed.set(coin, res(coin, 77, {}));
    deliver("response_dropResMsg", Value::object({{"tbResValue", mixed}}));
    EXPECT_EQ(g_baseMsg->getResOfID(coin), Value(77));
}

// Goods and gems are set one record at a time here. The second argument set to true suppresses the
// tip and the sound but not the new total.
TEST_F(ChangeRecordTest, GoodsAndGemRecords) {
    // A pet-skill book goes to its own table.
    g_svResponseMsgControl->setGoodsInfo(res(87000001, 2, 1), false);
    EXPECT_EQ(g_bagMsg->getPetSkillMsg(87000001), Value(2));
    // An id that the goods table does not hold reads as 0, not nil.
    EXPECT_EQ(g_bagMsg->getGoodsTbMsg(87000001), Value(0));
    g_svResponseMsgControl->setGoodsInfo(res(12000026, 9, 3), false);
    EXPECT_EQ(g_bagMsg->getGoodsTbMsg(12000026), Value(9));
    EXPECT_EQ(tips, (std::vector<RecordedTip>{{"狂暴x1", 6}, {"探索令x3", 6}}));
    EXPECT_EQ(sounds, (std::vector<int>{33, 33}));

    tips.clear();
    sounds.clear();
    g_svResponseMsgControl->setGoodsInfo(res(12000026, 12, 3), true);
    // A gain of 0 is quiet too, even though the silent argument is false.
    g_svResponseMsgControl->setGoodsInfo(res(12000013, 1, 0), false);
    EXPECT_EQ(g_bagMsg->getGoodsTbMsg(12000026), Value(12));
    EXPECT_TRUE(tips.empty());
    EXPECT_TRUE(sounds.empty());

    g_svResponseMsgControl->setRuneInfo(res(81000001, 4, 2), false);
    g_svResponseMsgControl->setRuneInfo(res(81000001, 5, 1), false);
    // The silent record still counts: the total below is its 6, while the two tips come from the
    // earlier gains of 2 and 1.
    g_svResponseMsgControl->setRuneInfo(res(81000001, 6, 1), true);
    EXPECT_EQ(g_bagMsg->getRuneTbMsg(81000001), Value(6));
    EXPECT_EQ(tips, (std::vector<RecordedTip>{{"符文：攻击符文x2", 8}, {"符文：攻击符文x1", 8}}));
    EXPECT_EQ(sounds, (std::vector<int>{33, 33}));
}
