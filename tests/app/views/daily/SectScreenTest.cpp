// The sect-task screen: the first fetch, the reward boxes, the refresh paths, the hand-in
// checks and the title ladder popup.
#include "DailyEnv.h"

namespace {

class SectScreen : public DailyEnv {
  protected:
    void SetUp() override {
        DailyEnv::SetUp();
        if (HasFatalFailure()) return;
        // The picker's selection, as the recipe store keeps it.
        recorded.add(ports::g_liandanMsg.getSelectID.connect([this] { return selection; }));
        recorded.add(ports::g_liandanMsg.cleanSelectID.connect([this] {
            selection = Value::table();
            ++cleared;
        }));
    }
    std::shared_ptr<B_mainRenwuSence> openSect() {
        auto w = open<B_mainRenwuSence>("B_mainRenwuSence");
        EXPECT_TRUE(w);
        return w;
    }
    // Opened, with the sample server's task list arrived.
    std::shared_ptr<B_mainRenwuSence> openWithTasks() {
        auto w = openSect();
        EXPECT_TRUE(pump([] { return g_shimenMsg->init; }));
        return w;
    }
    void pick(const Value& id) { selection = Value::array({id}); }
    void setSectExp(double exp) { g_baseMsg->setOtherByID(Value(otherDBMsgID.shimenExp), Value(exp)); }

    Value selection = Value::table();
    int cleared = 0;
};

}  // namespace

TEST_F(SectScreen, FirstOpeningFetchesUntilAListArrives) {
    // The server answers nothing: the list stays empty and the next opening asks again.
    ASSERT_TRUE(scenario(R"({"rules": []})"));
    auto w = openSect();
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitSent("request_smInfo", 1));
    EXPECT_EQ(sent("request_smInfo")[0].get("nType"), Value(0));
    pump([] { return false; }, 20);
    EXPECT_EQ(w->rootLayout->getChildAs<pf::ui::List>("rwList")->numItems(), 0);
    EXPECT_FALSE(g_shimenMsg->init);
    tap(w->rootLayout, "closeBtn");
    ASSERT_FALSE(g_WndMgr->getWnd("B_mainRenwuSence"));
    ASSERT_TRUE(sampleScenario());
    w = openWithTasks();
    ASSERT_EQ(sent("request_smInfo").size(), 2u);
    EXPECT_EQ(w->rootLayout->getChildAs<pf::ui::List>("rwList")->numItems(), 3);
    EXPECT_EQ(w->touchID(), Value(1));
    EXPECT_EQ(at(w->rootLayout, "textTitle"), "长老吩咐·急需");
    EXPECT_EQ(at(w->rootLayout, "textDec"), "宗门需要一件,品阶更高更好");
    EXPECT_EQ(at(w->rootLayout, "textPt"), "普通：上交一件紫色以上的装备");
    EXPECT_EQ(at(w->rootLayout, "textExp"), "师门经验：+20");
    EXPECT_EQ(at(w->rootLayout, "textExp2"), "(完美+10)");
    // Later openings draw from the store; closing empties the picks.
    const int before = cleared;
    tap(w->rootLayout, "closeBtn");  // the window is gone after the tap
    EXPECT_GT(cleared, before);
    EXPECT_FALSE(g_WndMgr->getWnd("B_mainRenwuSence"));
    w = openSect();
    pump([] { return false; }, 20);
    EXPECT_EQ(sent("request_smInfo").size(), 2u);
    EXPECT_EQ(w->rootLayout->getChildAs<pf::ui::List>("rwList")->numItems(), 3);
}

