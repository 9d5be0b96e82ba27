// The arena screen against the sample server: its first opening fetches and draws the camps,
// the season row counts down, the attack keeps its daily limits and sparring, attempts are
// bought and a camp is refreshed by video (the server renews it), and the tabs draw the
// tasks, the shop, the ranking, the log and the player's panel.
#include "ArenaEnv.h"

#include "app/common/g_Function.h"
#include "app/views/b_jjc.h"
#include "support/Tap.h"

namespace {

class ArenaScreen : public ArenaEnv {
  protected:
    void SetUp() override {
        ArenaEnv::SetUp();
        if (HasFatalFailure()) return;
        countSentFromHere({"request_jjcInfo", "request_videoAD"});
    }
    // The arena opened the first time: answers 1, 2 and 0 in, the screen drawn.
    std::shared_ptr<b_jjc> openArena() {
        g_WndMgr->openWnd("b_jjc");
        auto w = std::dynamic_pointer_cast<b_jjc>(g_WndMgr->getWnd("b_jjc"));
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(pump([] { return g_jjcMsg->getjjcMsg().get("startTime").isNumber(); }));
        EXPECT_TRUE(waitSent("request_jjcInfo", 4));  // 1, 2, 0 and the log (100)
        settle();
        return w;
    }
    void settle() { pump([] { return false; }, 30); }
    std::shared_ptr<pf::ui::Component> root(const std::shared_ptr<b_jjc>& w) const { return w->rootLayout; }
    std::vector<int64_t> sentTypes() const {
        std::vector<int64_t> out;
        for (const Value& r : sent("request_jjcInfo")) out.push_back(r.get("nType").asInt(-1));
        return out;
    }
    size_t sentOf(int64_t nType) const {
        size_t n = 0;
        for (int64_t t : sentTypes()) n += t == nType;
        return n;
    }
    // The challenge's answer opened the battle screen: leave it at once.
    void leaveFight() {
        ASSERT_TRUE(pump([this] { return pkScreen() != nullptr; }));
        if (auto s = pkScreen(); s->close) s->close();
    }
    bool waitType(int64_t nType, size_t n) {
        return pump([&] { return sentOf(nType) >= n; });
    }
    void confirmDialog() {
        ASSERT_TRUE(confirm);
        auto f = std::move(confirm);
        confirm = nullptr;
        f();
    }
};

TEST_F(ArenaScreen, TheFirstOpeningFetchesThenDrawsBothCampsAndTheTopCounts) {
    auto w = openArena();
    auto r = root(w);
    const auto types = sentTypes();
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ((std::vector<int64_t>(types.begin(), types.begin() + 3)), (std::vector<int64_t>{1, 2, 0}));
    EXPECT_EQ(text(r, "textFBJ"), "120");
    EXPECT_EQ(r->getChildByPath("txextQDNum")->plainText(), "挑战次数:5/5");
    EXPECT_EQ(pageOf(r, "c2"), 0);
    EXPECT_EQ(text(r, "textDate"), "4");
    auto own = r->getChildByPath("zyPanle1")->asCom();
    auto other = r->getChildByPath("zyPanle2")->asCom();
    EXPECT_EQ(pageOf(own, "c1"), 0);
    EXPECT_EQ(pageOf(other, "c1"), 1);
    // Camp 1's champion of tier 1 is seated, camp 2's seat is empty; the score bar's maximum.
    EXPECT_EQ(pageOf(own, "c2"), 0);
    EXPECT_EQ(text(own, "textNameJL"), "神将甲");
    EXPECT_EQ(pageOf(other, "c2"), 1);
    auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(own->getChild("scoreBar"));
    EXPECT_DOUBLE_EQ(bar->max(), 110);
    EXPECT_DOUBLE_EQ(bar->value(), 30);
    // Shown opponents: camp 1 has 2002 and 6006, the placeholder shows nothing.
    EXPECT_TRUE(shown(own, "headItemPlayer1"));
    EXPECT_TRUE(shown(own, "headItemPlayer2"));
    EXPECT_FALSE(shown(own, "headItemPlayer3"));
    EXPECT_TRUE(shown(other, "headItemPlayer2"));
    // Records fetched without a tap draw the camps again and open no detail.
    serveArena(12, Value(2002));
    EXPECT_EQ(pageOf(r, "c5"), 0);
    // A later opening draws at once and asks only for the log.
    w->close();
    countSentFromHere({"request_jjcInfo"});
    g_WndMgr->openWnd("b_jjc");
    ASSERT_TRUE(waitSent("request_jjcInfo", 1));
    settle();
    EXPECT_EQ(sentTypes(), (std::vector<int64_t>{100}));
}

TEST_F(ArenaScreen, TheSeasonRowCountsFiveDaysDownThenRests) {
    auto w = openArena();
    const double now = static_cast<double>(g_getCursvTime());
    struct Case {
        int daysAgo, status, state;
        std::string left;
    };
    // A start after the server's time (a clock behind the server's season) runs with 5 left.
    const Case cases[] = {{0, 1, 0, "5"}, {4, 1, 0, "1"}, {5, 1, 2, ""}, {6, 1, 1, ""}, {0, 2, 1, ""},
                          {-1, 1, 0, "5"}, {-3, 1, 0, "5"}};
    for (const auto& c : cases) {
        g_jjcMsg->setjjcMsgOne(Value("startTime"), Value(now - c.daysAgo * 86400.0));
        g_jjcMsg->setjjcMsgOne(Value("status"), Value(c.status));
        w->setDataText();
        EXPECT_EQ(pageOf(root(w), "c2"), c.state) << c.daysAgo << " " << c.status;
        if (c.state == 0) EXPECT_EQ(text(root(w), "textDate"), c.left) << c.daysAgo;
    }
}

TEST_F(ArenaScreen, FoughtOpponentsAreSparredEvenWhileRestingAndCountedChallengesKeepTheLimits) {
    auto w = openArena();
    auto r = root(w);
    const double now = static_cast<double>(g_getCursvTime());
    auto attackFrom = [&](int64_t user, int64_t camp, bool champ) {
        w->page("c5", 0);
        w->touchPlayerDec(user, camp, champ);
        ASSERT_TRUE(pump([&] { return pageOf(r, "c5") == 1; }));
        testsupport::tap(r->getChildByPath("playerDec/btnTz"));
    };
    // Resting: a counted challenge is refused with the tip; 4004 was fought today: sparring.
    g_jjcMsg->setjjcMsgOne(Value("startTime"), Value(now - 6 * 86400.0));
    w->setDataText();
    attackFrom(6006, 1, false);
    EXPECT_TRUE(tipped("赛季结束,今日休息"));
    EXPECT_EQ(sentOf(4), 0u);
    dialogs.clear();
    attackFrom(4004, 2, false);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_NE(dialogs[0].find("仅供娱乐"), std::string::npos);
    confirmDialog();
    EXPECT_TRUE(waitType(4, 1));
    EXPECT_TRUE(g_jjcMsg->isQcuo);
    EXPECT_EQ(*g_jjcMsg->jjcPlayerZyin, 2);
    leaveFight();
    // Running season, no attempts left: refused with the tip.
    g_jjcMsg->setjjcMsgOne(Value("startTime"), Value(now));
    w->setDataText();
    g_taskConTrol->setTaskFinishNum(Value(taskConTrol::dailyKey(g_TaskStatisticsType.Daily_JJCNums, Value())),
                                    tbGameConst.fudiQDMax);
    attackFrom(6006, 1, false);
    EXPECT_TRUE(tipped("无挑战次数"));
    settle();
    EXPECT_EQ(sentOf(4), 1u);
    // A champion fought twice is challenged for reward; with 3 attacks it is sparring.
    g_taskConTrol->setTaskFinishNum(Value(taskConTrol::dailyKey(g_TaskStatisticsType.Daily_JJCNums, Value())), 0);
    for (auto [attacks, sparring] : std::vector<std::pair<int, bool>>{{2, false}, {3, true}}) {
        Value fought = Value::table();
        fought.set(Value(3003), Value::object({{"id", 3003}, {"attckNums", attacks}, {"result", 0}}));
        g_jjcMsg->setMyjjcMsgOne(Value("dataBatInfo"), fought);
        dialogs.clear();
        const size_t before = sentOf(4);
        attackFrom(3003, 1, true);
        if (sparring) {
            ASSERT_EQ(dialogs.size(), 1u);
            confirmDialog();
        } else {
            EXPECT_TRUE(dialogs.empty());
        }
        EXPECT_TRUE(waitType(4, before + 1)) << attacks;
        EXPECT_EQ(g_jjcMsg->isQcuo, sparring) << attacks;
        leaveFight();
    }
}

TEST_F(ArenaScreen, AttemptsAreBoughtOnlyWithFiftyDiamondsAndACampIsRenewedByTheServer) {
    auto w = openArena();
    auto r = root(w);
    g_bagMsg->setGoodsTbMsg(Value::object({{"id", g_resCfgId.diamond}, {"number", 10}}));
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.diamond), Value(10));
    testsupport::tap(r->getChildByPath("btnAdd"));
    ASSERT_EQ(dialogs.back(), "花费50元宝恢复10次挑战次数(每天可购买一次)");
    confirmDialog();
    settle();
    EXPECT_EQ(sentOf(14), 0u);
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.diamond), Value(80));
    testsupport::tap(r->getChildByPath("btnAdd"));
    confirmDialog();
    EXPECT_TRUE(waitType(14, 1));
    // The refresh plays a video; the client renews nothing, the server's answer 9 does.
    const auto before = g_jjcMsg->getShowPlayerID(1);
    testsupport::tap(r->getChildByPath("zyPanle1/btnReload"));
    EXPECT_EQ(dialogs.back(), "是否播放广告刷新玩家");
    confirmDialog();
    EXPECT_EQ(g_jjcMsg->getShowPlayerID(1), before);
    EXPECT_TRUE(waitSent("request_videoAD", 1));
    ASSERT_TRUE(pump([] { return g_jjcMsg->getShowPlayerID(1)[0] == 6006; }));
    EXPECT_EQ(*w->adsIndex, 1);
    for (int64_t t : sentTypes()) EXPECT_NE(t, 9);
}

