// The hero, bag, equipment, goods, role-skill, collection and battle-vault answers: one table
// of operation codes per handler, each answer encoded by the server's codec from the schema
// texts and decoded by the client's, then handed to the handler the connection holds.
#include "HeroEnv.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/countMsg.h"
#include "app/gData/tbMsg/playerMsg.h"
#include "app/gData/tbMsg/roleTuJianMsg.h"
#include "app/serverContorl/responseTag.h"

namespace {
using Fields = std::vector<std::pair<Value, Value>>;
// Fields is a list of pairs rather than a map, so values are set in written order. An empty list
// gives an empty table, which the bag row "no code" relies on to send an answer with no fields at
// all.
Value record(const Fields& fields) {
    Value r = Value::table();
    for (const auto& [k, v] : fields) r.set(k, v);
    return r;
}
// Items are pushed in order and read back from index 1, as in a Lua table: list({4, 4, 2, 1})
// gives 4 at index 1 and 1 at index 4.
Value list(std::initializer_list<Value> items) {
    Value t = Value::table();
    for (const auto& v : items) t.push(v);
    return t;
}
// One equipment record with default values. The pairs in more are set last, so they can replace a
// default as well as add a field: equ(302, 62000001, {{"yanse", 6}}) ends with yanse 6, not 4.
// Without an inRole pair the record belongs to no hero, and the rows expect such an item in the
// bag.
Value equ(int64_t id, int64_t cfg, const Fields& more = {}) {
    Value r = Value::object({{"id", id}, {"cfgID", cfg}, {"yanse", 4}, {"zbLev", 5}});
    for (const auto& [k, v] : more) r.set(k, v);
    return r;
}

// One answer of a table: what the screens, tips and sounds show, and a check of the stores.
struct Row {
    // Joined to the message name in the failure trace, so it has to tell the rows of one table
    // apart.
    const char* what;
    // Becomes the answer's record. It goes through both codecs before the handler sees it, so
    // field names and value types have to fit the message's schema.
    Fields answer;
    std::vector<const char*> open;      // windows open while it arrives (last on top)
    // Compared as a whole, order included, so an empty list demands that no screen method was
    // called. The three questions that runTable filters out are not listed here.
    std::vector<std::string> calls;     // screen methods called, in order
    std::vector<std::string> tips;
    // Sound numbers in playing order. Repeats count: {33, 33} and {33} are different results.
    std::vector<int> sounds;
    // Optional. It runs after the comparisons but before the next row logs in again, so it still
    // sees the stores, tips and recorded calls this row left.
    std::function<void()> check = {};
};

}  // namespace

// Drives the handlers through tables of rows. A test lists its answers as Row entries and passes
// them to runTable, which rebuilds the state, delivers each answer and compares what came out. The
// helpers below serve the rows' check functions.
class HandlerTest : public HeroEnv {
  protected:
    // A fatal assertion in the base SetUp only returns from that function, so the failure has to
    // be tested here before going on.
    void SetUp() override {
        HeroEnv::SetUp();
        if (HasFatalFailure()) return;
        // Must be in place before a row opens its windows, so that their UI packages can also be
        // found in the tests' own folder.
        pf::ui::PackageRegistry::instance().addSearchDir(std::string(GAME_SOURCE_DIR) +
                                                         "/tests/app/control/hero/ui");
    }

