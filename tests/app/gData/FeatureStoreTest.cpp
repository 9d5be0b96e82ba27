// Feature stores: device counters through the settings store, mail, tutorial, avatars and
// the sign-in badge.
#include "StoreEnv.h"
#include "app/gData/tbMsg/baozangInfoMsg.h"
#include "app/gData/tbMsg/countMsg.h"
#include "app/gData/tbMsg/headMsg.h"
#include "app/gData/tbMsg/mailMsg.h"
#include "app/gData/tbMsg/newGuideMsg.h"
#include "app/gData/tbMsg/qianDaoInfoMsg.h"
#include "app/serverContorl/svSendMsgControl.h"

// Each test drives the global stores that StoreEnv loads afresh and reads them back through their
// getters, so the fixture adds nothing of its own. The counter test follows a value from memory,
// through a stepped frame, into the settings and back through a module reload. The record test
// compares how the stores treat a missing record, a one-field patch and an empty replacement. The
// badge test puts recorders on two port signals and checks which calls the store makes through
// them.
class FeatureStoreTest : public StoreEnv {};

TEST_F(FeatureStoreTest, CountersAddAsBigNumbersAndOutliveARestart) {
    const std::string key = countMsg::settingsKey(TBCountKEY.CoinNum);
    EXPECT_EQ(key, "tbCountMsg4");
    EXPECT_EQ(g_countMsg->getTbCount(TBCountKEY.CoinNum), "0");
    g_countMsg->addTbCount(TBCountKEY.CoinNum, 5);
    g_countMsg->addTbCount(TBCountKEY.CoinNum, 5);
    EXPECT_EQ(g_countMsg->getTbCount(TBCountKEY.CoinNum), "10");
    EXPECT_FALSE(pf::settings().has(key));  // written at the next frame, once
    pf::director().step(0.016);
    EXPECT_EQ(pf::settings().getString(key), "10");

    // 99999999 + 1 must carry into a ninth digit, and the other counter starts from a twelve-digit
    // string, beyond 32 bits, which must end in 013 after adding 1. No frame is stepped before the
    // reload, so these sums also show that a pending write is not lost.
    g_countMsg->addTbCount(TBCountKEY.ads, 99999999);
    g_countMsg->addTbCount(TBCountKEY.ads, 1);
    g_countMsg->addTbCount(TBCountKEY.euqNum, Value("123456789012"));
    g_countMsg->addTbCount(TBCountKEY.euqNum, 1);
    // A new load of the stores (the next account on this device) reads what was written,
    // also what the last frame changed.
    ASSERT_EQ(pf::loadModule("app.gData.init"), pf::LoadResult::Loaded);
    EXPECT_EQ(g_countMsg->getTbCount(TBCountKEY.CoinNum), "10");
    EXPECT_EQ(g_countMsg->getTbCount(TBCountKEY.ads), "100000000");
    EXPECT_EQ(g_countMsg->getTbCount(TBCountKEY.euqNum), "123456789013");
    pf::settings().setString(countMsg::settingsKey(TBCountKEY.killNum), "0042");
    // The text goes straight into the settings, past the store, yet the getter sees it and drops
    // the leading zeros.
    EXPECT_EQ(g_countMsg->getTbCount(TBCountKEY.killNum), "42");
}

TEST_F(FeatureStoreTest, RecordStoresPatchAndReplace) {
    g_mailMsg->setTbMailMsgOfStatus(15, 1);
    EXPECT_TRUE(g_mailMsg->getTbMailMsg(15).isNil());  // creates nothing
    g_mailMsg->setTbMailMsg(Value::object({{"id", 15}, {"status", 0}, {"cfgID", 3}}));
    g_mailMsg->setTbMailMsgOfStatus(15, 1);
    EXPECT_EQ(g_mailMsg->getTbMailMsg(15).get("status"), Value(1));

    g_newGuideMsg->setTbGuideOfstatus(4, 1);
    // Unlike the mail store, this one makes an entry when a status comes for an id it does not
    // hold.
    EXPECT_EQ(g_newGuideMsg->getTbGuide(4), Value(1));
    // The tutorial sender writes its new status before the request leaves.
    g_svSendMsgControl->request_newGuide(6, 1, 1);
    EXPECT_EQ(g_newGuideMsg->getTbGuide(6), Value(1));

    // An id without a record reads as 0, not nil, and replacing the table with nil brings that
    // default back.
    EXPECT_EQ(g_headMsg->getheadMsg(1001), Value(0));
    g_headMsg->setheadMsg(Value::object({{"id", 1001}, {"value", 3}}));
    EXPECT_EQ(g_headMsg->getheadMsg(1001), Value(3));
    g_headMsg->setAllheadMsg(Value());
    EXPECT_EQ(g_headMsg->getheadMsg(1001), Value(0));

    g_baozangInfoMsg->setBzInfoTbMsg(Value::object({{"id", 2}, {"lev", 1}}));
    g_baozangInfoMsg->setBzInfoTbMsgAll(Value());  // no map keeps the table
    EXPECT_EQ(g_baozangInfoMsg->getBzInfoTbMsg(2).get("lev"), Value(1));
    g_bagMsg->setRuneTbMsg(Value::object({{"id", 81000001}, {"number", 2}}));
    g_bagMsg->setRuneTbMsgAll(Value());  // the gem table empties instead
    EXPECT_EQ(g_bagMsg->getRuneTbMsg(81000001), Value(0));
}

TEST_F(FeatureStoreTest, SignInBadgeWhenTodaysDayIsUnclaimed) {
    // The recorder answers 3, and day 3 below has no status, so the badge is raised.
    recordMethod(ports::g_taskConTrol.getAchivementFinishNum, "g_taskConTrol.getAchivementFinishNum", 3);
    recordMethod(ports::g_gNodeConTrol.setMaoPaoMsg, "g_gNodeConTrol.setMaoPaoMsg");
    g_qianDaoInfoMsg->setqianDaoInfoTbMsgAll(Value::object(
        {{2, Value::object({{"id", 2}, {"status", 1}})}, {3, Value::object({{"id", 3}})}}));
    g_qianDaoInfoMsg->isMaopao();
    EXPECT_EQ(callCount("g_gNodeConTrol.setMaoPaoMsg"), 1);
    // The last recorded call is the badge and the first is the query, so front and back also pin
    // the order.
    EXPECT_EQ(callArgs.back(), (std::vector<Value>{"loginReward", 1}));
    EXPECT_EQ(callArgs.front(), (std::vector<Value>{g_TaskStatisticsType.Achivement_qiandao, 1}));
    g_qianDaoInfoMsg->setqianDaoInfoTbMsg(Value::object({{"id", 3}, {"status", 1}}));
    g_qianDaoInfoMsg->isMaopao();
    // Day 3 now has status 1, so the second check asks for no badge and the count stays 1.
    EXPECT_EQ(callCount("g_gNodeConTrol.setMaoPaoMsg"), 1);
}
