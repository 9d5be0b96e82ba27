// Request senders and response tags: each sender's record reaches the game endpoint with
// its fields, and its callback waits under its tag.
#include "app/msg/LoopbackGame.h"
#include "app/serverContorl/responseTag.h"
#include "app/serverContorl/svSendMsgControl.h"

namespace {

Value A(std::initializer_list<Value> v) { return Value::array(v); }

// Same record field by field (numbers by value, arrays by elements).
bool same(const Value& a, const Value& b) {
    // Numbers are compared before the types are, so two numbers that type() would tell apart still
    // match when their values are equal.
    if (a.isNumber() && b.isNumber()) return a.asNumber() == b.asNumber();
    if (a.type() != b.type()) return false;
    if (!a.isTable()) return a == b;
    // The walk below visits only the keys of a, so a field that b has in addition would go unseen
    // without this size check. With {nType: 1} against {nType: 1, value: 0} the sizes are 1 and 2,
    // and the result is false.
    if (a.tbl()->size() != b.tbl()->size()) return false;
    bool ok = true;
    // The recursion compares nested lists element by element. Once ok is false the && skips
    // further comparisons, although the walk itself goes on to the end.
    a.tbl()->forEach([&](const Value& k, const Value& v) { ok = ok && same(v, b.get(k)); });
    return ok;
}

// One row of the table: the test runs call with its own callback, then expects message to arrive
// with exactly the fields of record. A row with a nonzero tag also has its callback looked up and
// run under that number.
struct SenderCase {
    const char* message;
    int tag;  // 0: the sender keeps no callback
    // The callback is handed in rather than built here, because its place in the argument list
    // differs from sender to sender. Rows with tag 0 leave the parameter unnamed and drop it.
    std::function<void(svSendMsgControl&, Cb)> call;
    Value record;
};

// The rows are sent in this order and compared with the received messages by index, so a new
// sender can go anywhere as long as it has one row per message. Within a row, distinct argument
// values make swapped fields show up: request_rankInfo sends 1 to 5 and expects each under its own
// key. An argument given as {} must leave its field out, as in request_getBagMsg, whose record
// holds nType alone.
std::vector<SenderCase> senderCases() {
    using S = svSendMsgControl;
    return {
        {"request_time", 1, [](S& s, Cb cb) { s.request_time(cb, -30, 7); },
         Value::object({{"nType", -30}, {"nValue", 7}})},
        {"request_getInitMsg", 2, [](S& s, Cb cb) { s.request_getInitMsg(3, 1001, cb); },
         Value::object({{"nType", 3}, {"userID", 1001}})},
        {"request_setName", 3, [](S& s, Cb cb) { s.request_setName(0, "张三", cb, "v"); },
         Value::object({{"nType", 0}, {"name", "张三"}, {"value", "v"}})},
        {"request_taskInfo", 4, [](S& s, Cb cb) { s.request_taskInfo(1, 2, 3, cb); },
         Value::object({{"itype", 1}, {"renwuID", 2}, {"taskid", 3}})},
        {"request_msgString", 5,
         [](S& s, Cb cb) {
             // The callback stands between the two strings here, so "s2" and the list are optional
             // arguments behind it.
             s.request_msgString(2000, "d", 1, 2, "s1", cb, "s2", A({4, 5}));
         },
         Value::object({{"nType", 2000},
                        {"dec", "d"},
                        {"value1", 1},
                        {"value2", 2},
                        {"sting1", "s1"},
                        {"sting2", "s2"},
                        {"valueList", A({4, 5})}})},
        {"request_videoAD", 6, [](S& s, Cb cb) { s.request_videoAD(1, 6, 3, cb, 99); },
         Value::object({{"nType", 1}, {"status", 6}, {"resultType", 3}, {"value", 99}})},
        {"request_cmdMsg", 7, [](S& s, Cb cb) { s.request_cmdMsg("mailCmd", 1, 301, A({3, 5}), cb, A({"x"})); },
         Value::object(
             {{"cmd", "mailCmd"}, {"value1", 1}, {"value2", 301}, {"value3", A({3, 5})}, {"sting1", A({"x"})}})},
        {"request_mail", 8, [](S& s, Cb cb) { s.request_mail(2, 55, cb); },
         Value::object({{"nType", 2}, {"mailID", 55}})},
        {"request_getHeroMsg", 10, [](S& s, Cb cb) { s.request_getHeroMsg(1, 90000002, 3, cb); },
         Value::object({{"nType", 1}, {"id", 90000002}, {"value", 3}})},
        {"request_getEquMsg", 11,
         [](S& s, Cb cb) {
             // Zeros are real values: id and value must arrive as 0. Leaving them out would make
             // the record two fields smaller, and same() would refuse it.
             s.request_getEquMsg(8, 0, 0, A({11, 12}), cb);
         },
         Value::object({{"nType", 8}, {"id", 0}, {"value", 0}, {"tbClientMsg", A({11, 12})}})},
        {"request_getBagMsg", 12, [](S& s, Cb cb) { s.request_getBagMsg(0, {}, {}, cb); },
         Value::object({{"nType", 0}})},
        {"request_geTujianMsg", 1000, [](S& s, Cb cb) { s.request_geTujianMsg(0, 1, 2, cb); },
         Value::object({{"nType", 0}, {"id", 1}, {"value", 2}})},
        {"request_geBatMsg", 0, [](S& s, Cb) { s.request_geBatMsg(1, 2, 3, "abc"); },
         Value::object({{"nType", 1}, {"id", 2}, {"value", 3}, {"valueStr", "abc"}})},
        {"request_geDaliyMsg", 0, [](S& s, Cb) { s.request_geDaliyMsg(1, 2, 3); },
         Value::object({{"nType", 1}, {"id", 2}, {"value", 3}})},
        {"request_batAISet", 0, [](S& s, Cb) { s.request_batAISet(2, 3); },
         Value::object({{"id", 2}, {"value", 3}})},
        {"request_getChengjiuMsg", 0, [](S& s, Cb) { s.request_getChengjiuMsg(2, 7); },
         Value::object({{"nType", 2}, {"id", 7}})},
        {"request_getShopMsg", 1001, [](S& s, Cb cb) { s.request_getShopMsg(1, 301, {}, cb); },
         Value::object({{"nType", 1}, {"id", 301}})},
        {"request_getqianDaoMsg", 0, [](S& s, Cb) { s.request_getqianDaoMsg(1, 3); },
         Value::object({{"nType", 1}, {"id", 3}})},
        {"request_getBaozangMsg", 0, [](S& s, Cb) { s.request_getBaozangMsg(100, 1, 2); },
         Value::object({{"nType", 100}, {"id", 1}, {"value", 2}})},
        {"request_rankInfo", 13, [](S& s, Cb cb) { s.request_rankInfo(1, 2, 3, 4, 5, cb); },
         Value::object({{"nType", 1}, {"id", 2}, {"value1", 3}, {"value2", 4}, {"value3", 5}})},
        {"request_geFubenMsg", 14,
         [](S& s, Cb cb) {
             // The two lists differ in length and content, so exchanging tbValue1 and tbValue2
             // would fail the comparison.
             s.request_geFubenMsg(3001, 2, 1, cb, A({1, 2, 3}), A({-5}));
         },
         Value::object({{"nType", 3001},
                        {"id", 2},
                        {"value", 1},
                        {"tbValue1", A({1, 2, 3})},
                        {"tbValue2", A({-5})}})},
        {"request_headShop", 15, [](S& s, Cb cb) { s.request_headShop(2, 1001, 0, cb); },
         Value::object({{"nType", 2}, {"id", 1001}, {"value", 0}})},
        {"request_geLiandanMsg", 16,
         [](S& s, Cb cb) {
             // The list follows the callback in the call, while 77 before it has to end up under
             // euqId.
             s.request_geLiandanMsg(101, 5, 1, 77, cb, A({8, 9}));
         },
         Value::object(
             {{"nType", 101}, {"id", 5}, {"value", 1}, {"euqId", 77}, {"tbMsg", A({8, 9})}})},
        {"request_tanxianMsg", 17,
         [](S& s, Cb cb) { s.request_tanxianMsg(1, 2, A({90000001}), cb); },
         Value::object({{"nType", 1}, {"id", 2}, {"tbMsg", A({90000001})}})},
        {"request_getTianfuMsg", 18, [](S& s, Cb cb) { s.request_getTianfuMsg(1, 11, 1, cb); },
         Value::object({{"nType", 1}, {"id", 11}, {"value", 1}})},
        {"request_fubenPk", 19, [](S& s, Cb cb) { s.request_fubenPk(5, 123456789, 1, cb); },
         Value::object({{"nType", 5}, {"id", 123456789}, {"value", 1}})},
        {"request_daoyuMsg", 20, [](S& s, Cb cb) { s.request_daoyuMsg(5, 3, 0, cb, 1); },
         Value::object({{"nType", 5}, {"id", 3}, {"value", 0}, {"value1", 1}})},
        {"request_petMsg", 21,
         [](S& s, Cb cb) {
             // Here the list is the third argument and the number 4 the fourth. The order of
             // fields in the expected record plays no part, since same() looks them up by key.
             s.request_petMsg(15, 0, A({1, 2}), 4, cb);
         },
         Value::object({{"nType", 15}, {"id", 0}, {"tbClientMsg", A({1, 2})}, {"value", 4}})},
        {"request_smInfo", 22, [](S& s, Cb cb) { s.request_smInfo(1, 2, A({3}), 4, cb); },
         Value::object({{"nType", 1}, {"id", 2}, {"tbClientMsg", A({3})}, {"value", 4}})},
        {"request_shilianInfo", 23, [](S& s, Cb cb) { s.request_shilianInfo(2, 1, {}, 0, cb); },
         Value::object({{"nType", 2}, {"id", 1}, {"value", 0}})},
        {"request_farmInfo", 26,
         [](S& s, Cb cb) {
             // Both lists go out under separate keys, and the callback is expected under 26, next
             // to the 24 of request_newGuide in the following row.
             s.request_farmInfo(1, 2, A({3}), A({4, 5}), 6, cb);
         },
         Value::object({{"nType", 1},
                        {"id", 2},
                        {"tbClientMsg", A({3})},
                        {"tbClientMsg2", A({4, 5})},
                        {"value", 6}})},
        {"request_newGuide", 24, [](S& s, Cb cb) { s.request_newGuide(12, 2, 1, cb); },
         Value::object({{"id", 12}, {"nType", 2}, {"value", 1}})},
        {"request_shenqiInfo", 0, [](S& s, Cb) { s.request_shenqiInfo(0, 12); },
         Value::object({{"nType", 0}, {"id", 12}})},
        {"request_jjcInfo", 0,
         [](S& s, Cb) {
             // With tag 0 only the record is checked for this row; the callback is never passed
             // on.
             s.request_jjcInfo(4, 1, 2, A({90000001, 90000002}));
         },
         Value::object(
             {{"nType", 4}, {"id", 1}, {"value", 2}, {"tbClientMsg", A({90000001, 90000002})}})},
        {"request_fangzhiInfo", 0,
         [](S& s, Cb) {
             // The list travels as tbBatHeroID here, not as the tbClientMsg that request_jjcInfo
             // uses.
             s.request_fangzhiInfo(1, 2, 3, A({7, 8, 9}));
         },
         Value::object({{"nType", 1}, {"id", 2}, {"value", 3}, {"tbBatHeroID", A({7, 8, 9})}})},
        {"request_getResMsg", 9, [](S& s, Cb cb) { s.request_getResMsg(0, 11000001, cb); },
         Value::object({{"nType", 0}, {"id", 11000001}})},
        {"request_heroDecMsg", 0, [](S& s, Cb) { s.request_heroDecMsg(5, 90000001, A({5, 2, 0})); },
         Value::object({{"nType", 5}, {"id", 90000001}, {"tbValue", A({5, 2, 0})}})},
        {"request_getGoodsMsg", 0, [](S& s, Cb) { s.request_getGoodsMsg(12, 4001); },
         Value::object({{"nType", 12}, {"id", 4001}})},
        {"request_getZhufuMsg", 0, [](S& s, Cb) { s.request_getZhufuMsg(2, 1); },
         Value::object({{"id", 2}, {"nType", 1}})},
    };
}

// Gives each test a fresh sender object on top of the loopback connection. The base set-up runs
// first and the base tear-down last, so the sender is created and the writer is removed while the
// base environment is in place.
class Senders : public LoopbackGame {
  protected:
    void SetUp() override {
        LoopbackGame::SetUp();
        g_svSendMsgControl = std::make_unique<svSendMsgControl>();
    }
    void TearDown() override {
        // The writer is static and outlives a test, while the one installed below captures a local
        // table by reference. Leaving it set would let a later request write through a dangling
        // reference.
        svSendMsgControl::setGuideRecordWriter(nullptr);
        LoopbackGame::TearDown();
    }
};

}  // namespace

