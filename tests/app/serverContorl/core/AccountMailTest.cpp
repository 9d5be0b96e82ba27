// Initial data, names, tutorial status, single values, GM answers, mail, avatars and voucher
// offers.
#include "CoreEnv.h"
#include "app/gData/tbMsg/countMsg.h"
#include "app/gData/tbMsg/headMsg.h"
#include "app/gData/tbMsg/mailMsg.h"
#include "app/gData/tbMsg/newGuideMsg.h"

namespace {
// Builds a table keyed by each record's own id, so the records need one. If two share an id, the
// later one replaces the earlier.
Value byId(std::initializer_list<Value> records) {
    Value t = Value::table();
    for (const auto& r : records) t.set(r.get("id"), r);
    return t;
}
Value rec(std::initializer_list<std::pair<Value, Value>> fields) { return Value::object(fields); }
}  // namespace

// Tests here hand answers to the response handlers with deliver and then look at the stores, tips,
// sounds and recorded calls. The fixture adds counters that tell whether an answer ran the
// callback waiting under its tag.
class AccountMailTest : public CoreEnv {
  protected:
    // Stores a callback under the tag and counts its runs.
    int* watchTag(int tag) {
        // The counter is shared between the callback and the fixture. Running a tag drops its
        // callback, and the raw pointer returned here would dangle if the callback were the sole
        // owner.
        auto runs = std::make_shared<int>(0);
        watched.push_back(runs);
        // Storing replaces whatever waits under the tag. A callback runs once, so a test calls
        // watchTag again before each further answer it wants to observe.
        setResponseTagFunc(tag, [runs](const std::vector<Value>&) { ++*runs; });
        return runs.get();
    }
    // Keeps the counters alive until the fixture is destroyed.
    std::vector<std::shared_ptr<int>> watched;
};

// Status 1 fills the stores and runs the tag. Statuses 11, 4 and 10 take other paths and leave the
// callback waiting.
TEST_F(AccountMailTest, InitialDataFillsTheAccountStore) {
    int* tag2 = watchTag(svTag::getInitMsg);
    deliver("response_getInitMsg",
            rec({{"status", 1},
                 {"nTime", 1766836800},
                 {"tbResValue",
                  byId({rec({{"id", g_resCfgId.coin}, {"number", 1000}, {"addNumber", 1000}})})},
                 {"thOtherMsg", byId({rec({{"id", otherDBMsgID.maxMap}, {"value", 2}})})},
                 {"tbInteger", byId({rec({{"id", tbIntegerKEy.tbBatHero},
                                          {"value", Value::array({90000002, 0, -1})}})})},
                 {"thOtherStrMsg", byId({rec({{"id", 1}, {"value", "文本"}})})}}));
    EXPECT_EQ(g_getCursvTime(), 1766836800);
    EXPECT_EQ(g_baseMsg->getResOfID(g_resCfgId.coin), Value(1000));
    // The record carries an addNumber of 1000, yet initial data is not a gain: no tip appears and
    // the coin counter below stays at "0".
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(g_countMsg->getTbCount(TBCountKEY.CoinNum), "0");
    EXPECT_EQ(g_baseMsg->getOther(otherDBMsgID.maxMap), Value(2));
    // Lists are counted from 1, so get(1) is the first element, 90000002.
    EXPECT_EQ(g_baseMsg->getTbInteger(tbIntegerKEy.tbBatHero).get(1), Value(90000002));
    EXPECT_EQ(g_baseMsg->getOtherStr(1), Value("文本"));
    EXPECT_EQ(*tag2, 1);

    // Without other values the stored ones stay.
    deliver("response_getInitMsg", rec({{"status", 1}}));
    EXPECT_EQ(g_baseMsg->getOther(otherDBMsgID.maxMap), Value(2));

    // The first counter was used up by the first answer, so a new callback is needed to show that
    // the next three answers do not run the tag.
    int* again = watchTag(svTag::getInitMsg);
    deliver("response_getInitMsg", rec({{"status", 11}}));
    EXPECT_EQ(NOTGIDCard, 1);
    deliver("response_getInitMsg", rec({{"status", 4}}));
    // Recording starts only after the status 4 answer, so the single call counted below belongs to
    // status 10.
    recordMethod(ports::g_playerMsg.saveGetUserIDMsg1, "g_playerMsg.saveGetUserIDMsg1");
    deliver("response_getInitMsg", rec({{"status", 10}, {"userID", 5}}));
    EXPECT_EQ(callCount("g_playerMsg.saveGetUserIDMsg1"), 1);
    // Still waiting after the answers with status 11, 4 and 10.
    EXPECT_EQ(*again, 0);
}