    // Runs every row on a fresh sample account: the answer, its tips, sounds, screen calls
    // and the tag it runs.
    void runTable(const std::string& message, int tag, const std::vector<Row>& rows) {
        // The order inside the loop matters: reset the windows, log in, fill the caches, open the
        // windows, clear the logs, install the recorders, then deliver. A fatal assertion in this
        // function ends the whole table, while the EXPECT checks let the later rows run.
        for (const Row& row : rows) {
            // All rows share the same EXPECT lines, so without this trace a failure would not tell
            // which row it belongs to.
            SCOPED_TRACE(message + ": " + row.what);
            // A fresh window manager: no window of an earlier row stays open.
            ASSERT_EQ(pf::loadModule("app.common.WndMgr"), pf::LoadResult::Loaded);
            // Puts the stores back to the sample account, so a row may remove heroes or items
            // without affecting the next one. The login runs handlers too, which is why the logs
            // are cleared only afterwards.
            loginSample();
            // Fills the attribute cache of the three sample heroes. The checks on isAttCached need
            // this: a false after the answer then means that the answer dropped the entry, not
            // that it was never there.
            for (int64_t h : {kHero1, kHero2, kHero3}) g_heroMsg->getAttValue(h, 4);
            for (size_t i = 0; i < row.open.size(); ++i) openOver(row.open[i], i == 0);
            // Forgets whatever the login and the opening of windows produced, so that only the
            // effects of the answer are compared. The dialogs list is not cleared here, so a check
            // on it should look at the last entry.
            tips.clear();
            sounds.clear();
            calls.clear();
            // Runs parallel to calls: entry i holds the arguments of calls[i]. Both have to be
            // cleared together or args() would pair a call with the wrong arguments.
            callArgs.clear();
            recorded.clear();
            recordScreens();
            bool tagRan = false;
            // A tag of 0 means the table expects no tag, so nothing is registered and nothing is
            // checked. The callback holds a reference to the local tagRan, so it must be removed
            // before this pass of the loop ends.
            if (tag) setResponseTagFunc(tag, [&](const std::vector<Value>&) { tagRan = true; });
            deliver(message, wire(message, record(row.answer)));
            // Leaves out the three methods by which a handler only asks a screen something. How
            // often it asks is not part of the expected result. The raw calls list keeps them, so
            // its indexes can differ from those in screenCalls.
            std::vector<std::string> screenCalls;
            for (const auto& c : calls)
                if (c.find(".heroID") == std::string::npos && c.find(".touchEuqEuqID") == std::string::npos &&
                    c.find(".isLqi") == std::string::npos)
                    screenCalls.push_back(c);
            EXPECT_EQ(screenCalls, row.calls);
            // Only the texts are compared for every row. Colour and kind of tip are left to the
            // check of a row that cares about them.
            std::vector<std::string> tipTexts;
            for (const auto& t : tips) tipTexts.push_back(t.text);
            EXPECT_EQ(tipTexts, row.tips);
            EXPECT_EQ(sounds, row.sounds);
            // Required of every row in a table with a tag, including unknown codes, refused
            // answers and an answer without a code: the tag has to run whatever the handler did
            // with the answer.
            if (tag) EXPECT_TRUE(tagRan);
            if (row.check) row.check();
            // Ends the life of the callback that refers to tagRan, and keeps it from firing during
            // the login of the next row.
            clearResponseTagFuncs();
        }
    }
    // Recorders on every screen method the answers call, and the screens' answers to the
    // questions they are asked.
    void recordScreens() {
        auto& P = ports::B_playerSence;
        recordMethod(P.setBatBtn, "B_playerSence.setBatBtn");
        recordMethod(P.setBatHeroPanleOne, "B_playerSence.setBatHeroPanleOne");
        recordMethod(P.setListItemOne, "B_playerSence.setListItemOne");
        recordMethod(P.reloadHeroDecPanleAtt, "B_playerSence.reloadHeroDecPanleAtt");
        recordMethod(P.setHeroIcon, "B_playerSence.setHeroIcon");
        recordMethod(P.showEquChange, "B_playerSence.showEquChange");
        recordMethod(P.setHeroEquPanle, "B_playerSence.setHeroEquPanle");
        recordMethod(P.reloadHeroSkillPanle, "B_playerSence.reloadHeroSkillPanle");
        recordMethod(P.reloadHeroDecPanleByEqu, "B_playerSence.reloadHeroDecPanleByEqu");
        recordMethod(P.setGoodsText, "B_playerSence.setGoodsText");
        // The extra argument is what the recorder returns when asked. The hero screen therefore
        // reports kHero1 as its hero, which is why the equipment rows that expect a redraw use
        // items of that hero.
        recordMethod(P.heroID, "B_playerSence.heroID", kHero1);
        auto& B = ports::b_bagSence;
        recordMethod(B.setEquList, "b_bagSence.setEquList");
        recordMethod(B.setEquListItemOne, "b_bagSence.setEquListItemOne");
        recordMethod(B.showEquDecPanle, "b_bagSence.showEquDecPanle");
        recordMethod(B.setTextBagNum, "b_bagSence.setTextBagNum");
        recordMethod(B.setGoodsList, "b_bagSence.setGoodsList");
        recordMethod(B.touchGoodsItem, "b_bagSence.touchGoodsItem");
        // The bag screen reports 105 as the touched item, the same id that the gem row 200
        // changes.
        recordMethod(B.touchEuqEuqID, "b_bagSence.touchEuqEuqID", Value(105));
        auto& S = ports::b_seleEuqSence;
        recordMethod(S.setEquList, "b_seleEuqSence.setEquList");
        recordMethod(S.setEquListItemOne, "b_seleEuqSence.setEquListItemOne");
        recordMethod(S.hideEquDecPanle, "b_seleEuqSence.hideEquDecPanle");
        recordMethod(S.setGoodsList, "b_seleEuqSence.setGoodsList");
        // Answers true in every row, so the picker is only tested in that state.
        recordMethod(S.isLqi, "b_seleEuqSence.isLqi", Value(true));
        recordMethod(ports::zbChuangePanleCL.reloadWnd, "zbChuangePanleCL.reloadWnd");
        recordMethod(ports::zbChuangePanleCL.setEquCLStatus, "zbChuangePanleCL.setEquCLStatus");
        recordMethod(ports::zbChuangePanleJD.setArmature, "zbChuangePanleJD.setArmature");
        recordMethod(ports::zbChuangePanleJD.setEuqHeadItem, "zbChuangePanleJD.setEuqHeadItem");
        recordMethod(ports::zbChuangePanleJD.setDaojuItem, "zbChuangePanleJD.setDaojuItem");
        recordMethod(ports::g_fubenMsg.cleanHeroMsg, "g_fubenMsg.cleanHeroMsg");
        recordMethod(ports::g_batWndContorl.gotoFuben, "g_batWndContorl.gotoFuben");
    }

