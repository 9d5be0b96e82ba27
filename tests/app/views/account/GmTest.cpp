// The GM command panel and the GM report: what each input sends as request_cmdMsg to the
// sample server (through the message codec), the panel's tips and check boxes, and the
// report's order and totals. Both open only in a development run for a gm account.
#include "AccountEnv.h"
#include "app/views/panle/GMcPanle.h"
#include "app/views/panle/GMcPanle2.h"
#include "app/common/g_Function.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "config/Config.h"

namespace {

// A received command as "cmd|value1|value2|value3|sting1" (lists joined by ",").
std::string line(const Value& r) {
    // Nil becomes an empty text and a number loses its fraction, so a list of 11000005 and 2 reads
    // "11000005,2". An id sent as text and the same id sent as a number print alike.
    auto one = [](const Value& v) -> std::string {
        if (v.isNil()) return "";
        if (v.isNumber()) return std::to_string(static_cast<int64_t>(v.asNumber()));
        if (v.isString()) return v.asString();
        std::string s;
        if (const auto* t = v.tbl())
            t->forEach([&](const Value&, const Value& x) {
                s += (s.empty() ? "" : ",") + (x.isNumber() ? std::to_string(static_cast<int64_t>(x.asNumber())) : x.asString());
            });
        return s;
    };
    // The four bars are written even around empty fields, so a look-up with just an id reads
    // "getName|1002|||" and a value in the wrong field shows up as a mismatch.
    return one(r.get("cmd")) + "|" + one(r.get("value1")) + "|" + one(r.get("value2")) + "|" + one(r.get("value3")) +
           "|" + one(r.get("sting1"));
}

// Opens the GM panels under the two conditions they ask for, a development run and a gm account,
// and drives them by child name. Tests type with set(), press with tap() or tapAndAnswer(), and
// compare what the server received through commandsSince().
class GmPanels : public AccountEnv {
  protected:
    void SetUp() override {
        AccountEnv::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the rest must be
        // skipped here by hand.
        if (HasFatalFailure()) return;
        for (const char* p : {"d_GM", "D_GM"}) {
            std::string err;
            ASSERT_TRUE(pf::ui::PackageRegistry::instance().addPackageFile(
                std::string(GAME_SOURCE_DIR) + "/res/ui/" + p + ".json", &err))
                << err;
        }
        // Any result but Failed will do here, unlike the check for Loaded in the base fixture.
        for (const char* m : {"app.views.panle.GMcPanle", "app.views.panle.GMcPanle2"})
            ASSERT_NE(pf::loadModule(m), pf::LoadResult::Failed) << m;
        ASSERT_TRUE(g_GMcPanle && g_GMcPanle2);
        // Every command is answered with a name, as the look-up's answer.
        std::string err;
        // The rule matches the message and not the command inside it, so a mail command also gets
        // the getName answer. That is enough for tapAndAnswer(), which waits for an answer of
        // whatever content.
        ASSERT_TRUE(endpoint->loadScenario(R"({"rules": [{"message": "request_cmdMsg", "answers": [
            {"message": "response_cmdMsg", "record": {"status": 1, "cmd": "getName", "value2": "张三"}}]}]})", &err))
            << err;
        setDevelopmentRun(true);
        g_GameDataMgr.gm = Value(true);
    }
    void TearDown() override {
        // Both switches are global and would leak into later tests. The panels are checked for
        // null because SetUp may have stopped before they were loaded, and the base comes down
        // last.
        setDevelopmentRun(false);
        g_GameDataMgr.gm = Value();
        if (g_GMcPanle) g_GMcPanle->closeWnd();
        if (g_GMcPanle2) g_GMcPanle2->closeWnd();
        AccountEnv::TearDown();
    }
    std::shared_ptr<pf::ui::Component> panel() { return g_GMcPanle ? g_GMcPanle->panel() : nullptr; }
    // A failed ASSERT leaves this helper but not the test that called it; the test goes on with
    // the field unset.
    void set(const std::string& field, const std::string& text) {
        auto w = panel() ? panel()->getChild(field) : nullptr;
        ASSERT_TRUE(w) << field;
        w->setText(text);
    }
    // A missing field reads "?", which fails the caller's comparison instead of dereferencing
    // null.
    std::string get(const std::string& field) {
        auto w = panel() ? panel()->getChild(field) : nullptr;
        return w ? w->text() : "?";
    }
    // Inside this fixture the name hides the two-argument tap(root, path) the other account tests
    // use; buttons are looked up directly under the panel.
    void tap(const std::string& button) {
        auto w = panel() ? panel()->getChild(button) : nullptr;
        ASSERT_TRUE(w) << button;
        ASSERT_TRUE(pf::ui::click(w)) << button;
    }
    // Taps a button and waits for the answer to the command it sent.
    void tapAndAnswer(const std::string& button) {
        // Counted before the tap, so that the wait is for this command and not satisfied by an
        // earlier one.
        const size_t n = sent("request_cmdMsg").size();
        tap(button);
        ASSERT_TRUE(waitSent("request_cmdMsg", n + 1)) << button;
        // The response tag of cmdMsg drops when the answer is in. The next tap may depend on it,
        // as giving goods depends on the name looked up.
        ASSERT_TRUE(pump([] { return !getResponseTagFunc(svTag::cmdMsg); })) << button << ": no answer";
    }
    // The commands sent since `from`, up to the marker "exp" that the row ends with.
    std::vector<std::string> commandsSince(size_t from) {
        // A button that should send nothing gives no event to wait for, so a known command is sent
        // after it as an end mark.
        const size_t n = sent("request_cmdMsg").size();
        tap("playerExp");
        EXPECT_TRUE(waitSent("request_cmdMsg", n + 1));
        std::vector<std::string> out;
        const auto all = sent("request_cmdMsg");
        // Stops one short of the end to leave the marker out: with from = 4 and 7 commands
        // received, entries 4 and 5 are returned and 6 is the marker.
        for (size_t i = from; i + 1 < all.size(); ++i) out.push_back(line(all[i]));
        return out;
    }
};

