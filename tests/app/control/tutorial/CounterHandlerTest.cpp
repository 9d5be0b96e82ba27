// Task and achievement counters, and the daily, achievement, shop, sign-in and treasure
// answers.
#include "app/control/tutorial/TutorialEnv.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baozangInfoMsg.h"
#include "app/gData/tbMsg/congzhuInfoMsg.h"
#include "app/gData/tbMsg/dalitInfoMsg.h"
#include "app/gData/tbMsg/qianDaoInfoMsg.h"
#include "app/gData/tbMsg/shopMsg.h"

namespace {

using Counters = TutorialEnv;

Value rec(std::initializer_list<std::pair<Value, Value>> f) { return Value::object(f); }
// A map field as the decoder gives it: records by their key.
Value byKey(std::initializer_list<Value> records, const char* key = "id") {
    // Records are filed under the value of their key field, so of two with the same key the later
    // one stays. Task records pass "taskid" as the key name.
    Value m = Value::table();
    for (const Value& r : records) m.set(r.get(key), r);
    return m;
}
// The field name occurs on two levels: the message's taskStatisticsInfo holds a record whose own
// taskStatisticsInfo is the map. This builds the inner record, and the caller adds the outer
// field.
Value counters(std::initializer_list<Value> records) {
    return rec({{"taskStatisticsInfo", byKey(records)}});
}
// The key is the full one, with id and level already combined.
Value num(int64_t key, int64_t n) { return rec({{"id", key}, {"num", n}}); }

// Daily counters kept per level use id * 100 + level, so 504 at level 3 is 50403, while a low id
// such as 37 is the key itself. Achievements use id * 1000000 + level, so 22 at level 4 is
// 22000004.
TEST_F(Counters, KeysOfDailyPerLevelAndAchievementCounters) {
    deliver("response_taskInfo",
            rec({{"itype", 0},
                 {"taskStatisticsInfo", counters({num(50403, 2), num(50400, 1), num(37, 5),
                                                  num(22000004, 9), num(22000001, 3)})}}));
    auto& t = *g_taskConTrol;
    EXPECT_EQ(t.getTaskFinishNum(504, 3), Value(2));
    // A missing level counts as 0 here, which gives key 50400.
    EXPECT_EQ(t.getTaskFinishNum(504), Value(1));
    EXPECT_EQ(t.getTaskFinishNum(37, 1), Value(5));  // below Daily_mathlev: the level is ignored
    EXPECT_EQ(t.getAchivementFinishNum(22, 4), 9);
    // For achievements a missing level counts as 1, which gives key 22000001.
    EXPECT_EQ(t.getAchivementFinishNum(22), 3);
    EXPECT_TRUE(t.getTaskFinishNum(38).isNil());  // absent
    EXPECT_TRUE(t.getTaskFinishNum(Value()).isNil());  // no id
    // An absent achievement reads 0, where an absent task counter reads nil.
    EXPECT_EQ(t.getAchivementFinishNum(1101), 0);
    // Takes the key as it stands and gives 0 for an absent one, so the result does not tell
    // missing from zero.
    EXPECT_EQ(t.getTaskStatisticsInfo(37), Value(5));
    EXPECT_EQ(t.getTaskStatisticsInfo(99), Value(0));
    EXPECT_EQ(taskConTrol::GetAchivementId(22, 4), 22000004);
    // A third argument takes the place of the level: 7 instead of 4.
    EXPECT_EQ(taskConTrol::GetAchivementId(22, 4, 7), 22000007);
    // Offered on the port, as the other stores ask (absent reads 0).
    EXPECT_EQ(ports::g_taskConTrol.getTaskFinishNum(37).value_or(-1), 5);
    EXPECT_EQ(ports::g_taskConTrol.getTaskFinishNum(38).value_or(-1), 0);
    EXPECT_EQ(ports::g_taskConTrol.getAchivementFinishNum(22, 4).value_or(-1), 9);
    // Local writes take the raw key.
    EXPECT_EQ(t.addTaskFinishNum(504, 4), 4);
    // The write went to key 504, which started from nothing. The read by id looks at 50400 and
    // still finds the server's 1.
    EXPECT_EQ(t.getTaskStatisticsInfo(504), Value(4));
    EXPECT_EQ(t.getTaskFinishNum(504), Value(1));
    EXPECT_EQ(t.addAchivementFinishNum(22, 4, 2), 11);
    // With true the result is again the sum, 11 + 2 = 13, but the counter afterwards holds just
    // the 2 passed in.
    EXPECT_EQ(t.addAchivementFinishNum(22, 4, 2, true), 13);
    EXPECT_EQ(t.getAchivementFinishNum(22, 4), 2);
}

TEST_F(Counters, DeltaBeforeTheFullLoadIsDroppedAndAFullLoadReplaces) {
    // itype 100 is a delta and itype 0 a full load. Before the first full load a delta's counters
    // are dropped, but its str is still shown as a tip.
    deliver("response_taskInfo", rec({{"itype", 100}, {"str", "今日已签到"},
                                      {"taskStatisticsInfo", counters({num(1, 1)})}}));
    EXPECT_FALSE(g_taskConTrol->loaded());
    EXPECT_TRUE(g_taskConTrol->getTaskFinishNum(1).isNil());
    EXPECT_EQ(tips, (std::vector<RecordedTip>{{"今日已签到", 2}}));
    deliver("response_taskInfo", rec({{"itype", 0}, {"taskStatisticsInfo", counters({num(2, 1)})}}));
    // A delta adds the keys it names and leaves the others: 3 comes in and 2 stays.
    deliver("response_taskInfo", rec({{"itype", 100}, {"taskStatisticsInfo", counters({num(3, 7)})}}));
    EXPECT_EQ(g_taskConTrol->getTaskFinishNum(3), Value(7));
    EXPECT_EQ(g_taskConTrol->getTaskFinishNum(2), Value(1));
    // This load names key 4 alone, so 2 and 3 must be gone afterwards.
    deliver("response_taskInfo", rec({{"itype", 0}, {"taskStatisticsInfo", counters({num(4, 1)})}}));
    EXPECT_TRUE(g_taskConTrol->getTaskFinishNum(2).isNil());
    EXPECT_TRUE(g_taskConTrol->getTaskFinishNum(3).isNil());
    // A full load without a blob holds empty task maps.
    EXPECT_TRUE(g_taskConTrol->getTaskInfo(1, 5).isNil());
    EXPECT_TRUE(g_taskConTrol->getTaskInfo(4, 5).isNil());
}

TEST_F(Counters, TaskRecordsAndRewards) {
    // A reward answer that comes before any task records is accepted without marking anything: the
    // reward still reads nil.
    deliver("response_taskReward", rec({{"status", 1}, {"itype", 1}, {"taskid", 5}}));
    EXPECT_TRUE(g_taskConTrol->getTaskInfo(1, 5).isTable());  // no blob yet: an empty record
    EXPECT_TRUE(g_taskConTrol->getTaskInfoReward(1, 5).isNil());
    // Daily tasks, itype 1, are read from dailyTaskInfo, keyed by taskid.
    Value blob = rec({{"dailyTaskInfo", byKey({rec({{"taskid", 5}, {"reward", false}})}, "taskid")}});
    deliver("response_taskInfo", rec({{"itype", 0}, {"taskBlob", blob}}));
    EXPECT_EQ(g_taskConTrol->getTaskInfoReward(1, 5), Value(false));
    // A refusal shows szerror as a tip and leaves the flag at false; the next answer, with status
    // 1, sets it.
    deliver("response_taskReward", rec({{"status", -1}, {"szerror", "已领取"}, {"itype", 1}, {"taskid", 5}}));
    EXPECT_EQ(g_taskConTrol->getTaskInfoReward(1, 5), Value(false));
    EXPECT_EQ(tips.back(), (RecordedTip{"已领取", 2}));
    deliver("response_taskReward", rec({{"status", 1}, {"itype", 1}, {"taskid", 5}}));
    // The blob holds no task 9. For itype 3 the answer creates its record, for itype 4 it creates
    // none.
    deliver("response_taskReward", rec({{"status", 1}, {"itype", 3}, {"taskid", 9}}));
    deliver("response_taskReward", rec({{"status", 1}, {"itype", 4}, {"taskid", 9}}));
    EXPECT_EQ(g_taskConTrol->getTaskInfoReward(1, 5), Value(true));
    EXPECT_EQ(g_taskConTrol->getTaskInfoReward(3, 9), Value(true));
    EXPECT_TRUE(g_taskConTrol->getTaskInfo(4, 9).isNil());
}

TEST_F(Counters, LabelsAndCallbacksFollowDeltasWhileTheirWindowExists) {
    deliver("response_taskInfo", rec({{"itype", 0}}));
    quietHub();
    openWindow("MainScene");
    auto label = hub("btnA");
    auto other = hub("btnB");
    int mainRuns = 0, mapRuns = 0;
    // Label bindings are kept per counter, window and slot number, so the next call takes btnB's
    // place in MainScene. btnB's other binding belongs to B_WorldMap, which is not open here.
    g_taskConTrol->setItemCallback(27, "MainScene", 1, other);
    g_taskConTrol->setItemCallback(27, "MainScene", 1, label);  // replaces
    g_taskConTrol->setItemCallback(27, "B_WorldMap", 1, other);
    // Callbacks are registered by achievement and level; 22 and 4 match key 22000004 in the delta
    // below.
    g_taskConTrol->setCallBackFunc(22, 4, "MainScene", [&] { ++mainRuns; });
    g_taskConTrol->setCallBackFunc(22, 4, "B_WorldMap", [&] { ++mapRuns; });
    // A marker text: a write through the replaced binding or the one of the closed window would
    // overwrite it.
    other->setText("old");
    deliver("response_taskInfo",
            rec({{"itype", 100}, {"taskStatisticsInfo", counters({num(27, 3), num(22000004, 1)})}}));
    EXPECT_EQ(label->text(), "3");
    EXPECT_EQ(other->text(), "old");
    EXPECT_EQ(mainRuns, 1);
    EXPECT_EQ(mapRuns, 0);
}

// One table of operation codes per answer: what each code leaves in the stores.
TEST_F(Counters, DailyAnswerCodes) {
    // Recorded so that callCount can tell which codes raise a badge.
    recordMethod(ports::g_gNodeConTrol.setMaoPaoMsg, "g_gNodeConTrol.setMaoPaoMsg");
    auto daily = [](std::initializer_list<Value> r) { return byKey(r); };
    deliver("response_geDaliyMsg", rec({{"nType", 0}, {"daliyInfo", daily({rec({{"id", 1}, {"count", 0}, {"maxCount", 3}})})}}));
    deliver("response_geDaliyMsg", rec({{"nType", 0}}));  // no list: kept
    EXPECT_EQ(g_dalitInfoMsg->getdalitInfoTbMsg(1).get("maxCount"), Value(3));
    // Code 2 reports progress, and the badge is raised once count reaches maxCount: 2 of 3 raises
    // none, 3 of 3 raises one.
    deliver("response_geDaliyMsg", rec({{"nType", 2}, {"daliyInfo", daily({rec({{"id", 1}, {"count", 2}, {"maxCount", 3}})})}}));
    EXPECT_EQ(callCount("g_gNodeConTrol.setMaoPaoMsg"), 0);
    deliver("response_geDaliyMsg", rec({{"nType", 2}, {"daliyInfo", daily({rec({{"id", 1}, {"count", 3}, {"maxCount", 3}})})}}));
    ASSERT_EQ(callCount("g_gNodeConTrol.setMaoPaoMsg"), 1);
    EXPECT_EQ(callArgs.back(), (std::vector<Value>{Value("Daliy"), Value(1)}));
    deliver("response_geDaliyMsg", rec({{"nType", 1}, {"daliyInfo", daily({rec({{"id", 2}, {"count", 5}, {"maxCount", 5}})})}}));
    EXPECT_EQ(callCount("g_gNodeConTrol.setMaoPaoMsg"), 1);  // only progress raises it
    // Code 10 stores its record beside the others and shows a tip. Code 7 stores nothing, so id 4
    // stays absent.
    deliver("response_geDaliyMsg", rec({{"nType", 10}, {"daliyInfo", daily({rec({{"id", 3}})})}}));
    EXPECT_EQ(tips.back(), (RecordedTip{"任务更换完成", 2}));
    deliver("response_geDaliyMsg", rec({{"nType", 7}, {"daliyInfo", daily({rec({{"id", 4}})})}}));
    EXPECT_TRUE(g_dalitInfoMsg->getdalitInfoTbMsg(2).isTable());
    EXPECT_TRUE(g_dalitInfoMsg->getdalitInfoTbMsg(3).isTable());
    EXPECT_TRUE(g_dalitInfoMsg->getdalitInfoTbMsg(4).isNil());

    recordMethod(ports::g_playerMsg.saveGetUserIDMsg6, "g_playerMsg.saveGetUserIDMsg6");
    // For achievements code 0 loads and code 2 updates, but code 1 changes nothing, so count ends
    // at 2 and not 9. The daily answer's code 1 does store its record.
    deliver("response_getChengjiuMsg", rec({{"nType", 0}, {"chengjiuInfo", daily({rec({{"id", 1}, {"count", 1}})})}}));
    deliver("response_getChengjiuMsg", rec({{"nType", 2}, {"chengjiuInfo", daily({rec({{"id", 1}, {"count", 2}})})}}));
    deliver("response_getChengjiuMsg", rec({{"nType", 1}, {"chengjiuInfo", daily({rec({{"id", 1}, {"count", 9}})})}}));
    EXPECT_EQ(g_dalitInfoMsg->getchengjiuTbMsg(1).get("count"), Value(2));
    // Code 1000 brings no list; it leads to one call of saveGetUserIDMsg6.
    deliver("response_getChengjiuMsg", rec({{"nType", 1000}}));
    EXPECT_EQ(callCount("g_playerMsg.saveGetUserIDMsg6"), 1);
}

TEST_F(Counters, ShopSignInAndTreasureAnswerCodes) {
    int shopTag = 0;
    // The function for tag 1001 is set anew before each shop answer, and shopTag grows by one per
    // answer whatever its code.
    setResponseTagFunc(1001, [&](const std::vector<Value>&) { ++shopTag; });
    // Code 1 stores its entry and plays sound 32; codes 2 and 100 below add no sound.
    deliver("response_getShopMsg", rec({{"nType", 1}, {"shopInfo", byKey({rec({{"id", 3}, {"buyNums", 1}})})}}));
    EXPECT_EQ(g_ShopMsg->getShopTbMsg(3).get("buyNums"), Value(1));
    EXPECT_EQ(sounds, std::vector<int>{32});
    EXPECT_EQ(shopTag, 1);
    setResponseTagFunc(1001, [&](const std::vector<Value>&) { ++shopTag; });
    // Code 2 replaces the whole list, so entry 3, which it does not name, is gone.
    deliver("response_getShopMsg", rec({{"nType", 2}, {"shopInfo", byKey({rec({{"id", 4}})})}}));
    EXPECT_TRUE(g_ShopMsg->getShopTbMsg(3).isNil());
    setResponseTagFunc(1001, [&](const std::vector<Value>&) { ++shopTag; });
    deliver("response_getShopMsg", rec({{"nType", 100}}));  // changes nothing, still runs the tag
    EXPECT_TRUE(g_ShopMsg->getShopTbMsg(4).isTable());
    EXPECT_EQ(shopTag, 3);
    EXPECT_EQ(sounds, std::vector<int>{32});

    recordMethod(ports::g_gNodeConTrol.setMaoPaoMsg, "g_gNodeConTrol.setMaoPaoMsg");
    // Key 6000001 is achievement 6 at level 1. Its count of 2 makes day 2 the one to be signed, so
    // it is loaded before the sign-in answer arrives.
    deliver("response_taskInfo", rec({{"itype", 0}, {"taskStatisticsInfo", counters({num(6000001, 2)})}}));
    deliver("response_getqianDaoMsg", rec({{"nType", 0}, {"qdaoInfo", byKey({rec({{"id", 1}, {"status", 1}})})}}));
    EXPECT_EQ(callCount("g_gNodeConTrol.setMaoPaoMsg"), 1);  // day 2 not signed yet
    // Day 2 is signed with this answer, so no further badge call follows.
    deliver("response_getqianDaoMsg", rec({{"nType", 1}, {"qdaoInfo", byKey({rec({{"id", 2}, {"status", 1}})})}}));
    EXPECT_EQ(callCount("g_gNodeConTrol.setMaoPaoMsg"), 1);
    EXPECT_EQ(g_qianDaoInfoMsg->getqianDaoInfoTbMsg(2).get("status"), Value(1));

    // Codes 0, 1 and 2 add their records without clearing earlier ones, so ids 1 to 3 are all
    // found at the end. Codes 1 and 2 each show their own tip.
    deliver("response_getBaozangMsg", rec({{"nType", 0}, {"baozInfo", byKey({rec({{"id", 1}})})}}));
    deliver("response_getBaozangMsg", rec({{"nType", 1}, {"baozInfo", byKey({rec({{"id", 2}})})}}));
    EXPECT_EQ(tips.back(), (RecordedTip{"双倍宝藏", 2}));
    deliver("response_getBaozangMsg", rec({{"nType", 2}, {"baozInfo", byKey({rec({{"id", 3}})})}}));
    EXPECT_EQ(tips.back(), (RecordedTip{"探索完毕", 2}));
    for (int id : {1, 2, 3}) EXPECT_TRUE(g_baozangInfoMsg->getBzInfoTbMsg(id).isTable()) << id;
    // From code 100 on the records come in congzhuInfo and go to g_congzhuInfoMsg.
    deliver("response_getBaozangMsg", rec({{"nType", 100}, {"congzhuInfo", byKey({rec({{"id", 1}})})}}));
    // tips keeps its earlier entries, so an unchanged size shows that code 101 raised none; its
    // record 9 is not stored either.
    const size_t tipCount = tips.size();
    deliver("response_getBaozangMsg", rec({{"nType", 101}, {"congzhuInfo", byKey({rec({{"id", 9}})})}}));
    EXPECT_EQ(tips.size(), tipCount);
    EXPECT_TRUE(g_congzhuInfoMsg->getBzInfoTbMsg(9).isNil());
    // Code 102 replaces the list, so id 1 is gone and id 2 remains.
    deliver("response_getBaozangMsg", rec({{"nType", 102}, {"congzhuInfo", byKey({rec({{"id", 2}})})}}));
    EXPECT_TRUE(g_congzhuInfoMsg->getBzInfoTbMsg(1).isNil());
    EXPECT_TRUE(g_congzhuInfoMsg->getBzInfoTbMsg(2).isTable());
    EXPECT_EQ(tips.back(), (RecordedTip{"刷新完毕", 2}));
}

}  // namespace
