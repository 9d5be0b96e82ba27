// The dungeon-run store and the dungeon answer: defaults, tower buffs, class changes under
// the talents, event titles per run stamp, replace against patch, the order of the answer's
// steps and the carried health, over the shipped sample tables.
#include <cmath>
#include <limits>
#include <set>

#include "StoreEnv.h"
#include "app/common/svNumber.h"
#include "app/control/bat/batTbMsg.h"
#include "app/gData/tbMsg/firstOpenMsg.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/tianfuMsg.h"
#include "app/serverContorl/responseTag.h"
#include "app/serverContorl/svResponseFuben.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "platform/engine/Random.h"

namespace {

// Tests the dungeon-run store directly and through response_geFubenMsg. The line-up, the hero
// classes and the talents live in three other stores, which the helpers fill; the class
// computation reads them and writes its result into the run record. An answer replaces or patches
// that record, and by the time its response tag runs both the record and the computed classes are
// current. Port signals, tips and sounds are recorded to check what an answer shows when no window
// is open.
class FubenStoreTest : public StoreEnv {
  protected:
    bool useSampleDatabase() const override { return true; }
    void SetUp() override {
        StoreEnv::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(g_fubenMsg && g_firstOpenMsg && g_heroMsg && g_tianfuMsg);
    }
    // The position in the array is the slot order, which decides who keeps a contested class.
    // Callers pass -1 or 0 for a slot without a hero.
    void lineup(int64_t a, int64_t b, int64_t c) {
        g_baseMsg->setTbIntegerByID(Value(tbIntegerKEy.tbBatHero),
                                    Value::object({{"id", tbIntegerKEy.tbBatHero},
                                                   {"value", Value::array({Value(a), Value(b), Value(c)})}}));
    }
    void heroClasses(int64_t id, int64_t first, int64_t second) {
        g_heroMsg->setheroInfoTbMsgOne(
            Value::object({{"id", id}, {"zzID", Value::array({Value(first), Value(second)})}}));
    }
    // Replaces the whole talent table, so no level from an earlier case lingers; a level of 0
    // leaves that talent out altogether.
    void talents(int64_t lev19, int64_t lev26) {
        Value all = Value::table();
        if (lev19 > 0) all.set(Value(1), Value::object({{"id", 1}, {"cfgID", 19}, {"lev", lev19}}));
        if (lev26 > 0) all.set(Value(2), Value::object({{"id", 2}, {"cfgID", 26}, {"lev", lev26}}));
        g_tianfuMsg->setTianfuTbMsgAll(all);
    }
    // Calls cleanHeroMsg before the lookup so that the answer follows the line-up, classes and
    // talents set just before, not a result computed earlier.
    Value zz(int64_t hero) {
        g_fubenMsg->cleanHeroMsg();
        return g_fubenMsg->getfubenTbMsgHeroZZ(hero);
    }
    // Gives the held record itself, not a copy: a write through it is seen by the store's own
    // getters, which the class test relies on when it adds an `id`.
    Value run() const { return g_fubenMsg->getfubenTbMsg(); }
};

}  // namespace