TEST_F(ArenaScreen, TasksShopRankingAndThePlayersPanelFollowTheirRules) {
    auto w = openArena();
    auto r = root(w);
    // Task 3 (targets 10, 50) at progress 12: level 2, bar at 12 of 50; at 60: level 0 with
    // level 1's title, bar at 60 of 10.
    auto rows = r->getChildByPath("rwPage/rwList")->asCom();
    auto row3 = rows->getChildAt(2);
    EXPECT_EQ(text(row3->asCom(), "textLev"), "2");
    auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(row3->asCom()->getChild("bar"));
    EXPECT_DOUBLE_EQ(bar->max(), 50);
    EXPECT_DOUBLE_EQ(bar->value(), 12);
    Value rw = Value::table();
    rw.set(Value(3), Value::object({{"id", 3}, {"number", 60}}));
    g_jjcMsg->setMyjjcMsgOne(Value("myRwInfo"), rw);
    w->setRWListItem(nullptr, 3);
    EXPECT_EQ(text(row3->asCom(), "textLev"), "0");
    EXPECT_EQ(text(row3->asCom(), "textTitle"), "积分10");
    EXPECT_DOUBLE_EQ(bar->max(), 10);
    // Tier 2 takes tier 1's reward where its goods id is 0 (task 1, level 2).
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(60));
    w->showRenwuDec(1);
    auto lv = r->getChildByPath("rwDec/lvList")->asCom();
    EXPECT_EQ(text(lv->getChildAt(1)->asCom(), "textReward"), "金币x2000");
    EXPECT_EQ(text(lv->getChildAt(0)->asCom(), "textReward"), "金币x2000");
    // The shop of tier 2: rows of every tier and of tier 2, by sort then key.
    w->setShopList();
    std::vector<int64_t> keys;
    for (const Value& row : w->cfgShopMsg) keys.push_back(row.get("key").asInt(0));
    EXPECT_EQ(keys, (std::vector<int64_t>{1, 2, 3, 5}));
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(40));
    w->setShopList();
    keys.clear();
    for (const Value& row : w->cfgShopMsg) keys.push_back(row.get("key").asInt(0));
    EXPECT_EQ(keys, (std::vector<int64_t>{1, 2, 3, 4}));
    // Row 1 bought out: its limit line, the sold-out look, and a buy refused without request.
    g_jjcMsg->setShopTbMsg(Value::object({{"id", 1}, {"buyNums", 2}}));
    auto shop = r->getChildByPath("shopList")->asCom();
    auto item = shop->getChildAt(0)->asCom();
    w->setShopListItem(item, 1);
    EXPECT_EQ(text(item, "textLimit"), "今日可购0次");
    EXPECT_EQ(pageOf(item, "c1"), 1);
    testsupport::tap(r->getChildByPath("rwDec/closeBtn"));
    testsupport::tap(r->getChildByPath("btn5"));
    const size_t before = sent("request_jjcInfo").size();
    testsupport::tap(item->getChild("btn"));
    EXPECT_TRUE(tipped("今日该物品已售罄"));
    settle();
    EXPECT_EQ(sent("request_jjcInfo").size(), before);
    // The player's panel: 3 fights and 2 wins.
    EXPECT_EQ(text(r->getChildByPath("myPanle")->asCom(), "textNum4"), "胜率：66.66%");
    EXPECT_EQ(text(r->getChildByPath("myPanle")->asCom(), "textRank"), "排名12");
    g_jjcMsg->setMyjjcMsgOne(Value("batMsg"), Value::array({Value(0), Value(0)}));
    w->setMyBatMsg();
    EXPECT_EQ(text(r->getChildByPath("myPanle")->asCom(), "textNum4"), "胜率：0%");
}