    // The first window opens as usual; later ones show over it, so all stay alive.
    void openOver(const std::string& wndId, bool first) {
        // Only the first window takes the usual opening path. The later ones are shown directly
        // through the window manager, which needs their table row and a registered class first.
        if (first) {
            openWindow(wndId);
            return;
        }
        const WndRow* wndRow = g_WndMgr->getTbWndMsg(wndId);
        ASSERT_NE(wndRow, nullptr) << wndId;
        const std::string module = wndModuleName(*wndRow);
        // A plain WndObj is enough for these windows, because the screen methods the handlers call
        // are replaced by recorders.
        registerWndClass(module, [] { return std::make_shared<WndObj>(); });
        g_WndMgr->showWnd(wndId);
        // Checked at once, since a window that failed to show would otherwise look like a handler
        // that skipped its screen calls.
        ASSERT_NE(g_WndMgr->getWnd(wndId), nullptr) << wndId;
    }
    // Gives the first two arguments of the first call with that name, at indexes 1 and 2. An
    // argument that was not passed reads as nil, and the result itself is nil when the call was
    // never made. For a later call or a third argument, read callArgs directly.
    Value args(const std::string& call) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == call) return Value::array({callArgs[i].empty() ? Value() : callArgs[i][0],
                                                       callArgs[i].size() > 1 ? callArgs[i][1] : Value()});
        return Value();
    }
    Value hero(int64_t id) { return g_heroMsg->getheroInfoTbMsg(id); }
    // Tests the bag's list of ids, which is separate from the equipment records in g_zbMsg. A worn
    // item such as 103 has a record there but is not in this list.
    bool inBag(int64_t id) { return !g_bagMsg->getBagEuqTbMsg().get(id).isNil(); }
};