TEST_F(SectScreen, RewardBoxesByHandInsAndClaims) {
    auto w = openWithTasks();
    ASSERT_TRUE(w);
    struct Case {
        int handIns;
        std::vector<int> states;
    } cases[] = {{3, {0, 0, 0, 0, 0, 0}}, {4, {1, 0, 0, 0, 0, 0}}, {8, {1, 1, 0, 0, 0, 0}},
                 {13, {1, 1, 1, 0, 0, 0}}, {17, {1, 1, 1, 1, 0, 0}}, {21, {1, 1, 1, 1, 1, 0}},
                 {25, {1, 1, 1, 1, 1, 1}}};
    for (const auto& c : cases) {
        setCounter(g_TaskStatisticsType.Daily_doShimenNum, c.handIns);
        w->setDayBar();
        for (int box = 1; box <= 6; ++box)
            EXPECT_EQ(pageOf(w->rootLayout->getChild("rewardItem" + std::to_string(box))->asCom(), "c1"),
                      c.states[box - 1])
                << c.handIns << " box " << box;
    }
    setCounter(g_TaskStatisticsType.Daily_doShimenNum, 4);
    ASSERT_TRUE(tap(w->rootLayout, "rewardItem2"));  // locked: nothing
    ASSERT_TRUE(tap(w->rootLayout, "rewardItem1"));
    ASSERT_TRUE(waitSent("request_smInfo", 2));
    EXPECT_EQ(sent("request_smInfo")[1].get("nType"), Value(3));
    EXPECT_EQ(sent("request_smInfo")[1].get("id"), Value(1));
    setCounter(g_TaskStatisticsType.Daily_doShimenRwGet, 1, Value(1));
    w->setDayBar();
    EXPECT_EQ(pageOf(w->rootLayout->getChild("rewardItem1")->asCom(), "c1"), 2);
    ASSERT_TRUE(tap(w->rootLayout, "rewardItem1"));
    pump([] { return false; }, 20);
    EXPECT_EQ(sent("request_smInfo").size(), 2u);
}

TEST_F(SectScreen, RefreshByVideoVipOrDiamonds) {
    auto w = openWithTasks();
    ASSERT_TRUE(w);
    struct Case {
        int used;
        std::string dialog;
    } cases[] = {{0, "播放广告刷新任务列表,每天5次。(还剩5)"},
                 {4, "播放广告刷新任务列表,每天5次。(还剩1)"},
                 {5, "是否花费50元宝刷新任务列表"}};
    for (const auto& c : cases) {
        setCounter(g_TaskStatisticsType.Daily_doShimenADs, c.used);
        ASSERT_TRUE(tap(w->rootLayout, "btnReload"));
        EXPECT_EQ(dialogs.back(), c.dialog);
    }
    // 50 diamonds held of 120: kind 1; with 49: the tip and nothing.
    auto step = confirm;
    step();
    ASSERT_TRUE(waitSent("request_smInfo", 2));
    EXPECT_EQ(sent("request_smInfo")[1].get("nType"), Value(1));
    // The refresh answer rebuilds the list and selects its first task.
    ASSERT_TRUE(pump([&] { return at(w->rootLayout, "textName") == "护体宝甲"; }));
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.diamond), Value(49));
    step();
    EXPECT_TRUE(tipped("钻石不足"));

    // VIP 11: asked at once, no dialog; the server decides on the report.
    setCounter(g_TaskStatisticsType.Daily_doShimenADs, 6);
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.jifen), Value(60000));
    ASSERT_EQ(g_shimenMsg->getAdsFreeNum(), 20);
    const size_t shownDialogs = dialogs.size();
    ASSERT_TRUE(tap(w->rootLayout, "btnReload"));
    EXPECT_EQ(dialogs.size(), shownDialogs);
    pump([] { return false; }, 30);
    EXPECT_EQ(sent("request_smInfo").size(), 2u);  // nothing granted on the client
}