// Each row is sent, its callback is run by hand through the tag, and the queue is drained before
// the next row. The records are compared only after the last one has arrived.
TEST_F(Senders, EveryRecordReachesTheServerWithItsFieldsAndEveryCallbackWaitsUnderItsTag) {
    auto cases = senderCases();
    for (const auto& c : cases) {
        int ran = 0;
        // The callback holds a reference to ran, which ends with this pass of the loop, so for a
        // tagged row it has to be used up below before the next row starts.
        c.call(*g_svSendMsgControl, [&ran](const std::vector<Value>&) { ++ran; });
        if (c.tag) {
            ASSERT_TRUE(getResponseTagFunc(c.tag)) << c.message;
            // This plays the part of an answer: the callback must run once, and the tag must be
            // empty afterwards.
            openResponseTagFunc(c.tag);
            EXPECT_EQ(ran, 1) << c.message;
            EXPECT_FALSE(getResponseTagFunc(c.tag)) << c.message;
        }
        // Let each frame out before the next, so that no repeat rule drops one.
        ASSERT_TRUE(pump([&] { return WebSocket->bConnectSucc && WebSocket->tbDelayMsg.empty(); }))
            << c.message;
    }
    // An empty queue on the sending side does not mean that the endpoint has read the frame, hence
    // this second wait. It also guarantees that got[i] exists for each row in the loop below.
    ASSERT_TRUE(pump([&] { return receivedCount() == cases.size(); }));
    auto got = endpoint->received();
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(got[i].name, cases[i].message);
        EXPECT_TRUE(got[i].error.empty()) << cases[i].message << ": " << got[i].error;
        EXPECT_TRUE(same(got[i].record, cases[i].record))
            << cases[i].message << ": " << got[i].record.dump() << " vs " << cases[i].record.dump();
    }
}