TEST_F(HandlerTest, HeroAnswers) {
    const char* P = "B_playerSence";
    auto heroList = [](std::initializer_list<Value> heroes) { return Value(list(heroes)); };
    const std::vector<Row> rows = {
        {"0 load",
         {{"nType", 0}, {"heroInfo", heroList({Value::object({{"id", kHero2}, {"status", 1}})})}},
         {}, {}, {}, {},
         [&] {
             // The load replaces the whole hero table: the sample's hero 1 is gone because the
             // answer names only hero 2.
             EXPECT_TRUE(g_heroMsg->getheroInfoTbMsg().get(kHero1).isNil());
             EXPECT_TRUE(g_heroMsg->getheroInfoTbMsg().get(kHero2).isTable());
         }},
        {"1 into the line-up, a bond applies",
         {{"nType", 1}, {"heroInfo", heroList({Value::object({{"id", kHero3}, {"status", 1}, {"batIndex", 3}})})}},
         {P},
         {"B_playerSence.setBatBtn", "B_playerSence.setBatHeroPanleOne", "B_playerSence.setListItemOne",
          "B_playerSence.reloadHeroDecPanleAtt", "g_fubenMsg.cleanHeroMsg"},
         {"出战游侠"}, {30},
         [&] {
             // For code 1 the slot comes from the hero's batIndex, here 3. Code 2 takes it from
             // the answer's status instead, and a status of 7 leads to no slot call at all.
             EXPECT_EQ(args("B_playerSence.setBatHeroPanleOne").get(1), Value(3));
             // Index 2 counts in the raw list, questions included. It is the setListItemOne call
             // only as long as no question is recorded before it. The first argument is expected
             // to be nil.
             EXPECT_EQ(callArgs[2], (std::vector<Value>{Value(), kHero3, 0}));
         }},
        {"2 out of the line-up: slot from status, no sound",
         {{"nType", 2}, {"status", 2}, {"heroInfo", heroList({Value::object({{"id", kHero2}, {"status", 1}})})}},
         {P},
         {"B_playerSence.setBatBtn", "B_playerSence.setBatHeroPanleOne", "B_playerSence.setListItemOne",
          "B_playerSence.reloadHeroDecPanleAtt", "g_fubenMsg.cleanHeroMsg"},
         {"撤下法师"}, {},
         [&] { EXPECT_EQ(args("B_playerSence.setBatHeroPanleOne").get(1), Value(2)); }},
        {"2 with a slot out of range draws no slot",
         {{"nType", 2}, {"status", 7}, {"heroInfo", heroList({Value::object({{"id", kHero2}})})}},
         {P},
         {"B_playerSence.setBatBtn", "B_playerSence.setListItemOne",
          "B_playerSence.reloadHeroDecPanleAtt", "g_fubenMsg.cleanHeroMsg"},
         {"撤下法师"}, {}},
        {"3 activated",
         {{"nType", 3}, {"heroInfo", heroList({Value::object({{"id", 90000004}, {"status", 0}})})}},
         {P},
         {"B_playerSence.setBatBtn", "B_playerSence.setListItemOne", "B_playerSence.setHeroIcon"},
         {"刺客激活"}, {30},
         [&] {
             EXPECT_TRUE(g_heroMsg->isJIhuo(90000004));
             // The icon call gets the hero the screen reports, kHero1, and not the newly activated
             // 90000004.
             EXPECT_EQ(args("B_playerSence.setHeroIcon").get(1), Value(kHero1));
         }},
        {"4 slot opened", {{"nType", 4}, {"status", 3}}, {}, {}, {"开启战位3"}, {30}},
        {"5 skill level merged",
         {{"nType", 5}, {"heroInfo", heroList({Value::object({{"id", kHero1}, {"skillLev", list({4, 4, 2, 1})}})})}},
         {}, {}, {"技能升级"}, {45},
         [&] {
             // The answer carries only id and skillLev. That petID still reads 1 shows the fields
             // were merged into the stored hero rather than replacing it.
             EXPECT_EQ(hero(kHero1).get({"skillLev", 1}), Value(4));
             EXPECT_EQ(hero(kHero1).get("petID"), Value(1));
         }},
        {"6 equipment box with the hero screen open",
         {{"nType", 6}, {"heroInfo", heroList({Value::object({{"id", kHero1}, {"tiliValue", 90}})})},
          {"tbAddBagMsg", list({301})}, {"tbDelBagMsg", list({201})}},
         {P},
         {"B_playerSence.showEquChange", "B_playerSence.setHeroEquPanle",
          "B_playerSence.reloadHeroDecPanleAtt", "B_playerSence.reloadHeroSkillPanle"},
         {}, {57},
         [&] {
             // One answer changes three things: the hero's cached attributes are dropped, the ids
             // in tbAddBagMsg enter the bag and those in tbDelBagMsg leave it. With the hero
             // screen closed the bag is still updated, but no screen is called.
             EXPECT_FALSE(g_heroMsg->isAttCached(kHero1));
             EXPECT_TRUE(inBag(301));
             EXPECT_FALSE(inBag(201));
         }},
        {"6 with the hero screen closed",
         {{"nType", 6}, {"tbAddBagMsg", list({301})}}, {}, {}, {}, {57},
         [&] { EXPECT_TRUE(inBag(301)); }},
        {"7 pill merged",
         {{"nType", 7}, {"heroInfo", heroList({Value::object({{"id", kHero1}, {"goodsAttNums", list({6, 3, 10})}})})}},
         {}, {}, {}, {30},
         [&] { EXPECT_EQ(hero(kHero1).get({"goodsAttNums", 1}), Value(6)); }},
        {"unknown code", {{"nType", 42}}, {}, {}, {}, {}},
    };
    runTable("response_getHeroMsg", 10, rows);
}