TEST_F(FubenStoreTest, GettersGiveTheirDefaultsAndTowerBuffsTheirSlots) {
    // Before a run exists the getters do not share one empty value: counts and the path read 0,
    // hero and task lookups give an empty table, and the item info is nil. A caller that tests for
    // the wrong one would miss the empty case.
    EXPECT_EQ(g_fubenMsg->getfubenTbMsgClNum(1), 0);
    EXPECT_TRUE(g_fubenMsg->getfubenTbMsgHero(Value(90000001)).tbl()->empty());
    EXPECT_EQ(g_fubenMsg->getHeroZhuanZhi(90000001), (std::pair<int64_t, int64_t>{0, 0}));
    EXPECT_FALSE(g_fubenMsg->isOpenXMTa(15));
    EXPECT_EQ(g_fubenMsg->getfubenTbPath(), Value(0));
    EXPECT_TRUE(g_fubenMsg->getfubenRenwuInfo().tbl()->empty());
    EXPECT_TRUE(g_fubenMsg->getfubenTbMjItemInfo().isNil());
    EXPECT_EQ(g_fubenMsg->zzNeedNums(1), 7);

    g_fubenMsg->setfubenTbMsg(Value::object({{"curXmTa", 13}, {"curXmTaIndex", 2},
                                             {"clNum", Value::array({Value(4), Value(0), Value(2)})}}));
    // With a second argument the slot must match as well as the tower; without it the tower alone
    // decides.
    EXPECT_TRUE(g_fubenMsg->isOpenXMTa(13, 2));
    EXPECT_FALSE(g_fubenMsg->isOpenXMTa(13, 1));
    EXPECT_TRUE(g_fubenMsg->isOpenXMTa(13));
    EXPECT_EQ(g_fubenMsg->getfubenTbMsgClNum(1), 4);
    EXPECT_EQ(g_fubenMsg->getfubenTbMsgClNum(3), 2);

    struct Case {
        int64_t buff, buffSlot, asked, need;
    };
    // The need is 7 without a buff. Buff 2 adds one and buff 9 takes one off, but only for the
    // slot the buff sits on: buff 2 on slot 1 makes slot 1 need 8, while on slot 3 it leaves slot
    // 1 at 7.
    for (const Case c : {Case{0, 0, 1, 7}, Case{2, 1, 1, 8}, Case{2, 3, 1, 7}, Case{9, 1, 1, 6}, Case{9, 2, 2, 6}}) {
        g_fubenMsg->setfubenTbMsg(Value::object({{"curXmTa", c.buff}, {"curXmTaIndex", c.buffSlot}}));
        EXPECT_EQ(g_fubenMsg->zzNeedNums(c.asked), c.need) << c.buff << " on " << c.buffSlot;
    }
}

TEST_F(FubenStoreTest, ClassChangesFollowSlotOrderAndTheTalents) {
    // Both heroes want first class 3, so they compete for it, while their second classes 7 and 8
    // differ. A missing second class for the later hero is therefore due to the slot rule and not
    // to a clash.
    lineup(90000001, 90000002, -1);
    heroClasses(90000001, 3, 7);
    heroClasses(90000002, 3, 8);
    struct Case {
        int64_t lev19, lev26;
        Value first1, second1, first2, second2;
    };
    const Case cases[] = {
        // The same first class: only the earlier slot, until talent 19 reaches 3.
        {2, 0, Value(3), Value(), Value(), Value()},
        {3, 0, Value(3), Value(), Value(3), Value()},
        // Second changes: only the first hero in slot order may hold one.
        {3, 4, Value(3), Value(7), Value(3), Value()},
    };
    for (const auto& c : cases) {
        talents(c.lev19, c.lev26);
        const Value a = zz(90000001), b = zz(90000002);
        EXPECT_EQ(a.get(Value(1)), c.first1) << c.lev19 << "/" << c.lev26;
        EXPECT_EQ(a.get(Value(2)), c.second1) << c.lev19 << "/" << c.lev26;
        EXPECT_EQ(b.get(Value(1)), c.first2) << c.lev19 << "/" << c.lev26;
        EXPECT_EQ(b.get(Value(2)), c.second2) << c.lev19 << "/" << c.lev26;
    }
    // The computation writes the run's hero entries; the lookup scans them by `id`.
    EXPECT_EQ(run().get({Value("tbBatHeroInfo"), Value(90000001), Value("zzID2")}), Value(7));
    // The computed entry is keyed by hero but has no `id` field yet, so the scan misses it and
    // gives the zero pair. Once the next line adds the field, the same entry yields {3, 7}.
    EXPECT_EQ(g_fubenMsg->getHeroZhuanZhi(90000001), (std::pair<int64_t, int64_t>{0, 0}));
    run().get(Value("tbBatHeroInfo")).get(Value(90000001)).set(Value("id"), Value(90000001));
    EXPECT_EQ(g_fubenMsg->getHeroZhuanZhi(90000001), (std::pair<int64_t, int64_t>{3, 7}));
    EXPECT_TRUE(zz(90000003).isNil());  // not in the line-up

    // The first hero holds the second change even when its class is taken: nobody gets one.
    g_fubenMsg->setfubenTbMsg(Value::table());
    // The hero's own first class is already 7, so its second 7 is a repeat. With talent 19 at 3 it
    // is refused, and the right to a second change does not pass on to the next hero's free class
    // 8.
    heroClasses(90000001, 7, 7);
    heroClasses(90000002, 3, 8);
    talents(3, 4);
    EXPECT_EQ(zz(90000001).get(Value(1)), Value(7));
    EXPECT_TRUE(zz(90000001).get(Value(2)).isNil());
    EXPECT_TRUE(zz(90000002).get(Value(2)).isNil());
    // At level 4 of talent 19 the repeated 7 is allowed as a second class. The later hero still
    // gets none.
    talents(4, 4);
    EXPECT_EQ(zz(90000001).get(Value(2)), Value(7));
    EXPECT_TRUE(zz(90000002).get(Value(2)).isNil());
}