TEST_F(AccountMailTest, RenameAndTutorialStatus) {
    recordMethod(ports::b_setSence.setTextName, "b_setSence.setTextName");
    int* tag3 = watchTag(svTag::setName);
    // Without a status the name is not stored, but the tag runs all the same, so the caller is not
    // left waiting.
    deliver("response_setName", rec({{"nType", 1}, {"name", "无效"}}));
    EXPECT_TRUE(g_GameDataMgr.nickname.isNil());
    EXPECT_EQ(*tag3, 1);
    deliver("response_setName", rec({{"status", 1}, {"nType", 0}, {"name", "张三"}}));
    EXPECT_EQ(g_GameDataMgr.nickname, Value("张三"));
    EXPECT_EQ(tips, (std::vector<RecordedTip>{{"名字修改成功\n张三", 2}}));
    EXPECT_EQ(callCount("b_setSence.setTextName"), 0);  // the settings page is closed

    g_newGuideMsg->setTbGuide(
        byId({rec({{"id", 1}, {"status", 1}}), rec({{"id", 2}, {"status", 0}})}));
    int* tag24 = watchTag(svTag::newGuide);
    // Type 1 merges: step 3 is added, while steps 1 and 2 keep the statuses 1 and 0 they had
    // before.
    deliver("response_newGuide", rec({{"status", 1},
                                      {"nType", 1},
                                      {"newGuideInfo", byId({rec({{"id", 3}, {"status", 1}})})}}));
    EXPECT_EQ(g_newGuideMsg->getTbGuide(1), Value(1));
    EXPECT_EQ(g_newGuideMsg->getTbGuide(2), Value(0));
    EXPECT_EQ(g_newGuideMsg->getTbGuide(3), Value(1));
    // Type 0 replaces the whole table: step 5 is all that is left, and step 1 reads as nil.
    deliver("response_newGuide", rec({{"status", 1},
                                      {"nType", 0},
                                      {"newGuideInfo", byId({rec({{"id", 5}, {"status", 1}})})}}));
    EXPECT_TRUE(g_newGuideMsg->getTbGuide(1).isNil());
    EXPECT_EQ(g_newGuideMsg->getTbGuide(5), Value(1));
    EXPECT_EQ(*tag24, 1);  // the first answer ran and cleared it
    int* next = watchTag(svTag::newGuide);
    // A type 0 answer with an empty table would clear every step if it were applied. Status 0
    // prevents that, so step 5 keeps its 1, and the tag is not run either.
    deliver("response_newGuide",
            rec({{"status", 0}, {"nType", 0}, {"newGuideInfo", Value::table()}}));
    EXPECT_EQ(g_newGuideMsg->getTbGuide(5), Value(1));
    EXPECT_EQ(*next, 0);
}