TEST_F(HandlerTest, BagAnswers) {
    auto goods = [](int64_t id, int64_t n) { return Value::object({{"id", id}, {"number", n}}); };
    const std::vector<Row> rows = {
        {"0 equipment ids",
         {{"nType", 0}, {"euqInfos", list({Value::object({{"id", 7}, {"value", 7}})})}}, {}, {}, {}, {},
         [&] {
             // The id list replaces the old one, so 201 from the sample disappears. Both id and
             // value are 7 here, so the row does not show which of the two is used as the key.
             EXPECT_TRUE(inBag(7));
             EXPECT_FALSE(inBag(201));
         }},
        {"1 goods up to 13004008",
         {{"nType", 1}, {"tbGoodsInfo", list({goods(13004008, 4), goods(13004009, 5)})}}, {}, {}, {}, {},
         [&] {
             // The upper bound is inclusive: 13004008 is stored with 4, while 13004009 is skipped
             // and reads 0, the result for goods the account does not hold.
             EXPECT_EQ(g_bagMsg->getGoodsTbMsg(13004008), Value(4));
             EXPECT_EQ(g_bagMsg->getGoodsTbMsg(13004009), Value(0));
             EXPECT_EQ(g_bagMsg->getGoodsTbMsg(12000010), Value(2));  // only patched
         }},
        {"2 gems replaced",
         {{"nType", 2}, {"tbRuneInfo", list({goods(81000002, 9)})}}, {}, {}, {}, {},
         [&] {
             // Unlike goods, gems are replaced as a whole: 81000001 had 3 in the sample and reads
             // 0 after a list without it. An answer with no list at all leaves the 3 in place, as
             // the next row shows.
             EXPECT_EQ(g_bagMsg->getRuneTbMsg(81000002), Value(9));
             EXPECT_EQ(g_bagMsg->getRuneTbMsg(81000001), Value(0));
         }},
        {"2 without a list", {{"nType", 2}}, {}, {}, {}, {},
         [&] { EXPECT_EQ(g_bagMsg->getRuneTbMsg(81000001), Value(3)); }},
        {"3 materials", {{"nType", 3}, {"tbCailiaoInfo", list({goods(22000002, 6)})}}, {}, {}, {}, {},
         [&] { EXPECT_EQ(g_bagMsg->getGoodsTbMsg(22000002), Value(6)); }},
        {"11 enlarged", {{"nType", 11}}, {}, {}, {"背包+5"}, {30}},
        {"no code", {}, {}, {}, {}, {}},
    };
    runTable("response_getBagMsg", 12, rows);
}