// A fight's report writes `status` and `heroHp` into each line-up hero's entry: the entries
// the class computation makes, and those the server sent, hold room for them, so the values
// already in an entry stay where they are (its storage does not grow).
TEST_F(FubenStoreTest, LineUpHeroEntriesHoldRoomForTheReportsKeys) {
    lineup(90000001, 90000002, 0);
    heroClasses(90000001, 3, 0);
    // Only the second hero gets an entry from the server; the first has none, so the computation
    // has to make it. That covers both origins in one run.
    g_fubenMsg->setfubenTbMsg(Value::object(
        {{"tbBatHeroInfo", Value::object({{90000002, Value::object({{"id", 90000002}})}})}}));
    zz(90000001);  // the class computation every dungeon answer runs
    struct Case {
        int64_t hero;
        const char* firstKey;
        Value firstValue;
    };
    for (const Case& c : {Case{90000001, "zzID", Value(3)}, Case{90000002, "id", Value(90000002)}}) {
        SCOPED_TRACE(c.hero);
        const Value entry = g_fubenMsg->getfubenTbMsgHero(Value(c.hero));
        // Keeps the address of the value inside the table's storage. If one of the two sets below
        // made the storage grow, the value would move and the address comparison would fail, even
        // though reading by key still gave the right value.
        const Value* first = entry.tbl()->lookup(Value(c.firstKey));
        ASSERT_TRUE(first);
        entry.set(Value("status"), Value(0));
        entry.set(Value("heroHp"), Value(50));
        EXPECT_EQ(entry.tbl()->lookup(Value(c.firstKey)), first);
        EXPECT_EQ(entry.get(Value(c.firstKey)), c.firstValue);
        // Keys come back in insertion order, so this also shows that nothing else was in the
        // entry: just `zzID` in the computed one and `id` in the server's.
        EXPECT_EQ(entry.tbl()->keys(), (std::vector<Value>{Value(c.firstKey), Value("status"), Value("heroHp")}));
    }
}

TEST_F(FubenStoreTest, EventTitlesStayForOneRunStampAndAreDrawnAgainForTheNext) {
    // Entry 11 points at row 10. Entry 12 has a negative cfgID, which marks it hidden, and already
    // holds a chosen result of 32.
    const auto record = [](int64_t stamp) {
        return Value::object({{"timeData", stamp},
                              {"path", Value::object({{11, Value::object({{"cfgID", 10}})},
                                                      {12, Value::object({{"cfgID", -11}, {"result", 32}})}})}});
    };
    g_fubenMsg->setfubenTbMsg(record(100));
    const int64_t first = g_fubenMsg->getfubenTbDec(11);
    EXPECT_TRUE(first == 21 || first == 22 || first == 23) << first;
    // The drawn title and the run stamp go into the settings under keys ending in the path entry's
    // number; the stored stamp is what later decides between reuse and a new draw.
    EXPECT_EQ(pf::settings().getInt("ShiJian11"), first);
    EXPECT_EQ(pf::settings().getInt("shijianTime11"), 100);
    // Reseeding before each read would change a fresh draw: with three titles, eight equal results
    // by luck are about 1 in 6,500. Equal results therefore mean the stored title is reused.
    for (uint64_t s = 1; s <= 8; ++s) {
        pf::seed(s);
        EXPECT_EQ(g_fubenMsg->getfubenTbDec(11), first);
    }
    // A hidden event draws from its row's absolute value.
    const int64_t hidden = g_fubenMsg->getfubenTbDec(12);
    EXPECT_TRUE(hidden == 22 || hidden == 23) << hidden;
    // The choice comes from the entry's `result` as stored, with no draw.
    EXPECT_EQ(g_fubenMsg->getfubenTbSelctDec(12), 32);
    // A new run stamp draws afresh and keeps the new stamp.
    std::set<int64_t> seen;
    for (int64_t stamp = 200; stamp < 240; ++stamp) {
        g_fubenMsg->setfubenTbMsg(record(stamp));
        seen.insert(g_fubenMsg->getfubenTbDec(11));
        EXPECT_EQ(pf::settings().getInt("shijianTime11"), stamp);
    }
    // With three equally likely titles, forty draws miss one of them about three times in ten
    // million, so seeing all three shows that each new stamp leads to a new draw.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(FubenStoreTest, TaskPlaceholdersByKind) {
    // The decID decides which table names the first needID value: 101 looks up an enemy, 102 an
    // item and 103 a class. The second and third values pass through as they are.
    const auto task = [](int64_t decID, Value need) {
        g_fubenMsg->setfubenTbMsg(Value::object(
            {{"renwuInfo", Value::object({{"id", 1}, {"decID", decID}, {"needID", need}})}}));
        return g_fubenMsg->getfubenRenwuInfoTbValueMsgStr();
    };
    auto v = task(101, Value::array({Value(1002), Value(3), Value(1)}));
    EXPECT_EQ(v[0], Value("毒蛛"));
    EXPECT_EQ(v[1], Value(3));
    EXPECT_EQ(v[2], Value(1));
    v = task(102, Value::array({Value(102), Value(5), Value(0)}));
    EXPECT_EQ(v[0], Value("狼牙"));
    v = task(103, Value::array({Value(2), Value(4), Value(0)}));
    EXPECT_EQ(v[0], Value("法师"));
}