TEST_F(SectScreen, HandInChecksNormalAndPerfect) {
    // Task 3: two pills of kind "yao" for normal, three of grade 4 for perfect.
    auto w = openWithTasks();
    ASSERT_TRUE(w);
    ASSERT_TRUE(tap(w->rootLayout, "btnGet"));
    EXPECT_TRUE(tipped("请选择提交物品"));
    pump([] { return false; }, 20);
    EXPECT_EQ(sent("request_smInfo").size(), 1u);

    auto list = w->rootLayout->getChildAs<pf::ui::List>("rwList");
    ASSERT_TRUE(pf::ui::click(list->getChildAt(2)));
    EXPECT_EQ(w->touchID(), Value(3));
    ASSERT_TRUE(w->errorText());
    struct Case {
        int64_t goods;
        int held;
        B_mainRenwuSence::Met met;
        std::string reward;
    } cases[] = {
        {12000301, 3, B_mainRenwuSence::Met::normal, "1"},   // grade 2 under the perfect 4
        {12000300, 3, B_mainRenwuSence::Met::perfect, "2"},  // three of grade 4: doubled
        {12000300, 2, B_mainRenwuSence::Met::normal, "1"},   // two: not the perfect three
        {12000301, 1, B_mainRenwuSence::Met::unmet, "1"},
        {12000010, 5, B_mainRenwuSence::Met::unmet, "1"},    // another kind
    };
    for (const auto& c : cases) {
        g_bagMsg->setGoodsTbMsg(Value::object({{"id", c.goods}, {"number", c.held}}));
        pick(Value(c.goods));
        ports::b_seleEuqSence.closed("B_mainRenwuSence");
        EXPECT_FALSE(w->errorText());
        EXPECT_EQ(w->met(), c.met) << c.goods << " x" << c.held;
        EXPECT_EQ(at(w->rootLayout, "rewardItem/textNum"), c.reward) << c.goods << " x" << c.held;
        // The slot shows the perfect count.
        EXPECT_EQ(pageOf(w->rootLayout->getChild("handItem")->asCom(), "c1"), 1);
        EXPECT_EQ(at(w->rootLayout, "handItem/goods/textNum"), "3");
    }
    ASSERT_TRUE(tap(w->rootLayout, "btnGet"));
    ASSERT_TRUE(waitSent("request_smInfo", 2));
    EXPECT_EQ(sent("request_smInfo")[1].get("nType"), Value(2));
    EXPECT_EQ(sent("request_smInfo")[1].get("id"), Value(3));
    EXPECT_EQ(sent("request_smInfo")[1].get("tbClientMsg").get(1), Value(12000010));
    // The answer replaced task 1 and showed task 3 afresh, the picks emptied.
    ASSERT_TRUE(pump([] { return g_shimenMsg->getTbshimenMsg(Value(1)).get("rwCfgID") == Value(4); }));
    EXPECT_EQ(selection.tbl()->size(), 0u);
    EXPECT_TRUE(w->errorText());

    // Task 1 now: appraised "1" at level 10 for normal, any appraisal for perfect.
    ASSERT_TRUE(pf::ui::click(list->getChildAt(0)));
    pick(Value(102));  // appraisal 1 at level 10
    ports::b_seleEuqSence.closed("B_mainRenwuSence");
    EXPECT_EQ(w->met(), B_mainRenwuSence::Met::perfect);
    EXPECT_EQ(pageOf(w->rootLayout->getChild("handItem")->asCom(), "c1"), 2);
    EXPECT_EQ(at(w->rootLayout, "rewardItem/textNum"), "1000");
    pick(Value(111));  // quality 3, grade 1
    ports::b_seleEuqSence.closed("B_mainRenwuSence");
    EXPECT_EQ(w->met(), B_mainRenwuSence::Met::unmet);
    EXPECT_EQ(at(w->rootLayout, "rewardItem/textNum"), "500");
}