TEST_F(HandlerTest, EquipmentAnswers) {
    const char* P = "B_playerSence";
    const char* B = "b_bagSence";
    const char* S = "b_seleEuqSence";
    const std::vector<Row> rows = {
        {"0 load", {{"nType", 0}, {"tbEquInfo", list({equ(5, 61000001)})}}, {}, {}, {}, {},
         [&] {
             // The load drops all earlier records, so the sample's 101 is gone. Item 5 comes
             // without inRole and is therefore listed in the bag as well.
             EXPECT_TRUE(g_zbMsg->getEuqTbMsg(101).isNil());
             EXPECT_TRUE(inBag(5));
         }},
        {"1 three drops, bag on top",
         {{"nType", 1}, {"tbEquInfo", list({equ(301, 61000001), equ(302, 62000001, {{"yanse", 6}}),
                                            equ(303, 63000101, {{"yanse", 7}})})}},
         {B}, {"b_bagSence.setEquList"}, {"【铁剑】", "【破军刀】", "【龙鳞剑】"}, {33},
         [&] {
             EXPECT_EQ(g_zbMsg->getEuqTbMsg(302).get("isNew"), Value(1));
             EXPECT_TRUE(inBag(303));
             // tips[1] belongs to the second drop, item 302, whose yanse was set to 6 instead of
             // the default 4.
             EXPECT_EQ(tips[1].colour, 22);
             // Equipment tips, not text tips.
             for (const auto& t : tips) EXPECT_TRUE(t.equ) << t.text;
             // The counter is returned as text, so it is compared with a string and not with a
             // number.
             EXPECT_EQ(g_countMsg->getTbCount(TBCountKEY.euqNum), "1");
         }},
        {"1 silent with noTis 0", {{"nType", 1}, {"noTis", 0}, {"tbEquInfo", list({equ(301, 61000001)})}},
         {}, {}, {}, {33}, [&] { EXPECT_TRUE(inBag(301)); }},
        {"3 quenched, worn",
         {{"nType", 3}, {"status", 2}, {"value", 5},
          {"tbEquInfo", list({equ(103, 63000103, {{"inRole", kHero1}, {"qhLev", 3}})})}},
         {S, B, "zbChuangePanleCL", P},
         {"zbChuangePanleCL.reloadWnd", "zbChuangePanleCL.setEquCLStatus",
          "B_playerSence.reloadHeroDecPanleByEqu", "b_bagSence.setEquListItemOne",
          "b_seleEuqSence.setEquListItemOne"},
         {"淬炼完成"}, {30},
         [&] {
             // The record names a wearer, so the item must not slip into the bag when it is stored
             // again. Its wearer's cached attributes no longer hold and are dropped.
             EXPECT_FALSE(inBag(103));
             EXPECT_FALSE(g_heroMsg->isAttCached(kHero1));
             // The answer's value, 5, is passed on as the first argument. In the hero screen's
             // call below, the item id is the second one.
             EXPECT_EQ(args("zbChuangePanleCL.reloadWnd").get(1), Value(5));
             EXPECT_EQ(args("B_playerSence.reloadHeroDecPanleByEqu").get(2), Value(103));
         }},
        {"4 level raised, worn item stays off the bag list",
         {{"nType", 4}, {"tbEquInfo", list({equ(102, 63000102, {{"inRole", kHero1}, {"zbLev", 11}})})}},
         {}, {}, {"装备等级+1"}, {45},
         [&] {
             EXPECT_FALSE(inBag(102));
             EXPECT_EQ(g_zbMsg->getEuqTbMsg(102).get("zbLev"), Value(11));
         }},
        {"5 lock and unlock",
         {{"nType", 5}, {"tbEquInfo", list({equ(201, 61000001, {{"isClock", 1}}), equ(202, 62000002, {{"isClock", 0}})})}},
         {B}, {"b_bagSence.setEquListItemOne"}, {"锁定装备", "解锁"}, {23}},
        {"6 worn in exchange, hero screen shown",
         {{"nType", 6}, {"status", kHero1},
          {"tbEquInfo", list({equ(201, 61000001, {{"inRole", kHero1}}), equ(101, 63000101)})}},
         {P}, {"B_playerSence.reloadHeroDecPanleByEqu"}, {"穿戴装备"}, {44},
         [&] {
             // The answer's status names the hero. Item 201 carries inRole and takes slot 1, while
             // 101 comes back without it and returns to the bag, so the two records together
             // describe the exchange.
             EXPECT_EQ(hero(kHero1).get({"tbEquInfo", 1}), Value(201));
             EXPECT_FALSE(inBag(201));
             EXPECT_TRUE(inBag(101));
             EXPECT_FALSE(g_heroMsg->isAttCached(kHero1));
         }},
        {"6 with the hero screen closed keeps the cache",
         {{"nType", 6}, {"status", kHero1}, {"tbEquInfo", list({equ(201, 61000001, {{"inRole", kHero1}})})}},
         {}, {}, {"穿戴装备"}, {44},
         [&] {
             EXPECT_EQ(hero(kHero1).get({"tbEquInfo", 1}), Value(201));
             // The slot is updated just as with the screen open, but the cache entry filled before
             // the answer is still there.
             EXPECT_TRUE(g_heroMsg->isAttCached(kHero1));
         }},
        {"7 taken off",
         {{"nType", 7}, {"status", kHero1}, {"tbEquInfo", list({equ(103, 63000103)})}},
         {P}, {"B_playerSence.reloadHeroDecPanleByEqu"}, {"卸下装备"}, {44},
         [&] {
             // An emptied slot holds 0, not nil. Item 103 was in slot 3 and goes back to the bag
             // in the same step.
             EXPECT_EQ(hero(kHero1).get({"tbEquInfo", 3}), Value(0));
             EXPECT_TRUE(inBag(103));
         }},
        {"7 refused with szerror changes nothing",
         {{"nType", 7}, {"status", kHero1}, {"szerror", "背包已满"}, {"tbEquInfo", list({equ(103, 63000103)})}},
         {P}, {}, {"背包已满"}, {},
         [&] {
             // The refusal text becomes the only tip and no sound plays. The record in the answer
             // has no inRole, so storing it would have taken the item off; slot, bag and inRole
             // must all still show it as worn.
             EXPECT_EQ(hero(kHero1).get({"tbEquInfo", 3}), Value(103));
             EXPECT_FALSE(inBag(103));
             EXPECT_EQ(g_zbMsg->getEuqTbMsg(103).get("inRole"), Value(kHero1));
         }},
        {"7 refused with a negative status",
         {{"nType", 7}, {"status", -1}, {"tbEquInfo", list({equ(103, 63000103)})}}, {}, {}, {}, {},
         [&] { EXPECT_FALSE(inBag(103)); }},
        {"9 batch decomposed, bag not on top",
         {{"nType", 9}, {"tbEquMsg", list({201, 202})}}, {B, P}, {}, {}, {22},
         [&] {
             // The answer carries bare ids, and each must leave both the equipment records and the
             // bag. The bag is open but the hero screen lies on top, so no list is redrawn.
             EXPECT_TRUE(g_zbMsg->getEuqTbMsg(201).isNil());
             EXPECT_FALSE(inBag(202));
         }},
        {"8 decomposed, bag on top",
         {{"nType", 8}, {"tbEquMsg", list({201})}}, {B},
         {"b_bagSence.showEquDecPanle", "b_bagSence.setEquList", "b_bagSence.setTextBagNum"}, {}, {22}},
        {"8 decomposed, picker on top",
         {{"nType", 8}, {"tbEquMsg", list({201})}}, {S},
         {"b_seleEuqSence.setEquList", "b_seleEuqSence.hideEquDecPanle"}, {}, {22},
         [&] { EXPECT_EQ(callArgs.back().size(), 0u); }},
        {"10 socket", {{"nType", 10}, {"tbEquInfo", list({equ(201, 61000001, {{"kongNum", 1}})})}}, {}, {},
         {"装备凹槽+1"}, {22}, [&] { EXPECT_EQ(g_zbMsg->getEuqTbMsg(201).get("kongNum"), Value(1)); }},
        {"11 appraised",
         {{"nType", 11}, {"tbEquInfo", list({equ(101, 63000101, {{"inRole", kHero1}, {"jdValue", 1}})})}},
         {"zbChuangePanleJD", S},
         {"zbChuangePanleJD.setArmature", "zbChuangePanleJD.setEuqHeadItem", "zbChuangePanleJD.setDaojuItem",
          "b_seleEuqSence.setEquListItemOne"},
         {"装备鉴定完成"}, {30}, [&] { EXPECT_FALSE(g_heroMsg->isAttCached(kHero1)); }},
        {"200 gem set: the wearer at once",
         {{"nType", 200}, {"tbEquInfo", list({equ(105, 62000005, {{"inRole", kHero1},
                                                                  {"runeMsg", list({81000001, 81000001})}})})}},
         {B},
         {"b_bagSence.setEquListItemOne", "b_bagSence.showEquDecPanle"}, {"符文镶嵌成功"}, {23},
         [&] {
             // After a gem is set the wearer's attributes are cached, whereas codes 3 and 11 leave
             // the entry empty.
             EXPECT_TRUE(g_heroMsg->isAttCached(kHero1));
             EXPECT_EQ(args("b_bagSence.setEquListItemOne").get(1), Value(105));
         }},
        {"201 gem taken out", {{"nType", 201}, {"tbEquInfo", list({equ(105, 62000005, {{"inRole", kHero1}})})}},
         {}, {}, {"拆卸符文"}, {23}},
        {"1000 another player's items",
         {{"nType", 1000}, {"tbEquInfo", list({equ(9001, 61000001)})}}, {}, {}, {}, {},
         [&] {
             // Items of another player go to a store of their own and must never mix with the
             // account's equipment.
             EXPECT_TRUE(g_zbMsg->getEuqTbMsg(9001).isNil());
             EXPECT_FALSE(g_playerMsg->otherEquInfo.get(9001).isNil());
         }},
        {"unknown code", {{"nType", 77}, {"tbEquInfo", list({equ(9002, 61000001)})}}, {}, {}, {}, {},
         [&] { EXPECT_TRUE(g_zbMsg->getEuqTbMsg(9002).isNil()); }},
    };
    runTable("response_getEquMsg", 11, rows);
}