// ---- the answer ----

TEST_F(FubenStoreTest, ReplaceCodesReplaceTheRecordAndTheOthersPatchFieldsWhole) {
    // Builds a new record on each call, because a patch changes the held table in place and would
    // leak into the next code's round.
    const auto old = [] {
        return Value::object({{"id", 1}, {"jindu", 3}, {"killEnemy", Value::array({Value(1)})},
                              {"renwuInfo", Value::object({{"id", 5}, {"status", 1}})}});
    };
    int tags = 0;
    setResponseTagFunc(svTag::geFubenMsg, [&](const std::vector<Value>&) { ++tags; });
    for (int64_t code : {0, 1, 1001, 3000, 4, 12, 3001, 4000, 77}) {
        g_fubenMsg->setfubenTbMsg(old());
        // Keeps hold of the old table after the store may have dropped it, so the check further
        // down can tell "patched, then replaced" from "just replaced".
        const Value held = run();
        setResponseTagFunc(svTag::geFubenMsg, [&](const std::vector<Value>&) { ++tags; });
        tags = 0;
        // The new record has no `jindu` and a task with only `status`. A missing `jindu`
        // afterwards means the record was replaced; a missing task id means nested tables are not
        // merged.
        response_geFubenMsg(Value::object(
            {{"nType", code},
             {"tbfubenInfo", Value::object({{"id", 2}, {"renwuInfo", Value::object({{"status", 0}})}})}}));
        const bool replaced = code == 0 || code == 1 || code == 1001 || code == 3000;
        EXPECT_EQ(run().get(Value("id")), Value(2)) << code;
        EXPECT_EQ(run().get(Value("jindu")).isNil(), replaced) << code;
        // A nested field is replaced whole: the task lost its id.
        EXPECT_TRUE(run().get({Value("renwuInfo"), Value("id")}).isNil()) << code;
        // The codes after login patch the old record before they replace it.
        const bool patchedOld = code != 0 && code != 1;
        // For 1001 and 3000 both hold: the old table was given id 2 and the store then moved to
        // the new one. Code holding the old table sees the answer's fields, but not later changes.
        EXPECT_EQ(held.get(Value("id")), Value(patchedOld ? 2 : 1)) << code;
        EXPECT_EQ(tags, 1) << code;
    }
    // An answer without a record leaves a patched record as it was.
    response_geFubenMsg(Value::object({{"nType", 12}}));
    // The loop ended with code 77, which patches, so the old record's jindu of 3 is still there to
    // be kept.
    EXPECT_EQ(run().get(Value("jindu")), Value(3));
}