TEST_F(SectScreen, TitleLadder) {
    auto w = openWithTasks();
    ASSERT_TRUE(w);
    setSectExp(0);
    w->showSMYueli();
    auto pop = w->yueliPanle();
    ASSERT_TRUE(pop);
    EXPECT_EQ(at(pop, "textTitle"), "无称谓");
    auto stages = pop->getChildAs<pf::ui::List>("stageList");
    ASSERT_EQ(stages->numItems(), 19);
    EXPECT_EQ(pageOf(stages->getChildAt(0)->asCom(), "c1"), 2);
    for (int i = 1; i < stages->numChildren(); ++i)
        EXPECT_EQ(pageOf(stages->getChildAt(i)->asCom(), "c1"), 0) << i;
    EXPECT_EQ(at(pop, "textStage"), "外门1级");
    EXPECT_EQ(at(pop, "line1/title"), "【外门1级】：生命+20");
    EXPECT_TRUE(shown(pop, "line2"));
    EXPECT_FALSE(shown(pop, "line3"));  // the next stage's row

    // Stage 1 runs over levels 1-2: earned at level 2 (30 exp), not at level 1.
    setSectExp(10);
    w->showSMYueli();
    EXPECT_EQ(at(pop, "textTitle"), "外门1级");
    EXPECT_EQ(pageOf(pop, "c1"), 0);
    setSectExp(30);
    w->showSMYueli();
    EXPECT_EQ(pageOf(pop, "c1"), 1);
    auto bar = pop->getChildAs<pf::ui::ProgressBar>("bar");
    EXPECT_EQ(bar->max(), 30);  // row 3's needExp
    // Stage 3 (one level, row 4): reached at 100 exp.
    setSectExp(100);
    w->showSMYueli();
    EXPECT_EQ(pageOf(stages->getChildAt(2)->asCom(), "c1"), 2);
    EXPECT_EQ(pageOf(stages->getChildAt(1)->asCom(), "c1"), 1);
    EXPECT_EQ(pageOf(pop, "c1"), 1);
    setSectExp(99);
    w->showSMYueli();
    EXPECT_EQ(pageOf(stages->getChildAt(1)->asCom(), "c1"), 2);  // level 3 is stage 2
    ASSERT_TRUE(pf::ui::click(stages->getChildAt(2)));
    EXPECT_EQ(pageOf(pop, "c1"), 0);
    EXPECT_EQ(at(pop, "textSkill"), "闭关效率+1%");
    ASSERT_TRUE(tap(pop, "closeBtn"));
    EXPECT_FALSE(pop->visible());
    // Shown again, then another window replaces the screen: the popup goes with it.
    w->showSMYueli();
    w.reset();
    g_WndMgr->openWnd("b_farmSence");
    ASSERT_FALSE(g_WndMgr->getWnd("B_mainRenwuSence"));
    EXPECT_FALSE(g_GameDataMgr.rootObj->find("B_yueliSence"));
}

namespace {

// Stands for the item picker: keeps the arguments it was shown with.
struct PickerStandIn : WndObj {
    static inline std::vector<std::vector<Value>> shown;
    void openWnd(const std::vector<Value>& args) override { shown.push_back(args); }
};

}  // namespace

TEST_F(SectScreen, ThePickerOpensByTheTaskKind) {
    PickerStandIn::shown.clear();
    // A plain view of the picker's package, beside these tests.
    pf::ui::PackageRegistry::instance().addSearchDir(std::string(GAME_SOURCE_DIR) +
                                                     "/tests/app/views/daily/ui");
    registerWndClass(wndModuleName(*g_WndMgr->getTbWndMsg("b_seleEuqSence")),
                     [] { return std::make_shared<PickerStandIn>(); });
    auto w = openWithTasks();
    ASSERT_TRUE(w);
    auto list = w->rootLayout->getChildAs<pf::ui::List>("rwList");
    // Task 1 equipment, task 2 runes, task 3 goods.
    const int kinds[3] = {0, 2, 1};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(pf::ui::click(list->getChildAt(i)));
        ASSERT_TRUE(tap(w->rootLayout, "touchBtn"));
        ASSERT_EQ(PickerStandIn::shown.size(), static_cast<size_t>(i + 1));
        const auto& args = PickerStandIn::shown.back();
        ASSERT_EQ(args.size(), 6u);
        EXPECT_EQ(args[0], Value(i + 1));
        EXPECT_EQ(args[1], Value("B_mainRenwuSence"));
        EXPECT_EQ(args[2], Value(1));
        EXPECT_EQ(args[3], Value(kinds[i]));
        EXPECT_EQ(args[5], Value(2));
        g_WndMgr->closeWnd("b_seleEuqSence");
    }
    EXPECT_EQ(PickerStandIn::shown[0][4], Value("上交一件紫色以上的装备"));
    // Another caller's picker leaves the slot alone.
    pick(Value(101));
    ports::b_seleEuqSence.closed("c_lianqi");
    EXPECT_TRUE(w->errorText());
    ports::b_seleEuqSence.closed("B_mainRenwuSence");
    EXPECT_FALSE(w->errorText());
}
