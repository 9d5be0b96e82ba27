// The exploration field on the sample account and the sample server's exploration answers:
// the log and its claims, the refresh gap, the card's win rate, the raid's odds, spoils and
// the avatar it removes, the exploration bar with its cap, and the field itself (a touch
// walks the avatar, monsters come out of portals and are shot). Timers run on the stepped
// engine clock.
#include <algorithm>
#include <cmath>
#include <set>

#include "app/common/g_Function.h"
#include "app/control/baseConTrol.h"
#include "app/control/taskConTrol.h"
#include "app/control/tiles/TilesEnv.h"
#include "app/gData/tbMsg/fubenMsgPK.h"
#include "app/views/B_mapFubenPlayer.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "support/Tap.h"

namespace {

// Opens the B_mapFubenPlayer window and checks it from outside: taps and server answers go in, and
// labels, controller pages, tips and recorded requests are read back. Each test starts with
// open(), which returns once the avatars and the log have arrived. Later answers come from the
// sample server after a tap, or straight from answer() where a test needs a raid result of its
// own. Two clocks are in play: g_setCursvTime sets the server time that the refresh gap and the
// exploration time are measured by, while run() steps the director that drives the fight, the
// walking and the monsters.
constexpr double kNow = 1766836800;

class ExploreScreen : public TilesEnv {
  protected:
    void SetUp() override {
        TilesEnv::SetUp();
        if (HasFatalFailure()) return;
        for (const char* m : {"app.control.taskConTrol", "app.gData.tbMsg.fubenMsgPK", "app.common.itemPoolContorl",
                              "app.common.g_scheduleTime", "app.common.gAction"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        std::string err;
        ASSERT_TRUE(pf::ui::PackageRegistry::instance().addPackageFile(
            std::string(GAME_SOURCE_DIR) + "/res/ui/b_batSence.json", &err))
            << err;
        ASSERT_TRUE(pf::ui::PackageRegistry::instance().addPackage("y_newPng"));
        g_setCursvTime(kNow);
        g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(35));
        // One hour of exploration by default, well under the 28800 s cap; the test of the bar sets
        // its own start.
        g_baseMsg->setOtherValue(Value(otherDBMsgID.guajiGetTime), Value(kNow - 3600));
        // Opening the window sends two of these requests, kinds 3 and 1, so the totals given to
        // waitSent further down include them: the first refresh is number three.
        countSentFromHere({"request_fubenPk"});
    }
    std::shared_ptr<B_mapFubenPlayer> open() {
        // Taken before the window opens, so that the touch test can work out when the window's
        // 3-second ticks fall.
        opened = pf::director().getTotalTime();
        g_WndMgr->openWnd("B_mapFubenPlayer");
        auto w = std::dynamic_pointer_cast<B_mapFubenPlayer>(g_WndMgr->getWnd("B_mapFubenPlayer"));
        EXPECT_TRUE(w);
        if (!w) return w;
        v = w->rootLayout;
        // The avatars and the log are filled separately, so both are waited for; a test that
        // tapped earlier could find one of them still empty.
        EXPECT_TRUE(pump([&] { return w->userItem.size() == 3 && g_fubenMsgPK->getTbfubenBatMsg().tbl()->size() == 3; }));
        return w;
    }
    // Hands the record to the response handler without any request, so the counts of sent requests
    // stay as they are.
    void answer(const Value& record) { deliver("response_fubenPk", wire("response_fubenPk", record)); }
    size_t sentOf(int nType) const {
        size_t n = 0;
        for (const auto& r : sent("request_fubenPk"))
            if (r.get("nType").asInt(-1) == nType) ++n;
        return n;
    }
    bool tipped(const std::string& t) const {
        return std::any_of(tips.begin(), tips.end(), [&](const auto& x) { return x.text == t; });
    }
    // Null once the player has left the field, which is how the raid test sees that an avatar was
    // removed.
    std::shared_ptr<pf::ui::Component> avatarOf(const std::shared_ptr<B_mapFubenPlayer>& w, int64_t uid) {
        for (auto& [id, item] : w->userItem)
            if (id == uid) return item;
        return nullptr;
    }
    // Looks the row up afresh on each call, so a list rebuilt by an answer does not leave a test
    // holding an old row. The index starts at 0, and a row that is not there gives null.
    std::shared_ptr<pf::ui::Component> logRow(int i) {
        auto list = std::dynamic_pointer_cast<pf::ui::List>(v->getChild("batMsgList"));
        return list && i < list->numChildren() ? list->getChildAt(i)->asCom() : nullptr;
    }
    // Status 1 is a won raid and any other value a lost one. Without drops the dropItem key is
    // left out altogether instead of being sent as nil.
    static Value raid(Value status, Value v1, Value v2, Value drops = Value()) {
        Value r = Value::object({{"nType", 5}, {"status", status}, {"userID", 2101}, {"value1", v1}, {"value2", v2}});
        if (!drops.isNil()) r.set("dropItem", drops);
        return r;
    }
    static Value heroValues(std::initializer_list<std::pair<int64_t, int64_t>> list) {
        Value t = Value::table();
        for (auto [id, value] : list) t.push(Value::object({{"id", id}, {"value", value}}));
        return t;
    }
    void run(double seconds) { pf::director().runFor(seconds, 0.05); }
    // The condition never holds, so the full number of steps is pumped; this lets messages under
    // way arrive before something is counted.
    void settle(int steps) { pump([] { return false; }, steps); }
    std::shared_ptr<pf::ui::Component> v;
    double opened = 0;
};

}  // namespace

TEST_F(ExploreScreen, OpensWithPlayersLogAndRaidsLeftAndClaimsOnlyItsOwnEntry) {
    auto w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(sentOf(3), 1u);
    EXPECT_EQ(sentOf(1), 1u);
    EXPECT_EQ(text(v, "resItem/textNum"), "今日剩余挑战：10次");
    // The map shown: the current one, else the highest.
    Value map = g_baseMsg->getOther(Value(otherDBMsgID.curMap));
    if (!map.isNumber()) map = g_baseMsg->getOther(Value(otherDBMsgID.maxMap));
    ASSERT_TRUE(map.isNumber());
    EXPECT_EQ(text(v, "textFBName"), getCfgMsg("map_D", map).get("name").asString() + "【挂机】");
    // The log, newest first: 31 (repelled, unclaimed), 32 (lost), 33 (repelled, claimed).
    ASSERT_TRUE(logRow(2));
    EXPECT_EQ(text(logRow(0), "textName"), "云游子");
    EXPECT_EQ(text(logRow(0), "TextlDec"), "攻击了你，被你击溃了，灰溜溜的逃走。你获得了一些资源。  (30分钟前)");
    EXPECT_EQ(text(logRow(1), "TextlDec"), "把你击败了，拿走了系统奖励  (2小时前)");
    // On c2, page 0 is the entry that can still be claimed; the lost entry and the claimed one
    // both show page 1.
    EXPECT_EQ(pageOf(logRow(0), "c2"), 0);
    EXPECT_EQ(pageOf(logRow(1), "c1"), 1);
    EXPECT_EQ(pageOf(logRow(1), "c2"), 1);
    EXPECT_EQ(pageOf(logRow(2), "c2"), 1);
    // The claim of 31: the server's answer marks that entry only.
    ASSERT_TRUE(tap(logRow(0), "btnget"));
    ASSERT_TRUE(pump([&] { return pageOf(logRow(0), "c2") == 1; }));
    EXPECT_EQ(sent("request_fubenPk").back().get("id").asInt(), 31);
    // Store entries count from 1 and rows from 0, so entry 1 is row 0. Entry 2 must still read as
    // lost, and neither it nor the claimed entry 3 adds to the unclaimed count.
    EXPECT_EQ(g_fubenMsgPK->getTbfubenBatMsg(1).get("status").asInt(), 1);
    EXPECT_EQ(g_fubenMsgPK->getTbfubenBatMsg(2).get("result").asInt(), 1);
    EXPECT_EQ(g_fubenMsgPK->unclaimedCount(), 0);
    // An answer 1 without entries empties the list.
    answer(Value::object({{"nType", 1}, {"status", 0}}));
    auto list = std::dynamic_pointer_cast<pf::ui::List>(v->getChild("batMsgList"));
    EXPECT_EQ(list->numItems(), 0);
}

TEST_F(ExploreScreen, RefreshIsRefusedWithinTwentySecondsOfTheLastAndNotAfterReopening) {
    auto w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(tap(v, "btnReload"));
    EXPECT_TRUE(w->userItem.empty()) << "the avatars leave until the answer places them";
    ASSERT_TRUE(waitSent("request_fubenPk", 3));
    EXPECT_EQ(sentOf(4), 1u);
    ASSERT_TRUE(pump([&] { return w->userItem.size() == 3; }));
    // 19 seconds after the accepted refresh is still too early. The tip names the whole gap of 20
    // seconds, not the one second that is left.
    g_setCursvTime(kNow + 19);
    ASSERT_TRUE(tap(v, "btnReload"));
    EXPECT_TRUE(tipped("你刷新太快了，请稍等, 20秒后可刷新"));
    EXPECT_EQ(sentOf(4), 1u);
    // A refused tap must not clear the field, since no answer would come to fill it again.
    EXPECT_EQ(w->userItem.size(), 3u);
    // Exactly 20 seconds is enough. This also shows that the refused tap at 19 seconds did not
    // start the gap over.
    g_setCursvTime(kNow + 20);
    ASSERT_TRUE(tap(v, "btnReload"));
    ASSERT_TRUE(waitSent("request_fubenPk", 4));
    EXPECT_EQ(sentOf(4), 2u);
    ASSERT_TRUE(pump([&] { return w->userItem.size() == 3; }));
    // Opened again: the first tap is never refused.
    g_WndMgr->openWnd("B_mapFubenPlayer");
    ASSERT_TRUE(pump([&] { return w->userItem.size() == 3; }));
    // Only one second after the last accepted refresh, so the tap can pass only because reopening
    // the window cleared the gap.
    g_setCursvTime(kNow + 21);
    ASSERT_TRUE(tap(v, "btnReload"));
    // Four requests so far, two more from reopening and this refresh make seven.
    ASSERT_TRUE(waitSent("request_fubenPk", 7));
    EXPECT_EQ(sentOf(4), 3u);
}

TEST_F(ExploreScreen, TheCardShowsTheWinRate) {
    auto w = open();
    ASSERT_TRUE(w);
    struct Case {
        int64_t user;
        const char *wins, *losses, *all, *rate;
    } cases[] = {{2101, "胜场：3", "败场：1", "总场次：4", "胜率：75%"},
                 {2102, "胜场：0", "败场：0", "总场次：0", "胜率：0%"},
                 {2103, "胜场：12", "败场：4", "总场次：16", "胜率：75%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        ASSERT_TRUE(testsupport::tap(avatarOf(w, c.user)));
        EXPECT_EQ(pageOf(v, "c1"), 2);
        EXPECT_EQ(text(v, "playerDecPanle/textMsg1"), c.wins);
        EXPECT_EQ(text(v, "playerDecPanle/textMsg2"), c.losses);
        EXPECT_EQ(text(v, "playerDecPanle/textMsg3"), c.all);
        // 3 wins of 4 fights give 75%. The player without fights must show 0%, not the result of a
        // division by zero.
        EXPECT_EQ(text(v, "playerDecPanle/textMsg4"), c.rate);
        EXPECT_EQ(w->touchUserID, std::optional<int64_t>(c.user));
        ASSERT_TRUE(tap(v, "playerDecPanle/btnCloseDec"));
    }
    // 2 of 3 is 66.66..., cut after one decimal and not rounded up to 66.7.
    EXPECT_EQ(fubenPk::winRate(2, 1), 66.6);
}

TEST_F(ExploreScreen, ARaidPlaysItsFightShowsOddsAndSpoilsAndRemovesTheAvatarOnlyWhenWon) {
    auto w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(testsupport::tap(avatarOf(w, 2101)));
    ASSERT_TRUE(tap(v, "playerDecPanle/btnBat"));
    EXPECT_EQ(pageOf(v, "c1"), 0);
    // The sample answer: won, 750 against 300, coins and goods.
    ASSERT_TRUE(pump([&] { return pageOf(v, "c2") == 2; }));
    EXPECT_EQ(sent("request_fubenPk").back().get("id").asInt(), 2101);
    EXPECT_EQ(sentOf(5), 1u);
    auto end = v->getChildAs<pf::ui::Component>("endPanle");
    EXPECT_EQ(pageOf(end, "c1"), 2);
    // 750 / 1050 is 71.42...% and 300 / 1050 is 28.57...%. Both are cut to one decimal, so the two
    // labels add up to 99.9.
    EXPECT_EQ(text(end, "textWinRa1"), "胜率：71.4%");
    EXPECT_EQ(text(end, "textWinRa2"), "胜率：28.5%");
    EXPECT_EQ(w->fightOrder, (std::vector<int>{1, 4, 2, 5, 3}));
    EXPECT_EQ(w->userItem.size(), 2u) << "the raided player leaves at once";
    EXPECT_FALSE(avatarOf(w, 2101));
    // A fight step lasts 0.7 s, and the extra 0.05 s puts each reading just after a change. The c5
    // pages follow fightOrder: 1 after the first step, 4 after the second.
    run(0.75);
    EXPECT_EQ(pageOf(v, "c5"), 1);
    run(0.7);
    EXPECT_EQ(pageOf(v, "c5"), 4);
    // Three more fights and the closing step: the result appears 6 x 0.7 = 4.2 s after the answer.
    run(0.7 * 4);
    EXPECT_EQ(pageOf(v, "c2"), 1);
    EXPECT_EQ(pageOf(end, "c1"), 1);
    EXPECT_EQ(pageOf(end->getChildAs<pf::ui::Component>("batHeroItem21"), "c2"), 1) << "the beaten side";
    EXPECT_EQ(pageOf(end->getChildAs<pf::ui::Component>("batHeroItem11"), "c2"), 0);
    // Emptied so that the tips found below can only come from taking the spoils.
    tips.clear();
    ASSERT_TRUE(tap(end, "btnGet"));
    EXPECT_EQ(pageOf(v, "c2"), 0);
    EXPECT_TRUE(tipped("获得：金币x5000"));
    EXPECT_TRUE(tipped("获得：代金券x2"));

    // Odds from the hero sums; a loss (any status but 1) keeps the avatar.
    struct Case {
        Value status;
        Value own, opp;
        const char *a, *b;
        size_t left;
    } cases[] = {{Value(0), heroValues({{90000001, 200}, {90000002, 100}}), heroValues({{90000001, 100}}), "胜率：75%",
                  "胜率：25%", 2},
                 {Value(7), Value::table(), Value::table(), "胜率：50%", "胜率：50%", 2}};
    for (auto& c : cases) {
        answer(raid(c.status, c.own, c.opp));
        EXPECT_EQ(w->userItem.size(), c.left);
    }
    // With the card of 2101 gone no opponent hero counts: the last case's sums are 0 and 0.
    EXPECT_EQ(text(end, "textWinRa1"), "胜率：50%");
    run(0.7 * 6 + 0.1);
    EXPECT_EQ(pageOf(end, "c1"), 0) << "status 7 takes the defeat branch";
    // After a defeat the mark of the beaten side is on batHeroItem11; after the victory above it
    // was on batHeroItem21.
    EXPECT_EQ(pageOf(end->getChildAs<pf::ui::Component>("batHeroItem11"), "c2"), 1);
}

TEST_F(ExploreScreen, AnEquipmentSpoilIsThePieceOfItsIdModulo180000000) {
    auto w = open();
    ASSERT_TRUE(w);
    const Value equ = g_zbMsg->getEuqTbMsg();
    ASSERT_TRUE(equ.isTable() && equ.tbl()->size() > 0);
    int64_t piece = 0;
    // Any stored piece will do, so the loop simply keeps the id of the last one.
    for (const auto& [k, e] : equ.tbl()->entries()) piece = e.get("id").asInt(0);
    ASSERT_GT(piece, 0);
    Value drops = Value::table();
    // The id is three times 180000000 plus the piece's id, so the remainder leads back to the
    // stored piece.
    drops.push(Value::object({{"id", 180000000LL * 3 + piece}, {"addNumber", -1}}));
    // The remainder here is 999999, an id the store is expected not to hold. The spoil still gets
    // its tile in the list but no tip when taken.
    drops.push(Value::object({{"id", 180000000LL * 2 + 999999}, {"addNumber", -1}}));
    answer(raid(Value(1), Value::table(), Value::table(), drops));
    auto end = v->getChildAs<pf::ui::Component>("endPanle");
    auto list = end->getChildAs<pf::ui::List>("batDropList");
    ASSERT_EQ(list->numChildren(), 2);
    EXPECT_EQ(pageOf(list->getChildAt(0)->asCom(), "c1"), 1) << "an equipment tile";
    run(0.7 * 6 + 0.1);
    tips.clear();
    ASSERT_TRUE(tap(end, "btnGet"));
    ASSERT_EQ(tips.size(), 1u) << "no tip for a piece the store does not hold";
    // Only the start of the tip is compared, because the rest depends on which piece the loop
    // picked.
    EXPECT_EQ(tips[0].text.rfind("获得：", 0), 0u);
    EXPECT_EQ(fubenPk::spoilEquId(180000000LL * 5 + 42), 42);
}

TEST_F(ExploreScreen, TheExplorationBarStopsAtTheCapAndAsksForItsStartWhileItIsAbsent) {
    // 100000 s is far beyond the cap of 28800 s, so both the bar and its text must stop at 8
    // hours.
    g_baseMsg->setOtherValue(Value(otherDBMsgID.guajiGetTime), Value(kNow - 100000));
    auto w = open();
    ASSERT_TRUE(w);
    auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(v->getChild("barTImeD"));
    EXPECT_EQ(w->getMAxOffTime(), 28800);
    EXPECT_EQ(bar->max(), 28800);
    EXPECT_EQ(bar->value(), 28800);
    EXPECT_EQ(text(v, "textTimeD"), "已探索：8小时0分");
    EXPECT_EQ(sentOf(9), 0u);
    g_baseMsg->setOtherValue(Value(otherDBMsgID.guajiGetTime), Value());
    // Three one-second ticks and one 0.05 s step more, so that the third tick has surely run.
    run(3.05);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(pump([&] { return sentOf(9) >= 3; })) << "once a second until the server supplies it";
    ASSERT_TRUE(tap(v, "btnTansuo"));
    EXPECT_EQ(text(v, "tansuoPanle/textTime"), "已探索：0秒");
    EXPECT_EQ(std::dynamic_pointer_cast<pf::ui::ProgressBar>(v->getChildByPath("tansuoPanle/barTIme"))->max(), 28800);
    ASSERT_TRUE(tap(v, "tansuoPanle/btnGet1"));
    EXPECT_TRUE(pump([&] { return sentOf(8) == 1; }));
    // Once it is there, no more.
    g_baseMsg->setOtherValue(Value(otherDBMsgID.guajiGetTime), Value(kNow - 60));
    settle(100);
    // Counted only after the settling steps, so requests sent before the start time was known are
    // already in. The 3 s that follow would add about three more if the window still asked.
    const size_t asked = sentOf(9);
    run(3);
    settle(100);
    EXPECT_EQ(sentOf(9), asked);
    EXPECT_EQ(text(v, "tansuoPanle/textTime").rfind("已探索：1分", 0), 0u) << text(v, "tansuoPanle/textTime");
}

TEST_F(ExploreScreen, ATouchWalksTheAvatarAndMonstersFromPortalsAreShotForCoins) {
    auto w = open();
    ASSERT_TRUE(w);
    auto me = w->myPlayer;
    ASSERT_TRUE(me);
    auto& touch = pf::director().getEventDispatcher();
    // Outside the band (1220 points above the bottom edge) the avatar keeps its rest.
    w->moveItemPlaySettingXX(me, 100);
    touch.tap({300, 220});
    EXPECT_TRUE(w->resting(me));
    // Inside it, just after a 3-s wandering tick, the avatar walks to the point at 130
    // points a second (the next tick may send it elsewhere, a touch walk being no rest).
    const auto since = [&] { return pf::director().getTotalTime() - opened; };
    while (since() < 3 || std::fmod(since(), 3) > 0.1) pf::director().step(0.05);
    const pf::Vec2 at{me->x(), me->y()};
    const pf::Vec2 to{at.x + 130, at.y};
    // Other avatars take their own taps: they stand aside for this one.
    for (auto& [uid, item] : w->userItem) item->setPosition(600, 880);
    // The touch marks the middle of the avatar's bottom edge while its position is the top left
    // corner, so half the width and the full height are added to make it stop at the target.
    ASSERT_TRUE(touch.tap({to.x + me->width() / 2, to.y + me->height()}));
    EXPECT_FALSE(w->resting(me));
    run(0.5);
    // Half a second at 130 points a second is 65 points.
    EXPECT_NEAR(me->x(), at.x + 65, 1);
    run(0.6);
    // 1.1 s have passed and the 130 points take 1 s, so the avatar must have stopped at the target
    // and not walked past it.
    EXPECT_NEAR(me->x(), to.x, 0.5);
    EXPECT_NEAR(me->y(), to.y, 0.5);
    // The first portal opens after 2 s and lets out a monster every 2 s; a shot each second.
    std::set<int64_t> seen;
    bool coins = false;
    // At most 200 x 0.05 = 10 s, ending early at the first visible coin.
    for (int i = 0; i < 200 && !coins; ++i) {
        run(0.05);
        // Keys are gathered at every step, because a monster may already be gone by the time its
        // coin is seen.
        for (auto& [k, m] : w->tbEnemyItem) seen.insert(k);
        auto l2 = v->getChildAs<pf::ui::Component>("userPable2");
        for (int c = 0; c < l2->numChildren(); ++c)
            if (l2->getChildAt(c)->resourceUrl() == "ui://b_batSence/ComponentDropCoin" && l2->getChildAt(c)->visible())
                coins = true;
    }
    EXPECT_TRUE(coins) << "a monster was shot";
    ASSERT_FALSE(seen.empty());
    // The set is ordered, so its first key is the smallest. A minimum of 10000 means that portals
    // count from 1: monster 2 of portal 1 has key 10002.
    EXPECT_GE(*seen.begin(), 10000) << "keys are portal index x 10000 + monster index";
    EXPECT_FALSE(w->tbCxItem.empty());
}