TEST_F(FubenStoreTest, HeroEntriesWithoutAFiniteHealthOrAStatusCodeAreRefused) {
    const double inf = std::numeric_limits<double>::infinity();
    // Covers both kinds of bad number: infinities and NaN, and 1e300, which is finite but far
    // outside any integer type. The third hero is valid and must come through untouched, so a
    // refusal applies to a field, not to the table.
    const auto heroes = [&] {
        return Value::object(
            {{90000001, Value::object({{"id", 90000001}, {"heroHp", inf}, {"status", 1e300}})},
             {90000002, Value::object({{"id", 90000002}, {"heroHp", std::nan("")}, {"status", -inf}})},
             {90000003, Value::object({{"id", 90000003}, {"heroHp", 50}, {"status", 3}})}});
    };
    // Replaced whole (3000) and patched (12): the refused fields are taken out, full health.
    for (int64_t code : {3000, 12}) {
        SCOPED_TRACE(code);
        // Starts from a record without hero entries, so for code 12 too the entries can only come
        // from this answer.
        g_fubenMsg->setfubenTbMsg(Value::object({{"id", 1}}));
        response_geFubenMsg(Value::object(
            {{"nType", code}, {"tbfubenInfo", Value::object({{"id", 1}, {"tbBatHeroInfo", heroes()}})}}));
        for (int64_t hero : {90000001, 90000002}) {
            const Value entry = g_fubenMsg->getfubenTbMsgHero(Value(hero));
            EXPECT_TRUE(entry.get(Value("heroHp")).isNil()) << hero;
            EXPECT_TRUE(entry.get(Value("status")).isNil()) << hero;
        }
        const Value kept = g_fubenMsg->getfubenTbMsgHero(Value(90000003));
        EXPECT_EQ(kept.get(Value("heroHp")), Value(50));
        EXPECT_EQ(kept.get(Value("status")), Value(3));
    }
    // Refused fields are also noted by name, apart from being taken out of the record.
    EXPECT_TRUE(svRefusedFields().count("heroHp"));
    EXPECT_TRUE(svRefusedFields().count("status"));
}

TEST_F(FubenStoreTest, TheTagRunsAfterTheRecordAndTheClassCacheAreUpToDate) {
    lineup(90000001, -1, -1);
    heroClasses(90000001, 4, 0);
    Value seenInTag;
    Connections screen;
    Value killed, mj;
    std::vector<std::string> order;
    screen.add(ports::B_mapFuben2.setKillInfo.connect([&](const Value& f, const Value& m) {
        killed = f;
        mj = m;
        order.push_back("setKillInfo");
    }));
    setResponseTagFunc(svTag::geFubenMsg, [&](const std::vector<Value>&) {
        order.push_back("tag");
        // The answer carries no hero entries, so a `zzID` read here can only come from the class
        // computation. Reading it inside the tag, not afterwards, is what pins the order.
        seenInTag = run().get({Value("tbBatHeroInfo"), Value(90000001), Value("zzID")});
    });
    const Value drops = Value::array({Value::object({{"id", 11000002}, {"addNumber", 80}}),
                                      Value::object({{"id", 180000123}, {"addNumber", -1}})});
    response_geFubenMsg(Value::object({{"nType", 3001}, {"value", 2}, {"mjNumbers", 2},
                                       {"dropItem", drops},
                                       {"tbfubenInfo", Value::object({{"killEnemy", Value::array({Value(2)})}})}}));
    // The kill signal goes out before the tag, so a tag handler can count on the kill display
    // having been told already.
    EXPECT_EQ(order, (std::vector<std::string>{"setKillInfo", "tag"}));
    EXPECT_EQ(seenInTag, Value(4));
    EXPECT_EQ(killed, Value(2));
    EXPECT_EQ(mj, Value(2));
    // Positions count from 1, so this is the second drop; its addNumber of -1 does not keep it out
    // of the list.
    EXPECT_EQ(g_fubenMsg->getfubenDropTbMsg().get({Value(2), Value("id")}), Value(180000123));
    // An answer without drops stores an empty list; other codes keep the last list.
    response_geFubenMsg(Value::object({{"nType", 12}}));
    EXPECT_EQ(g_fubenMsg->getfubenDropTbMsg().len(), 2);
    response_geFubenMsg(Value::object({{"nType", 11}}));
    EXPECT_TRUE(g_fubenMsg->getfubenDropTbMsg().isTable());
    EXPECT_EQ(g_fubenMsg->getfubenDropTbMsg().len(), 0);
}