// Covers what a request does to a callback that is already waiting: a new store takes its place,
// and a request without one clears the slot, so that an old callback cannot run on the answer to a
// newer request.
TEST_F(Senders, AStoreReplacesTheTagAndAMissingCallbackEmptiesIt) {
    auto& s = *g_svSendMsgControl;
    int first = 0;
    // This callback goes under tag 10 and is dropped by the next call, which passes none. The
    // count of 0 at the end shows that it was discarded, not run.
    s.request_getHeroMsg(0, {}, {}, [&](const std::vector<Value>&) { ++first; });
    s.request_getHeroMsg(1);
    EXPECT_FALSE(getResponseTagFunc(10));

    // The callback comes first: no callback and type 100 empty tag 1 and send nType alone.
    setResponseTagFunc(1, [](const std::vector<Value>&) {});
    s.request_time({}, 100);
    EXPECT_FALSE(getResponseTagFunc(1));

    // Tag 25 has no callback to store: the artifact request empties it.
    setResponseTagFunc(25, [](const std::vector<Value>&) {});
    s.request_shenqiInfo(0);
    EXPECT_FALSE(getResponseTagFunc(25));

    // The farm keeps its own tag: the tutorial's callback under 24 survives a farm request.
    int guide = 0;
    // The third argument is left empty, so the callback is the fourth and no value is given.
    s.request_newGuide(3, 2, {}, [&](const std::vector<Value>&) { ++guide; });
    s.request_farmInfo(0);
    ASSERT_TRUE(getResponseTagFunc(24));
    openResponseTagFunc(24);
    EXPECT_EQ(guide, 1);

    s.request_getInitMsg();
    ASSERT_TRUE(pump([&] { return receivedCount() >= 6; }));
    auto time = endpoint->received("request_time");
    ASSERT_EQ(time.size(), 1u);
    EXPECT_TRUE(same(time[0].record, Value::object({{"nType", 100}})));
    auto init = endpoint->received("request_getInitMsg");
    ASSERT_EQ(init.size(), 1u);
    // A call without arguments still sends a message, whose record is an empty table.
    EXPECT_EQ(init[0].record.tbl()->size(), 0u);
    EXPECT_EQ(first, 0);
}