TEST_F(HandlerTest, GoodsSkillCollectionAndVaultAnswers) {
    // number is the new total and addNumber the gain. gain(12000010, 5, 3) stores 5 in the bag,
    // while its tip says x3.
    auto gain = [](int64_t id, int64_t n, int64_t add) {
        return Value::object({{"id", id}, {"number", n}, {"addNumber", add}});
    };
    const char* P = "B_playerSence";
    // Here status selects the case, and for code 1 nType holds the id of the goods used. In the
    // gain rows sound 33 plays once for the answer and once more for each goods or gem tip: two
    // goods give three, one gem gives two, and a silent answer gives one. Materials add none.
    runTable("response_getGoodsMsg", 0, {
        {"1 goods used", {{"status", 1}, {"nType", 12000101}}, {"b_bagSence", P},
         {"b_bagSence.touchGoodsItem", "B_playerSence.setGoodsText", "B_playerSence.reloadHeroDecPanleAtt"},
         {"使用攻击丹"}, {24}, [&] { EXPECT_FALSE(g_heroMsg->isAttCached(kHero1)); }},
        {"1 with the screens closed", {{"status", 1}, {"nType", 12000101}}, {}, {}, {"使用攻击丹"}, {24}},
        {"100 silent gains", {{"status", 100}, {"noTis", 0},
                              {"tbGoodsInfo", list({gain(12000010, 5, 3), gain(12000027, 2, 1)})}},
         {}, {}, {}, {33}, [&] { EXPECT_EQ(g_bagMsg->getGoodsTbMsg(12000010), Value(5)); }},
        {"100 gains with tips", {{"status", 100}, {"tbGoodsInfo", list({gain(12000010, 5, 3), gain(12000027, 2, 1)})}},
         {"b_bagSence"}, {"b_bagSence.setGoodsList"}, {"代金券x3", "改名卡x1"}, {33, 33, 33}},
        {"102 gems", {{"status", 102}, {"tbRuneInfo", list({gain(81000002, 2, 2)})}}, {}, {},
         {"符文：生命符文x2"}, {33, 33}, [&] { EXPECT_EQ(g_bagMsg->getRuneTbMsg(81000002), Value(2)); }},
        {"103 materials", {{"status", 103}, {"tbCailiaoInfo", list({gain(22000002, 4, 4)})}}, {}, {},
         {"玄铁x4"}, {33}},
        {"105 goods", {{"status", 105}, {"tbGoodsInfo", list({gain(12000030, 9, 0)})}}, {}, {}, {}, {},
         [&] { EXPECT_EQ(g_bagMsg->getGoodsTbMsg(12000030), Value(9)); }},
        {"1004 merged", {{"status", 1004}}, {"b_bagSence"}, {"b_bagSence.setGoodsList"}, {}, {33}},
        {"4 nothing", {{"status", 4}, {"tbGoodsInfo", list({gain(12000030, 9, 9)})}}, {}, {}, {}, {}},
    });
    // Tip and sound are independent here: code 1 gives only a tip, code 3 only a sound and code 2
    // both. Code 1000 fills the other player's store.
    runTable("response_getRoleSkillMsg", 0, {
        {"0 load", {{"nType", 0}, {"roleSkillInfo", list({Value::object({{"id", 1}, {"lev", 3}})})}}, {}, {}, {}, {}},
        {"1 insight", {{"nType", 1}}, {}, {}, {"等级+1"}, {}},
        {"2 skill", {{"nType", 2}}, {}, {}, {"等级+1"}, {24}},
        {"3 knowledge", {{"nType", 3}}, {}, {}, {}, {33}},
        {"1000 another player", {{"nType", 1000}, {"roleSkillInfo", list({Value::object({{"id", 2}, {"lev", 1}})})}},
         {}, {}, {}, {}, [&] { EXPECT_FALSE(g_playerMsg->otherRoleSkillInfo.get(2).isNil()); }},
    });
    // The load replaces the collection, so its single entry brings counts[2] to 1. The second row
    // starts from the sample again, where the count is 2, and code 1 must leave it so.
    runTable("response_geTujianMsg", 1000, {
        {"0 load", {{"nType", 0}, {"tujianInfo", list({Value::object({{"id", 62000001}, {"yanse", 6}})})}}, {}, {},
         {}, {}, [&] { EXPECT_EQ(g_TujianMsg->counts[2], 1); }},
        {"1 changes nothing", {{"nType", 1}, {"tujianInfo", list({Value::object({{"id", 62000001}})})}}, {}, {}, {},
         {}, [&] { EXPECT_EQ(g_TujianMsg->counts[2], 2); }},
    });
    // The amount in addRes, 350, ends up in the dialog text. Only the last dialog is compared,
    // because earlier ones are kept between rows. For code 3 the answer's value selects the
    // dungeon named in the tip.
    runTable("response_geBatMsg", 0, {
        {"101 vault", {{"nType", 101}}, {}, {}, {"宝库等级+1"}, {24}},
        {"2 defended", {{"nType", 2}, {"addRes", 350}}, {}, {}, {}, {},
         [&] { EXPECT_EQ(dialogs.back(), "离线期间防御玩家来袭，宝库获得金币350"); }},
        {"3 dungeon chosen", {{"nType", 3}, {"value", 4}}, {}, {"g_batWndContorl.gotoFuben"}, {"进入狼人营地"}, {}},
        {"1 nothing", {{"nType", 1}}, {}, {}, {}, {}},
    });
}