TEST_F(GmPanels, WhatEachInputSends) {
    const std::string own = std::to_string(g_GameDataMgr.userid.asInt());
    struct Row {
        const char* what;
        // mode is the page of c2 (0 gives directly, 1 sends mail) and command the page of c1, the
        // kind of thing given.
        int mode, command;
        std::vector<std::pair<std::string, std::string>> fields;
        std::vector<std::string> taps;  // "*" before a name: wait for its answer
        std::vector<std::string> want;
        // An empty tip means that the tip is not checked, not that none is shown.
        std::string tip;
    };
    // In the first row " 1002 " loses its blanks, the look-up stores the name, and the second
    // button then sends getGoods with 3 pieces. The second row skips the look-up and gets a tip
    // instead of a command.
    const Row rows[] = {
        {"goods to another player after the look-up", 0, 0, {{"playerID", " 1002 "}, {"textGoods", "11000005"}, {"textNum", "3"}},
         {"*getNameBtn", "quedingBtn"}, {"getName|1002|||", "getGoods|1002|11000005|3|"}, "玩家名字：张三"},
        {"goods without a look-up", 0, 0, {{"playerID", "1002"}, {"textGoods", "11000005"}}, {"quedingBtn"}, {}, "请获取玩家名字"},
        {"goods with a quantity that is no number", 0, 0, {{"playerID", "1002"}, {"textGoods", "11000005"}, {"textNum", "x"}},
         {"*getNameBtn", "quedingBtn"}, {"getName|1002|||", "getGoods|1002|11000005||"}, ""},
        {"diamonds on the direct page: own id, -100", 0, 0, {}, {"zs1"}, {"getGoods|" + own + "|11000001|-100|"}, ""},
        {"a drop for the player himself", 0, 0, {{"playerID", own}, {"textDropID", "50001"}}, {"*getNameBtn", "quedingBtn"},
         {"getName|" + own + "|||", "getDropID||50001||"}, ""},
        {"a drop for another player: a mail of kind 800", 0, 0, {{"playerID", "1002"}, {"textDropID", "50001"}},
         {"*getNameBtn", "*quedingBtn"}, {"getName|1002|||", "mailCmd|1002|800|50001|"}, "发送成功"},
        {"nothing to give", 0, 0, {{"playerID", "1002"}}, {"*getNameBtn", "quedingBtn"}, {"getName|1002|||"}, "请物品输入ID"},
        {"a hero without an id sends nothing", 0, 1, {{"playerID", "1002"}}, {"quedingBtn"}, {}, ""},
        {"a skill: count and colour 1 by default", 0, 2, {{"textGoods", "95000101"}}, {"quedingBtn"},
         {"openHeroSkill|95000101|1|1|"}, ""},
        {"a pet with 3_5", 0, 7, {{"textGoods", "88000001"}, {"textDropID", "3_5"}}, {"quedingBtn"}, {"getPet|88000001|0|3,5|"}, ""},
        {"mail without an id", 1, 0, {{"dec", "你好"}}, {"quedingBtn"}, {}, "请输入ID"},
        {"mail with only a text: kind 101", 1, 0, {{"playerID", "1002"}, {"dec", "你好"}}, {"*quedingBtn"},
         {"mailCmd|1002|101||你好"}, "发送成功"},
        {"mail to all with no text and no template: nothing", 1, 0, {{"playerID", "1002"}}, {"checkBtn", "quedingBtn"}, {}, ""},
        {"mail to all with template 1", 1, 0, {{"playerID", "1002"}}, {"checkBtn", "checkBtn1", "*quedingBtn"},
         {"mailAllCmd|1002|101||亲爱的玩家，这是您的维护补偿。"}, "发送成功"},
        {"mail of goods without a quantity", 1, 0, {{"playerID", "1002"}, {"textGoods", "11000005"}}, {"quedingBtn"}, {},
         "请输入数量"},
        {"mail of goods: kind 301", 1, 0, {{"playerID", "1002"}, {"textGoods", "11000005"}, {"textNum", "2"}}, {"*quedingBtn"},
         {"mailCmd|1002|301|11000005,2|"}, ""},
        {"mail of a drop: kind 800", 1, 0, {{"playerID", "1002"}, {"textDropID", "50001"}, {"textNum", "1"}, {"dec", "礼物"}},
         {"*quedingBtn"}, {"mailCmd|1002|800|50001|礼物"}, ""},
    };
    for (const Row& row : rows) {
        // Each row counts on a fresh panel: "nothing to give" would send the previous row's goods,
        // and "goods without a look-up" would pass, if fields or the looked-up name outlived this
        // call.
        g_GMcPanle->openWnd();
        ASSERT_TRUE(panel()) << row.what;
        panel()->getController("c2")->setSelectedIndex(row.mode);
        panel()->getController("c1")->setSelectedIndex(row.command);
        for (const auto& [f, t] : row.fields) set(f, t);
        tips.clear();
        // Taken after the opening and before the first tap, so earlier rows' commands stay out of
        // the comparison.
        const size_t from = sent("request_cmdMsg").size();
        for (const std::string& t : row.taps) {
            if (t[0] == '*')
                tapAndAnswer(t.substr(1));
            else
                tap(t);
        }
        // The whole list is compared in order, so an extra command fails as surely as a missing
        // one; an empty want means the marker came alone.
        EXPECT_EQ(commandsSince(from), row.want) << row.what;
        if (!row.tip.empty()) EXPECT_TRUE(tipped(row.tip)) << row.what << ": " << row.tip;
    }
}

