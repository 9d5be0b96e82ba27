// The battle-end window in a test-only window row: drops revealed one by one (more than
// ten, an id 0 among them), the story talks of the map in order, and the way back.
#include "PanelsEnv.h"
#include "app/common/itemPoolContorl.h"
#include "app/views/panle/b_endPanle.h"
#include "app/views/panle/b_talk.h"
#include "app/gData/tbMsg/legacyStores.h"
#include "app/control/uiLink.h"
#include "app/common/g_global.h"

namespace {

// Talks are chosen by step alone: the map argument is ignored and a step missing from byStep
// yields nullopt, meaning no talk. The finished list keeps the ids in the order they were
// reported.
struct FakeTalks : b_endPanle::TalkSource {
    std::map<int, int64_t> byStep;
    std::vector<int64_t> finished;
    std::optional<int64_t> getMainRWTalkIndex(std::optional<int64_t>, int step) const override {
        auto it = byStep.find(step);
        return it == byStep.end() ? std::nullopt : std::optional<int64_t>(it->second);
    }
    void isFinishRW(int64_t id) override { finished.push_back(id); }
};

// Calls are logged as text in order, so a test can prove that the old battle is cleared before a
// new one starts. A counter that was not set reads 0, and a hero number not in the map reads as id
// 0 or a nil record.
struct FakeBat : b_endPanle::BatSource {
    std::vector<std::string> calls;
    void cleanBatDB() override { calls.push_back("clean"); }
    void getBatDBMsg(int64_t map) override { calls.push_back("start " + std::to_string(map)); }
    std::map<std::string, double> counters;
    std::map<int, int64_t> heroes;  // battle hero number -> hero id
    Value mapInfo;
    double getTbBatCountMsg(const std::string& name) const override {
        auto it = counters.find(name);
        return it == counters.end() ? 0 : it->second;
    }
    int64_t getbaseBatMsgHero(int n) const override { return heroes.count(n) ? heroes.at(n) : 0; }
    Value getMapBatInfo() const override { return mapInfo; }
    Value getHeroBaseInfo(int n) const override {
        return heroes.count(n) ? Value::object({{"cfgID", heroes.at(n)}}) : Value();
    }
};

// The used skills of the heroes and the codex grade of a skill.
struct FakeSkills : legacyStores {
    // Four skill slots per hero id, where 0 is an empty slot. A hero without an entry gets four
    // empty slots.
    std::map<int64_t, std::array<int64_t, 4>> used;
    std::map<int64_t, int64_t> grade;
    std::array<int64_t, 4> getHeroUseSkill(int64_t hero) const override {
        return used.count(hero) ? used.at(hero) : std::array<int64_t, 4>{};
    }
    int64_t tuJianQuality(int64_t skill) const override { return grade.count(skill) ? grade.at(skill) : 0; }
};

// The talks and bat pointers only observe: b_endPanle's static members own both fakes, so the
// pointers are valid from the end of SetUp until TearDown resets those members.
class EndPanelTest : public PanelsEnv {
  protected:
    void SetUp() override {
        PanelsEnv::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // rest would run on a half-built environment.
        if (HasFatalFailure()) return;
        WndRow row;
        row.path = row.package = row.component = "b_endPanle";
        row.module = "panle/b_endPanle";
        wndMsgExtra().push_back({"b_endPanle", row});
        ASSERT_TRUE(addShipped("b_endPanle"));
        for (const char* m : {"app.views.panle.b_endPanle", "app.common.itemPoolContorl", "app.common.gAction",
                              "app.views.panle.b_talk"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        auto t = std::make_unique<FakeTalks>();
        // The raw pointer has to be taken before the move, which leaves t empty.
        talks = t.get();
        b_endPanle::talks = std::move(t);
        auto b = std::make_unique<FakeBat>();
        bat = b.get();
        b_endPanle::bat = std::move(b);
        // The hub is opened first so that it lies beneath the end window; the leaving tests expect
        // it to be on top again.
        g_WndMgr->openWnd("MainScene");
    }
    void TearDown() override {
        b_endPanle::talks.reset();
        b_endPanle::bat.reset();
        PanelsEnv::TearDown();
    }
    // Drop i carries the amount 10 * i, and zeroAt counts from 1, so the default 0 matches no
    // drop. For example, drops(12, 3) gives twelve entries whose third has id 0 and amount 30.
    static Value drops(int n, int zeroAt = 0) {
        Value list = Value::table();
        for (int i = 1; i <= n; ++i)
            list.push(Value::object({{"id", i == zeroAt ? 0 : 11000002}, {"addNumber", 10 * i}}));
        return list;
    }
    // The second argument is the drop list and the fourth the map number. The result is null when
    // the window is missing or of another type.
    std::shared_ptr<b_endPanle> open(const Value& list, int64_t map = 1) {
        g_WndMgr->showWnd("b_endPanle", {Value(0), list, Value(false), Value(map)});
        return std::dynamic_pointer_cast<b_endPanle>(g_WndMgr->getWnd("b_endPanle"));
    }
    // Index 0 of the result stands for item1. The children are dereferenced unchecked, so the
    // component must hold all ten tiles.
    std::vector<bool> shown(const std::shared_ptr<b_endPanle>& w) {
        std::vector<bool> v;
        for (int i = 1; i <= 10; ++i) v.push_back(w->rootLayout->getChild("item" + std::to_string(i))->visible());
        return v;
    }
    // An ASSERT that fails in this helper ends the helper alone, not the test that called it.
    void tapTalk() {
        ASSERT_TRUE(g_b_talk && g_b_talk->rootLayout);
        ASSERT_TRUE(pf::ui::click(g_b_talk->rootLayout->getChild("touchBg")));
    }
    FakeTalks* talks = nullptr;
    FakeBat* bat = nullptr;
};

TEST_F(EndPanelTest, TwelveDropsFillTenTilesAndTheZeroStaysHidden) {
    auto w = open(drops(12, 3));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->rootLayout->getController("c1")->selectedIndex(), 3);
    // Before any time has passed only the first tile is visible; the others wait for the timed
    // reveal.
    EXPECT_EQ(shown(w), (std::vector<bool>{true, false, false, false, false, false, false, false, false, false}));
    run(1.3);
    // Tile 3 stays hidden for its id 0 without shifting the later drops forward. Drops 11 and 12
    // have no tile.
    EXPECT_EQ(shown(w), (std::vector<bool>{true, true, false, true, true, true, true, true, true, true}));
    // Leaving: the battle data cleared, the window gone, the hub opened; every drop tips.
    auto iconTips = [] {
        int n = 0;
        if (auto pool = g_itemPoolContorl->pool("tipsicon"))
            for (const auto& s : pool->slots) n += s.status;
        return n;
    };
    // The pool may already hold slots in use from earlier, so the test compares the difference and
    // not the total.
    const int before = iconTips();
    ASSERT_TRUE(testsupport::tapIn(w->rootLayout, "getBtn"));
    EXPECT_EQ(bat->calls, std::vector<std::string>{"clean"});
    EXPECT_FALSE(w->rootLayout->visible());
    EXPECT_EQ(g_WndMgr->getTopWndID(), "MainScene");
    // All twelve drops give a tip, including the two beyond the tiles and the one with id 0.
    EXPECT_EQ(iconTips() - before, 12);
}

TEST_F(EndPanelTest, OneDropAtOnceNoDropNoTileAndAReplay) {
    auto w = open(drops(1));
    EXPECT_TRUE(shown(w)[0]);
    // Half a second of run time would let a wrongly scheduled second tile appear.
    run(0.5);
    const auto one = shown(w);
    EXPECT_EQ(std::count(one.begin(), one.end(), true), 1);
    ASSERT_TRUE(testsupport::tapIn(w->rootLayout, "getBtnIntoBat"));
    // The replay starts map 1, the default that open() passed in, and the order of the log
    // matters: clearing after the start would wipe the new battle.
    EXPECT_EQ(bat->calls, (std::vector<std::string>{"clean", "start 1"}));
    w = open(Value::table(), 2);
    run(0.5);
    const auto v = shown(w);
    EXPECT_EQ(std::count(v.begin(), v.end(), true), 0);
    EXPECT_EQ(w->rootLayout->getController("c4")->selectedIndex(), 1);  // not the furthest map
}

TEST_F(EndPanelTest, StepTwoThenStepFourWhoseCloseFinishesTheTalk) {
    // Only steps 2 and 4 have a talk. Closing 103 must open 105, and just the closing of 105 is
    // reported as finished.
    talks->byStep = {{2, 103}, {4, 105}};
    open(drops(2));
    ASSERT_TRUE(g_b_talk && g_b_talk->rootLayout);
    tapTalk();
    ASSERT_TRUE(g_b_talk->rootLayout);  // the step-4 talk follows
    EXPECT_TRUE(talks->finished.empty());
    tapTalk();
    EXPECT_EQ(talks->finished, std::vector<int64_t>{105});

    // With a step-3 talk, step 4 follows it and nothing is marked finished.
    talks->finished.clear();
    // The ids are the same as before and only the step of the first talk changes from 2 to 3, so
    // the missing report can come from nothing but the step.
    talks->byStep = {{3, 103}, {4, 105}};
    open(drops(2));
    tapTalk();
    tapTalk();
    EXPECT_TRUE(talks->finished.empty());
}

TEST_F(EndPanelTest, NoTalkPastMapTwentyAndTheDungeonMapPastFive) {
    // A step-2 talk is on offer, so its absence below is due to the map number and not to a lack
    // of talks.
    talks->byStep = {{2, 103}};
    // The progress is set before the window opens; with map 21 equal to maxMapID the window draws
    // c4 at page 0.
    setOther(otherDBMsgID.maxMapID, Value(21));
    auto w = open(drops(1), 21);
    EXPECT_FALSE(g_b_talk && g_b_talk->rootLayout);
    EXPECT_EQ(w->rootLayout->getController("c4")->selectedIndex(), 0);  // the furthest map
    // Closing past map 5 without a step-5 talk asks for the dungeon map, which no row names.
    ASSERT_TRUE(testsupport::tapIn(w->rootLayout, "closeBtn"));
    EXPECT_NE(g_WndMgr->getTopWndID(), "b_endPanle");
    // maxMapID 5 opens the hub.
    talks->byStep.clear();
    // Five is the boundary value: the dungeon map is asked for only above it.
    setOther(otherDBMsgID.maxMapID, Value(5));
    w = open(drops(1), 5);
    ASSERT_TRUE(testsupport::tapIn(w->rootLayout, "closeBtn"));
    EXPECT_EQ(g_WndMgr->getTopWndID(), "MainScene");
}

// The statistics page: one line per drop, the battle counters, the time since the start,
// and the hero pages, hero 2 refused while no second hero fought.
TEST_F(EndPanelTest, StatisticsPageShowsLinesCountersTimeAndHeroPages) {
    // The digit at the end of a name is the battle hero number. Names left out read 0, which is
    // why the page shows 0 scrolls used and a healing total of 0 for hero 2.
    bat->counters = {{"killEnemy", 7},     {"allSteep", 40},     {"allShibei", 2}, {"qiantaoLostNum", 1},
                     {"qiantaoNum", 3},    {"heroBJNum1", 4},    {"ZhiliaoCount1", 90},
                     {"heroMaxDPs2", 120}, {"heroBJNum2", 6}};
    bat->heroes = {{1, 90000001}};
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, and the page drops the seconds. The text
    // would change only at 3780, so a slow run has 54 seconds to spare.
    bat->mapInfo = Value::object({{"startTime", g_getCursvTime() - 3725}});
    auto skills = std::make_unique<FakeSkills>();
    // Hero 1 fills slot 1 and hero 2 fills slot 3, so the skill tiles must change when the page
    // switches.
    skills->used = {{90000001, {95000101, 0, 0, 0}}, {90000002, {0, 0, 95000102, 0}}};
    skills->grade = {{95000102, 3}};
    g_legacyStores = std::move(skills);
    std::vector<std::string> tips;
    // The callback holds a reference to the local tips, so it must be cleared before this test
    // returns.
    uiLink().tip = [&](const std::string& t, int) { tips.push_back(t); };

    Value list = Value::table();
    list.push(Value::object({{"id", 11000002}, {"addNumber", 50}}));
    list.push(Value::object({{"id", 11000003}, {"addNumber", 2}}));
    auto w = open(list);
    ASSERT_NE(w, nullptr);
    // The statistics are filled by a direct call, without going through a button.
    w->initBatMsg();
    const auto root = w->rootLayout;
    auto lines = std::dynamic_pointer_cast<pf::ui::List>(root->getChild("rewardList"));
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->numChildren(), 2);
    // A line is made of its position counted from 1, the item's name and the amount.
    EXPECT_EQ(textOf(lines->getChildAt(0)->asCom(), "title"), "1.金币(x50)");
    EXPECT_EQ(textOf(lines->getChildAt(1)->asCom(), "title"), "2.体力(x2)");
    const std::pair<const char*, const char*> texts[] = {
        {"batText1", "击杀敌人：7"},     {"batText2", "使用卷轴：0"},    {"batText9", "总步数：40"},
        {"batText10", "嵌套：1/3"}, {"batText11", "总失败：2"},     {"batText12", "战斗时间：1小时2分"},
        {"heroTitle", "战斗数据 - 剑士"}, {"heroItem/title", "剑士"}, {"heroText1", "暴击4"},
        {"heroText10", "总治疗90"},     {"skill1/text", "1"},          {"skill2/text", "1"}};
    for (const auto& [path, want] : texts) EXPECT_EQ(textOf(root, path), want) << path;
    EXPECT_EQ(pageOf(root, "c2"), 0);
    EXPECT_EQ(root->getChildByPath("heroItem/icon")->icon(), "ui://y_role/role_jianshi");
    EXPECT_FALSE(root->getChildByPath("heroItem/addBat")->visible());
    // Page 0 is a slot with a skill and page 1 an empty one, as skill2 shows below.
    EXPECT_EQ(pageOf(root->getChild("skill1")), 0);
    EXPECT_EQ(root->getChildByPath("skill1/icon")->icon(), "ui://y_skill/skill_zhongzhan");
    EXPECT_EQ(pageOf(root->getChild("skill2")), 1);
    EXPECT_TRUE(tips.empty());