// Goes through answers whose status or cmd selects what happens, from storing a single value to
// updating a panel or running a callback.
TEST_F(AccountMailTest, SingleValuesAndPanels) {
    // Status 100 has two forms. With otherInfo it stores the value 3 under id 20; the next answer
    // has no otherInfo, and its plain value 20 names the entry to remove.
    deliver("response_msgString",
            rec({{"status", 100}, {"otherInfo", rec({{"id", 20}, {"value", 3}})}}));
    EXPECT_EQ(g_baseMsg->getOther(20), Value(3));
    deliver("response_msgString", rec({{"status", 100}, {"value", 20}}));
    EXPECT_TRUE(g_baseMsg->getOther(20).isNil());
    deliver(
        "response_msgString",
        rec({{"status", 101}, {"tbInteger", rec({{"id", 7}, {"value", Value::array({1, 2})}})}}));
    EXPECT_EQ(g_baseMsg->getTbInteger(7).len(), 2);
    deliver("response_msgString",
            rec({{"status", 103}, {"otherStrInfo", rec({{"id", 1}, {"value", "新"}})}}));
    EXPECT_EQ(g_baseMsg->getOtherStr(1), Value("新"));
    recordMethod(ports::b_vipPanle.setVipLisItem, "b_vipPanle.setVipLisItem");
    // The tip for status 203 does not depend on the panel: it is shown although this test opens no
    // window, whereas the panel method is not called.
    deliver("response_msgString", rec({{"status", 203}, {"value", 3}}));
    EXPECT_EQ(tips, (std::vector<RecordedTip>{{"领取成功", 2}}));
    EXPECT_EQ(callCount("b_vipPanle.setVipLisItem"), 0);

    recordMethod(ports::b_7DatePanle.setGoodsItem, "b_7DatePanle.setGoodsItem");
    std::vector<Value> names;
    // The callback receives the answer's value2 as its first value, here "x". The at() call throws
    // if no value is passed at all.
    setResponseTagFunc(svTag::cmdMsg,
                       [&](const std::vector<Value>& v) { names.push_back(v.at(0)); });
    deliver("response_cmdMsg", rec({{"cmd", "7DayLogin"}, {"value1", 3}, {"value2", "x"}}));
    EXPECT_EQ(names, std::vector<Value>{"x"});
    EXPECT_EQ(callCount("b_7DatePanle.setGoodsItem"), 0);

    recordMethod(ports::g_GMcPanle2.setDltbInfo, "g_GMcPanle2.setDltbInfo");
    recordMethod(ports::g_GMcPanle2.setCztbInfo, "g_GMcPanle2.setCztbInfo");
    // The recorded hasRootLayout answers true, which stands for a panel that is already built, so
    // the list can be refreshed at once.
    recordMethod(ports::g_GMcPanle2.hasRootLayout, "g_GMcPanle2.hasRootLayout", true);
    recordMethod(ports::g_GMcPanle2.initDLList, "g_GMcPanle2.initDLList");
    recordMethod(ports::g_GMcPanle2.touch, "g_GMcPanle2.touch");
    deliver("response_cmdMsg", rec({{"cmd", "newPlayer"}, {"dltbInfo", Value::table()}}));
    // One call each is expected for storing the list, rebuilding it and the touch step.
    // setCztbInfo is recorded but left out of the sum, since the answer carries dltbInfo alone.
    EXPECT_EQ(callCount("g_GMcPanle2.setDltbInfo") + callCount("g_GMcPanle2.initDLList") +
                  callCount("g_GMcPanle2.touch"),
              3);

    int* tag2000 = watchTag(2000);
    recordMethod(ports::g_IapCallBack.getIapFunc, "g_IapCallBack.getIapFunc");
    // Status 1 leaves the callback under tag 2000 waiting. Only the following answer, with status
    // 2000, runs it.
    deliver("response_getApiCallBack", rec({{"status", 1}, {"nType", 3}, {"productID", "301"}}));
    EXPECT_EQ(*tag2000, 0);
    deliver("response_getApiCallBack", rec({{"status", 2000}, {"nType", 3}, {"productID", "301"}}));
    EXPECT_EQ(*tag2000, 1);
    // The latest recorded call received the type and the product id, in that order, with the id
    // still a string.
    EXPECT_EQ(callArgs.back(), (std::vector<Value>{3, "301"}));

    recordMethod(ports::g_taskConTrol.taskReward, "g_taskConTrol.taskReward");
    deliver("response_taskReward", rec({{"status", -1}, {"szerror", "已领取"}}));
    deliver("response_taskReward", rec({{"status", 1}, {"id", 4}}));
    // The error text is still the last tip after both answers, so the successful one adds none. It
    // calls taskReward instead, which the failed one does not.
    EXPECT_EQ(tips.back(), (RecordedTip{"已领取", 2}));
    EXPECT_EQ(callCount("g_taskConTrol.taskReward"), 1);
}