TEST_F(GmPanels, CheckBoxesTemplatesAndTheWholeTables) {
    g_GMcPanle->openWnd();
    ASSERT_TRUE(panel());
    tap("c2Page1");
    EXPECT_EQ(pageOf(panel(), "c2"), 1);
    tap("checkBtn1");
    // A check box keeps its state as text, "1" for checked and "0" for unchecked.
    EXPECT_EQ(get("checkBtn1"), "1");
    EXPECT_EQ(get("dec"), "亲爱的玩家，这是您的维护补偿。") << "the first row of kind 1";
    // The two boxes exclude each other: checking the second clears the first and replaces the
    // text.
    tap("checkBtn2");
    EXPECT_EQ(get("checkBtn1"), "0");
    EXPECT_EQ(get("checkBtn2"), "1");
    EXPECT_EQ(get("dec"), "恭喜您获得活动奖励。");
    tap("checkBtn2");
    EXPECT_EQ(get("checkBtn2"), "0");
    EXPECT_EQ(get("dec"), "恭喜您获得活动奖励。") << "filled either way";
    // One command for every roleSkill_D row, count 1 and colour 4.
    const size_t from = sent("request_cmdMsg").size();
    tap("playerallSkill");
    size_t skills = 0;
    // Counted from the table itself, so the expectation follows the configuration when rows are
    // added.
    if (const auto* t = getCfgMsg("roleSkill_D").tbl()) t->forEach([&](const Value&, const Value&) { ++skills; });
    // With an empty table the loop below would check nothing and still pass.
    ASSERT_GT(skills, 0u);
    ASSERT_TRUE(waitSent("request_cmdMsg", from + skills));
    for (size_t i = from; i < from + skills; ++i) {
        const Value r = sent("request_cmdMsg")[i];
        // The id is read back from the same record, so the comparison covers the command, the
        // count 1 and the colour 4.
        EXPECT_EQ(line(r), "openHeroSkill|" + std::to_string(r.get("value1").asInt()) + "|1|4|");
    }
    // A gm account opens it outside a development run too; a phone profile's other
    // accounts never do, whatever the run.
    const int platform = g_Cfg.Platform;
    // The platform is a global setting, restored at the end of the test; the checks in between are
    // EXPECTs, which do not return early and skip that.
    g_Cfg.Platform = kTargetAndroid;
    // The conditions are tested on opening, so the panel from the first half must be closed before
    // they change.
    g_GMcPanle->closeWnd();
    setDevelopmentRun(false);
    g_GMcPanle->openWnd();
    EXPECT_TRUE(panel());
    g_GMcPanle->closeWnd();
    g_GameDataMgr.gm = Value(false);
    for (const bool dev : {false, true}) {
        setDevelopmentRun(dev);
        g_GMcPanle->openWnd();
        EXPECT_FALSE(panel()) << dev;
    }
    g_Cfg.Platform = platform;
}