// Covers a callback that sends a request using the same tag it was stored under, which is how
// chained requests work.
TEST_F(Senders, ATagRunsOnceWithItsValuesAndKeepsWhatItsCallbackStored) {
    std::vector<Value> seen;
    int inner = 0;
    // While it runs, this callback stores another one under tag 7 through request_cmdMsg. The slot
    // therefore has to be emptied before the callback is run; clearing it afterwards would wipe
    // out the inner callback.
    setResponseTagFunc(7, [&](const std::vector<Value>& v) {
        seen = v;
        g_svSendMsgControl->request_cmdMsg("getName", {}, {}, {},
                                           [&](const std::vector<Value>&) { ++inner; });
    });
    openResponseTagFunc(7, {Value("名字")});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].asString(), "名字");
    // The chained request's callback waits for its own answer.
    ASSERT_TRUE(getResponseTagFunc(7));
    // This run reaches the inner callback and passes no values. Had the outer one run again, it
    // would have overwritten seen with an empty list, and the size checked below would be 0
    // instead of 1.
    openResponseTagFunc(7);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(seen.size(), 1u);
    openResponseTagFunc(7);  // run once: nothing is left
    EXPECT_EQ(inner, 1);
}

// A request of type 1 passes the step to the guide record writer before it is queued, while type 2
// only goes to the server.
TEST_F(Senders, TutorialTypeOneRecordsTheStepLocallyBeforeItLeaves) {
    Value local = Value::table();
    svSendMsgControl::setGuideRecordWriter([&](const Value& id, const Value& record) {
        // The request is not on its way yet when the step is recorded.
        EXPECT_TRUE(WebSocket->tbDelayMsg.empty());
        local.set(id, record);
    });
    // The step starts with status 1 so that the next call can be seen to replace the whole record.
    // Merging would leave the status behind, giving two fields instead of one.
    local.set(5, Value::object({{"id", 5}, {"status", 1}}));
    g_svSendMsgControl->request_newGuide(5, 1);
    EXPECT_TRUE(same(local.get(5), Value::object({{"id", 5}})));  // no status until one is set
    EXPECT_EQ(WebSocket->tbDelayMsg.size(), 1u);  // queued while the connection opens
    // Type 2 does not call the writer, even with a value of 1, so step 6 stays unknown locally.
    // Both requests still reach the endpoint.
    g_svSendMsgControl->request_newGuide(6, 2, 1);
    EXPECT_TRUE(local.get(6).isNil());
    ASSERT_TRUE(pump([&] { return receivedCount() == 2; }));
}