// Runs mail answers from a table, each against an empty mail store and a new window manager.
TEST_F(AccountMailTest, MailAnswers) {
    recordMethod(ports::g_gNodeConTrol.showNewNumberNode, "g_gNodeConTrol.showNewNumberNode");
    recordMethod(ports::b_mail.reloadWnd, "b_mail.reloadWnd");
    // What one answer must leave behind. The three counts are the badge calls, the mail window
    // reloads and the runs of the mail tag; mail15Status is nil where mail 15 is not in the store.
    struct Case {
        const char* what;
        Value answer;
        bool mailOpen;
        std::vector<RecordedTip> tips;
        std::vector<int> sounds;
        int badges, reloads, tagRuns;
        Value mail15Status;
    };
    // Shared by several rows and stored unread, with status 0. A read answer turns the stored
    // status into 1, so the rows depend on this original staying unchanged.
    const Value mail15 = byId({rec({{"id", 15}, {"cfgID", 1}, {"status", 0}})});
    const Case cases[] = {
        {"read mail 15",
         rec({{"status", 2}, {"count", 15}, {"tbMailInfo", mail15}}),
         false,
         {},
         {57},
         0,
         0,
         1,
         1},
        {"read a mail the store lacks",
         rec({{"status", 2}, {"count", 15}}),
         false,
         {},
         {57},
         0,
         0,
         1,
         Value()},
        {"unread count",
         rec({{"status", 1}, {"count", 3}, {"tbMailInfo", mail15}}),
         false,
         {{"有未读邮件", 2}},
         {33},
         1,
         0,
         1,
         0},
        {"no unread, mail open",
         rec({{"status", 1}, {"count", 0}}),
         true,
         {},
         {},
         0,
         1,
         1,
         Value()},
        {"failure",
         rec({{"status", -1}, {"szerror", "邮件不存在"}, {"tbMailInfo", mail15}}),
         false,
         {{"邮件不存在", 2}},
         {},
         0,
         0,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading the module again empties the mail store. Otherwise mail 15 from the first row
        // would still be there for the second, which expects it to be missing.
        ASSERT_EQ(pf::loadModule("app.gData.tbMsg.mailMsg"), pf::LoadResult::Loaded);
        // A new manager has no windows open, so a mail window opened by one row cannot cause a
        // reload in the next.
        g_WndMgr = std::make_unique<WndMgr>();
        if (c.mailOpen) openWindow("b_mail");
        tips.clear();
        sounds.clear();
        calls.clear();
        // The failure row does not run its callback. One left behind like that is simply replaced
        // when the next row stores its own.
        int* tag8 = watchTag(svTag::mail);
        deliver("response_mial", c.answer.deepCopy());  // the store keeps the records it is handed
        EXPECT_EQ(tips, c.tips);
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_EQ(callCount("g_gNodeConTrol.showNewNumberNode"), c.badges);
        if (c.badges) {
            // The badge is called with the name "mail" and the answer's count, 3.
            EXPECT_EQ(callArgs.back(), (std::vector<Value>{"mail", 3}));
        }
        EXPECT_EQ(callCount("b_mail.reloadWnd"), c.reloads);
        EXPECT_EQ(*tag8, c.tagRuns);
        // In the failure row the expected status is 0, not nil: the mail list is stored even when
        // the answer reports an error. For an unknown mail the lookup can still be asked for its
        // status and yields nil.
        EXPECT_EQ(g_mailMsg->getTbMailMsg(15).get("status"), c.mail15Status);
    }
}

// The type of an avatar answer decides the wording of the tip, and the value of each record goes
// into the store by id.
TEST_F(AccountMailTest, AvatarsAndFrames) {
    recordMethod(ports::g_heroMsg.reloadRoleAll, "g_heroMsg.reloadRoleAll");
    int* tag15 = watchTag(svTag::headShop);
    const Value two = byId({rec({{"id", 1001}, {"value", 1}}), rec({{"id", 1002}, {"value", 2}})});
    // Two frames in one answer give two tips but a single sound.
    deliver("response_headShop", rec({{"status", 1}, {"nType", 2}, {"headInfo", two}}));
    EXPECT_EQ(tips, (std::vector<RecordedTip>{{"获得青铜框", 2}, {"获得白银框", 2}}));
    EXPECT_EQ(sounds, std::vector<int>{33});
    EXPECT_EQ(g_headMsg->getheadMsg(1002), Value(2));
    EXPECT_EQ(*tag15, 1);

    tips.clear();
    deliver("response_headShop", rec({{"status", 1},
                                      {"nType", 4},
                                      {"headInfo", byId({rec({{"id", 1001}, {"value", 3}})})}}));
    deliver("response_headShop", rec({{"status", 1},
                                      {"nType", 5},
                                      {"headInfo", byId({rec({{"id", 1002}, {"value", 0}})})}}));
    // Type 4 words the tip as fragments of the frame and type 5 as an expired one, so the same
    // list format leads to different messages.
    EXPECT_EQ(tips,
              (std::vector<RecordedTip>{{"获得青铜框碎片", 2}, {"你的头像【白银框】已过期", 2}}));
    deliver("response_headShop", rec({{"status", 1}, {"nType", 3}}));
    EXPECT_EQ(tips.back(), (RecordedTip{"更换完成", 2}));
    EXPECT_EQ(sounds.back(), 57);
    // One call in total over the four answers delivered so far, so the roles are not reloaded for
    // each of them.
    EXPECT_EQ(callCount("g_heroMsg.reloadRoleAll"), 1);

    // The failed answer has type 1, the type that empties the store when no list comes with it.
    // Avatar 1001 keeping its 3 shows that the status is respected before that happens.
    int* failed = watchTag(svTag::headShop);
    deliver("response_headShop", rec({{"status", 0}, {"nType", 1}}));
    EXPECT_EQ(g_headMsg->getheadMsg(1001), Value(3));  // a failure changes nothing
    EXPECT_EQ(*failed, 1);                             // but runs the tag
    deliver("response_headShop", rec({{"status", 1}, {"nType", 1}}));
    EXPECT_EQ(g_headMsg->getheadMsg(1001), Value(0));  // a load without list empties
}