TEST_F(GmPanels, TheReportSortsTodayFirstAndCounts) {
    // The device clock's day starts at 00:00:00 local (UTC+8); the server clock is the same.
    const double midnight = g_getDaytime();
    // ntime2 is the same in all records and so cannot decide their order; points, map and ntime
    // are what differ.
    auto rec = [](int id, double ntime, int points, int map) {
        return Value::object({{"id", id}, {"nickName", "玩家" + std::to_string(id)}, {"ntime", ntime},
                              {"ntime2", 3723}, {"jifen", points}, {"maxMapID", map}});
    };
    const size_t asked = sent("request_cmdMsg").size();
    g_GMcPanle2->openWnd();
    ASSERT_TRUE(g_GMcPanle2->hasRootLayout());
    ASSERT_TRUE(waitSent("request_cmdMsg", asked + 1));
    EXPECT_EQ(line(sent("request_cmdMsg").back()), "newPlayer||||") << "the opening asks for the report";
    g_setCursvTime(midnight + 3600);  // the server clock on the device clock's day
    // Delivered by the test itself, because the scripted answer to the opening's request is a
    // getName and carries no lists. wire() first passes the record through the message codec.
    deliver("response_cmdMsg",
            wire("response_cmdMsg",
                 Value::object({{"status", 1},
                                {"cmd", "newPlayer"},
                                {"dltbInfo", Value::array({rec(1, midnight - 1, 900, 9), rec(2, midnight, 10, 1),
                                                           rec(3, midnight + 60, 50, 3), rec(4, midnight + 120, 50, 3),
                                                           rec(5, midnight + 30, 50, 4)})},
                                {"cztbInfo", Value::array({Value::object({{"id", 7}, {"nickName", "甲"}, {"czID", 9001}}),
                                                           Value::object({{"id", 8}, {"nickName", "乙"}, {"czID", 9002}})})}})));
    std::vector<int64_t> order;
    // Positions in the report count from 1. Records 5, 4 and 3 tie at 50 points: 5 leads with map
    // 4, then 4 beats 3 by its later time, 120 s against 60 s after midnight.
    for (int i = 1; i <= 5; ++i) order.push_back(g_GMcPanle2->getDltbInfo(Value(i)).get("id").asInt());
    // Today: more points first; equal points, a higher map; equal, the later ntime; the
    // one at exactly 00:00:00 is today's; yesterday's 900 points last.
    EXPECT_EQ(order, (std::vector<int64_t>{5, 4, 3, 2, 1}));
    EXPECT_EQ(g_GMcPanle2->getDltbInfo(Value(1)).get("nickName").asString(), "玩家5") << "names come through";
    auto text = [&](const char* name) {
        auto w = g_GMcPanle2->panel()->getChild(name);
        return w ? w->text() : std::string("?");
    };
    // Records 2 to 5 fall at or after midnight; record 1, one second before it, is not counted.
    EXPECT_EQ(text("allText1"), "4");
    EXPECT_EQ(text("allText2"), "1");
    EXPECT_EQ(pageOf(g_GMcPanle2->panel(), "c1"), 0);
    ASSERT_TRUE(pf::ui::click(g_GMcPanle2->panel()->getChild("czBtn")));
    // The same text field now shows the recharge sum, priced from the two czID values since the
    // records carry no amount.
    EXPECT_EQ(text("allText1"), "36") << "6 + 30";
    EXPECT_EQ(text("allText2"), "1");
    EXPECT_EQ(pageOf(g_GMcPanle2->panel(), "c1"), 1);
    ASSERT_TRUE(pf::ui::click(g_GMcPanle2->panel()->getChild("xzBt")));
    // Switching back recomputes the count from the lists already held; nothing new is delivered in
    // between.
    EXPECT_EQ(text("allText1"), "4");
    // An empty recharge list totals 0.
    EXPECT_EQ(GMcPanle2::rechargeTotal({}), 0);
}

}  // namespace