TEST_F(ArenaScreen, TheRankingSortsByPointsWinsLevelAndIdAndShowsFifty) {
    auto w = openArena();
    Value ids = Value::table();
    for (int i = 0; i < 60; ++i) {
        const int64_t id = 9000 + i;
        g_rankMsg->setTbUserMsg(Value::object({{"id", id}, {"jjcjifen", 1000 - i}, {"roleLev", 10}, {"zyIndex", 1}}));
        ids.push(Value(id));
    }
    // Equal points and wins: the lower level first; equal levels: the lower id.
    g_rankMsg->setTbUserMsg(Value::object({{"id", 8001}, {"jjcjifen", 2000}, {"jjcWinNum", 5}, {"roleLev", 30}}));
    g_rankMsg->setTbUserMsg(Value::object({{"id", 8002}, {"jjcjifen", 2000}, {"jjcWinNum", 5}, {"roleLev", 20}}));
    g_rankMsg->setTbUserMsg(Value::object({{"id", 8004}, {"jjcjifen", 2000}, {"jjcWinNum", 4}, {"roleLev", 1}}));
    g_rankMsg->setTbUserMsg(Value::object({{"id", 8003}, {"jjcjifen", 2000}, {"jjcWinNum", 4}, {"roleLev", 1}}));
    for (int64_t id : {8001, 8002, 8004, 8003, 7777}) ids.push(Value(id));  // 7777: not cached
    g_jjcMsg->setAlltbRank(ids);
    g_jjcMsg->rankSend = true;
    w->setRankList();
    ASSERT_EQ(w->tbSmg.size(), 50u);
    EXPECT_EQ((std::vector<int64_t>(w->tbSmg.begin(), w->tbSmg.begin() + 5)),
              (std::vector<int64_t>{8002, 8001, 8003, 8004, 9000}));
    // The first press asks once; later presses redraw the stored list.
    g_jjcMsg->rankSend = false;
    const size_t before = sentOf(7);
    testsupport::tap(root(w)->getChildByPath("btn2"));
    testsupport::tap(root(w)->getChildByPath("btn2"));
    EXPECT_TRUE(waitType(7, before + 1));
    settle();
    EXPECT_EQ(sentOf(7), before + 1);
}