TEST_F(FubenStoreTest, TaskAnswersCutTheCarriedHealthToSeventyPerCent) {
    // The battle module is not among those StoreEnv loads, so this test loads it before sending
    // task answers.
    ASSERT_EQ(pf::loadModule("app.control.bat.init"), pf::LoadResult::Loaded);
    g_fubenMsg->setfubenTbMsg(Value::object(
        {{"tbBatHeroInfo",
          Value::object({{90000001, Value::object({{"id", 90000001}, {"heroMaxHp", 1000}})}})}}));
    const auto task = [](int64_t status) {
        response_geFubenMsg(Value::object({{"nType", 2002}, {"status", status}, {"value", 90000001}}));
        return g_fubenMsg->getfubenTbMsgHero(Value(90000001)).get(Value("heroHp"));
    };
    // The entry has no `heroHp` yet, so the first cut starts from the maximum: 1000 becomes 700.
    // The second works on the carried value, 700 to 490. Status 3 cuts nothing.
    EXPECT_EQ(task(4), Value(700));
    EXPECT_EQ(task(4), Value(490));
    EXPECT_EQ(task(3), Value(490));
    // The tip and sound 33 come with every one of the three answers, so also with status 3, which
    // leaves the health alone.
    EXPECT_EQ(std::count_if(tips.begin(), tips.end(), [](const RecordedTip& t) { return t.text == "任务完成"; }), 3);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 33), 3);
    // A key without an entry changes nothing.
    response_geFubenMsg(Value::object({{"nType", 2002}, {"status", 4}, {"value", 90000009}}));
    EXPECT_TRUE(g_fubenMsg->getfubenTbMsgHero(Value(90000009)).tbl()->empty());
}

TEST_F(FubenStoreTest, AnswersWithoutTheirWindowsStillTipSoundAndStore) {
    Connections screen;
    int materials = 0;
    screen.add(ports::B_mapFuben2.setMapGoodsNum.connect([&] { ++materials; }));
    // 8 with value 0: no icon tip, the counters are redrawn.
    response_geFubenMsg(Value::object({{"nType", 8}, {"status", 1}, {"value", 0}}));
    EXPECT_EQ(materials, 1);
    // 1000 with no run screen: no world map, but the bottom bar, the tip and sound 54.
    response_geFubenMsg(Value::object({{"nType", 1000}}));
    EXPECT_FALSE(g_WndMgr->getWnd("B_WorldMap"));
    EXPECT_EQ(tips.back().text, "退出了副本");
    EXPECT_EQ(sounds.back(), 54);
    // Event tips only with a status that names a row.
    tips.clear();
    response_geFubenMsg(Value::object({{"nType", 3002}}));
    response_geFubenMsg(Value::object({{"nType", 3}, {"status", 999}}));
    EXPECT_TRUE(tips.empty());
    response_geFubenMsg(Value::object({{"nType", 3002}, {"status", 10}}));
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].text, "泉水");
}

TEST_F(FubenStoreTest, FirstClearAnswersFillTheStore) {
    Connections screen;
    Value lastRow;
    int lists = 0;
    // The two signals tell a redraw of the whole list (2000) from a redraw of single rows (2001).
    screen.add(ports::b_firstKillSence.setListPanle.connect([&] { ++lists; }));
    screen.add(ports::b_firstKillSence.setListItem.connect([&](const Value& m) { lastRow = m; }));
    response_geFubenMsg(Value::object(
        {{"nType", 2000},
         {"firstRewInfo", Value::object({{1, Value::object({{"id", 1}, {"status", 1}})},
                                         {2, Value::object({{"id", 2}, {"status", 0}})}})}}));
    EXPECT_EQ(g_firstOpenMsg->getfirstOpenTbMsg(Value(1)).get(Value("status")), Value(1));
    // A list answer without records keeps what was held, and still draws.
    response_geFubenMsg(Value::object({{"nType", 2000}}));
    EXPECT_EQ(g_firstOpenMsg->getfirstOpenTbMsg(Value(2)).get(Value("status")), Value(0));
    EXPECT_EQ(lists, 2);
    response_geFubenMsg(Value::object(
        {{"nType", 2001},
         {"firstRewInfo", Value::array({Value::object({{"id", 2}, {"status", 1}}),
                                        Value::object({{"id", 3}, {"status", 1}})})}}));
    // The records came in an array where ids 2 and 3 sit at positions 1 and 2, so they are filed
    // by their own id. Id 2 is updated and id 3 is added.
    EXPECT_EQ(g_firstOpenMsg->getfirstOpenTbMsg(Value(2)).get(Value("status")), Value(1));
    EXPECT_EQ(g_firstOpenMsg->getfirstOpenTbMsg(Value(3)).get(Value("status")), Value(1));
    // The row signal carries the record's id; this is the last one sent.
    EXPECT_EQ(lastRow, Value(3));
}