    // No second hero: the tip only, the page stays.
    ASSERT_TRUE(testsupport::tapIn(root, "btnHero2"));
    EXPECT_EQ(tips, std::vector<std::string>{"无出战英雄"});
    EXPECT_EQ(pageOf(root, "c2"), 0);
    EXPECT_EQ(textOf(root, "heroTitle"), "战斗数据 - 剑士");

    // The hero joins while the window is open. The same button now works, so the window must ask
    // the source at each tap and not keep its first answer.
    bat->heroes[2] = 90000002;
    ASSERT_TRUE(testsupport::tapIn(root, "btnHero2"));
    // The count is still the one from the refusal, so a successful switch gives no tip.
    EXPECT_EQ(tips.size(), 1u);
    EXPECT_EQ(pageOf(root, "c2"), 1);
    const std::pair<const char*, const char*> two[] = {{"heroTitle", "战斗数据 - 法师"}, {"heroText1", "暴击6"},
                                                       {"heroText5", "最高秒伤120"},    {"heroText10", "总治疗0"},
                                                       {"skill1/text", "1"},           {"skill3/text", "3"}};
    for (const auto& [path, want] : two) EXPECT_EQ(textOf(root, path), want) << path;
    EXPECT_EQ(pageOf(root->getChild("skill1")), 1);
    EXPECT_EQ(pageOf(root->getChild("skill3")), 0);
    uiLink().tip = nullptr;
    g_legacyStores.reset();
}

}  // namespace