TEST_F(ArenaScreen, TheLogShowsItsTitlesAndAsksOncePerOpeningForAMissingChallenger) {
    auto w = openArena();
    auto r = root(w);
    testsupport::tap(r->getChildByPath("btn4"));
    ASSERT_TRUE(pump([&] { return r->getChildByPath("oldList")->asCom()->numChildren() >= 3; }));
    auto list = r->getChildByPath("oldList")->asCom();
    // Newest first: 2002 beaten by the player (+12), 5005 won (-5).
    auto first = list->getChildAt(0)->asCom();
    EXPECT_EQ(text(first, "textTitle"), "【对手】前来挑战，被你战败,灰溜溜的跑了");
    EXPECT_EQ(text(first, "jfTag/title"), "+12");
    auto second = list->getChildAt(1)->asCom();
    EXPECT_EQ(text(second, "textTitle"), "【南华】前来把你击败,很嚣张的摇了摇手指");
    EXPECT_EQ(text(second, "jfTag/title"), "-5");
    // A challenger not cached: "未知", asked once however often the row is drawn.
    Value log = Value::table();
    log.set(Value(9), Value::object({{"id", 9}, {"batPlayer", 8888}, {"result", 1}, {"startTime", 1}}));
    g_jjcMsg->setMyjjcMsgOne(Value("oldBatInfo"), log);
    countSentFromHere({"request_jjcInfo"});
    w->setMyOldBatMsg();
    w->setMyOldBatMsg();
    EXPECT_EQ(text(list->getChildAt(0)->asCom(), "textTitle"), "未知");
    ASSERT_TRUE(waitSent("request_jjcInfo", 1));
    settle();
    size_t asks = 0;
    for (const Value& s : sent("request_jjcInfo")) asks += s.get("nType").asInt(0) == 100 && s.get("id").asInt(0) == 9;
    EXPECT_EQ(asks, 1u);
    // A server that answers with the log but without the record: the log is drawn again,
    // nothing more is asked.
    auto asked = [this] {
        size_t n = 0;
        for (const Value& s : sent("request_jjcInfo")) n += s.get("nType").asInt(0) == 100 && s.get("id").asInt(0) == 9;
        return n;
    };
    for (int i = 0; i < 3; ++i) {
        deliver("response_jjcInfo",
                wire("response_jjcInfo", Value::object({{"nType", 100}, {"myJJCInfo", Value::object({{"oldBatInfo", log}})}})));
        settle();
    }
    EXPECT_EQ(text(list->getChildAt(0)->asCom(), "textTitle"), "未知");
    EXPECT_EQ(asked(), 1u);
    // The next opening of the arena asks once more.
    g_WndMgr->closeWnd("b_jjc");
    settle();
    g_WndMgr->openWnd("b_jjc");
    w = std::dynamic_pointer_cast<b_jjc>(g_WndMgr->getWnd("b_jjc"));
    ASSERT_NE(w, nullptr);
    r = root(w);
    g_jjcMsg->setMyjjcMsgOne(Value("oldBatInfo"), log);
    w->setMyOldBatMsg();
    w->setMyOldBatMsg();
    settle();
    EXPECT_EQ(asked(), 2u);
    // The log brought new entries onto the badge; the log tab clears it.
    EXPECT_TRUE(r->getChildByPath("tipBat")->visible());
    testsupport::tap(r->getChildByPath("btn4"));
    EXPECT_FALSE(r->getChildByPath("tipBat")->visible());
}

}  // namespace
