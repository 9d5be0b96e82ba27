// The tower trial lobby over the shipped package, the sample tables and the sample server's
// trial answers: the first open's fetch, the start checks in their order, the revive
// prices, the attribute texts and the day's fight count.
#include "../daily/DailyEnv.h"
#include "app/control/batLY/batWndContorlLY.h"
#include "app/gData/tbMsg/shilianMsg.h"
#include "app/views/b_wjztSence.h"

namespace {

// Counts the calls that would open the battle screen, so a test can tell that a start passed its
// checks without running a fight.
struct OpenRecorder : batLYWndBridge {
    int opened = 0;
    void openScreen() override { ++opened; }
};

class TrialLobby : public DailyEnv {
  protected:
    void SetUp() override {
        DailyEnv::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the rest of this
        // setup has to be skipped by hand.
        if (HasFatalFailure()) return;
        for (const char* m : {"app.control.batLY.init", "app.gData.tbMsg.shilianMsg"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        ASSERT_TRUE(pf::ui::PackageRegistry::instance().addPackage("b_wjztSence"));
        // The role level is held in two places, the base message and the shell hook, and both must
        // give 70.
        g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(70));
        shellHooks().getRoleLev = [] { return std::pair<int64_t, bool>{70, false}; };
        // A fresh recorder for each test, shared with the bridge, so the count starts at 0.
        screen = std::make_shared<OpenRecorder>();
        setBatLYWndBridge(screen);
    }
    // The lobby open and shown with the sample server's floor.
    std::shared_ptr<b_wjztSence> lobby() {
        // EXPECT and a plain return, because ASSERT cannot be used in a function that returns a
        // value; callers must check the result for null.
        auto w = open<b_wjztSence>("b_wjztSence");
        EXPECT_TRUE(w);
        if (!w) return w;
        EXPECT_TRUE(pump([w] { return w->rootLayout->visible(); }));
        return w;
    }
    void setLineup(std::vector<int64_t> slots) {
        Value list = Value::table();
        for (int64_t v : slots) list.push(Value(v));
        g_baseMsg->setTbIntegerByID(Value(tbIntegerKEy.tbBatHero),
                                    Value::object({{"id", tbIntegerKEy.tbBatHero}, {"value", list}}));
    }
    // The counter's sub-key is the last two digits of the hero id, 90000003 giving 3, so ids that
    // share these digits would share one death mark.
    void dead(int64_t hero) { setCounter(g_TaskStatisticsType.Daily_deadHero, 1, Value(hero % 100)); }
    std::shared_ptr<OpenRecorder> screen;
};

}  // namespace

TEST_F(TrialLobby, TheFirstOpenFetchesOnceAndStaysHiddenUntilTheAnswer) {
    // Floor 4 is put in the store beforehand: it does not stop the fetch, and the title's floor 1
    // below can then only come from the answer.
    g_shilianMsg->setshilianTbMsg(Value::object({{"ceng", 4}}));
    auto w = open<b_wjztSence>("b_wjztSence");
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->rootLayout->visible());
    ASSERT_TRUE(waitSent("request_shilianInfo", 1));
    EXPECT_EQ(sent("request_shilianInfo")[0].get("nType"), Value(0));
    // The sample server's answer: floor 1, drawn and shown.
    ASSERT_TRUE(pump([w] { return w->rootLayout->visible(); }));
    EXPECT_EQ(at(w->rootLayout, "textTitle"), "上古炼狱（1层）");
    EXPECT_EQ(at(w->rootLayout, "textLingYu1"), "BOSS：前五回合每次受击只损失1点生命");
    // Opened again later: shown at once, nothing sent.
    g_WndMgr->openWnd("MainScene");
    // A floor the server never sent, so the title shows that the reopened lobby draws from the
    // store.
    g_shilianMsg->setshilianTbMsg(Value::object({{"ceng", 3}}));
    auto again = open<b_wjztSence>("b_wjztSence");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->rootLayout->visible());
    EXPECT_EQ(at(again->rootLayout, "textTitle"), "上古炼狱（3层）");
    // Leaves time for a late second request to go out before the count is checked.
    run(0.5);
    EXPECT_EQ(sent("request_shilianInfo").size(), 1u);
}

TEST_F(TrialLobby, TheStartChecksInTheirOrder) {
    auto w = lobby();
    ASSERT_TRUE(w);
    struct Case {
        const char* what;
        std::function<void()> given;
        std::string tip, dialog;
        int opened;
    } cases[] = {
        {"the tower cleared", [] { g_shilianMsg->setshilianTbMsg(Value::object({{"ceng", 351}})); },
         "目前版本只开放到350层", "", 0},
        {"a dead hero beats the fight cap, two dead and the free revive used",
         [this] {
             dead(90000001);
             dead(90000003);
             // The reset at the top of the loop leaves this counter alone, so the value lasts into
             // later cases until one sets it again.
             setCounter(g_TaskStatisticsType.Daily_LYHeroHfNumFree, 1);
             // The cap of 20 is reached as well, so the revive dialog in place of the cap's tip
             // proves which check comes first.
             setCounter(g_TaskStatisticsType.Daily_LYBatNums, 20);
         },
         "", "队伍有英雄已死亡，是否需要复活\n是否花费240元宝复活队伍英雄", 0},
        {"the free revive still open",
         [this] {
             dead(90000002);
             setCounter(g_TaskStatisticsType.Daily_LYHeroHfNumFree, 0);
         },
         "", "队伍有英雄已死亡，是否需要复活\n是否花费0元宝复活队伍英雄\n(每天首次免费)", 0},
        {"no hero", [this] { setLineup({0, -1, -1}); }, "请先上阵出战英雄", "", 0},
        {"the day's fights used up", [this] { setCounter(g_TaskStatisticsType.Daily_LYBatNums, 20); },
         "今日挑战次数已用完,请明日再来。", "", 0},
        {"a fight", [] {}, "", "", 1},
    };
    // Every case starts from floor 1, no deaths, no fights and a full lineup; given() then changes
    // only what its case needs, so it must run after these lines.
    for (const auto& c : cases) {
        g_shilianMsg->setshilianTbMsg(Value::object({{"ceng", 1}}));
        for (int64_t h : {90000001, 90000002, 90000003})
            setCounter(g_TaskStatisticsType.Daily_deadHero, 0, Value(h % 100));
        setCounter(g_TaskStatisticsType.Daily_LYBatNums, 0);
        setLineup({90000001, 90000002, 90000003});
        c.given();
        // The window is already open, so its hero slots are refreshed by hand after the stores
        // change and before the tap.
        w->setHeroItem();
        tips.clear();
        dialogs.clear();
        screen->opened = 0;
        ASSERT_TRUE(tap(w->rootLayout, "btnTz")) << c.what;
        // An empty expected text means that no tip, or below no dialog, appeared.
        EXPECT_EQ(tips.empty() ? "" : tips.back().text, c.tip) << c.what;
        EXPECT_EQ(dialogs.empty() ? "" : dialogs.back(), c.dialog) << c.what;
        EXPECT_EQ(screen->opened, c.opened) << c.what;
    }
    // Confirming the revive sends the dead heroes.
    dead(90000001);
    w->setHeroItem();
    dialogs.clear();
    ASSERT_TRUE(tap(w->rootLayout, "btnTz"));
    ASSERT_TRUE(confirm);
    confirm();
    // The first request is the lobby's own fetch on opening, so the revive is the second.
    ASSERT_TRUE(pump([this] { return sent("request_shilianInfo").size() >= 2; }));
    const Value revive = sent("request_shilianInfo").back();
    EXPECT_EQ(revive.get("nType"), Value(2));
    // Value tables count from 1, so this is the first dead hero, sent by its full id.
    EXPECT_EQ(revive.get({Value("tbClientMsg"), Value(1)}), Value(90000001));
}

TEST_F(TrialLobby, AttributeTextsRoundUpExceptTrueDamageAndSkillChanceAndTheCountShowsToday) {
    // Set above the cap on purpose: the label checked below shows 25/20, not a count cut to 20.
    setCounter(g_TaskStatisticsType.Daily_LYBatNums, 25);
    auto w = lobby();
    ASSERT_TRUE(w);
    // Sample floor 1: attack 72, true damage 1, skill chance 10.
    EXPECT_EQ(at(w->rootLayout, "textAtt2"), "攻击：72");
    // The second button shows values at 0.7 of the boss's: attack 72 gives 50.4, rounded up to 51,
    // while true damage 1 stays 0.7.
    ASSERT_TRUE(tap(w->rootLayout, "btnBoss2"));
    EXPECT_EQ(at(w->rootLayout, "textAtt2"), "攻击：51");
    EXPECT_EQ(at(w->rootLayout, "textAtt9"), "真实伤害：0.7");
    EXPECT_EQ(at(w->rootLayout, "textAtt10"), "技能几率：7");
    // Going back must give 72 again, so the scaling never builds up on values already shown.
    ASSERT_TRUE(tap(w->rootLayout, "btnBoss1"));
    EXPECT_EQ(at(w->rootLayout, "textAtt2"), "攻击：72");
    EXPECT_EQ(at(w->rootLayout, "txextQDNum"), "今日挑战：25/20");
    // A dead hero is marked on its slot.
    dead(90000002);
    w->setHeroItem();
    EXPECT_EQ(pageOf(w->rootLayout->getChildByPath("batHeroItem2/headItem")->asCom(), "c2"), 1);
    EXPECT_EQ(pageOf(w->rootLayout->getChildByPath("batHeroItem1/headItem")->asCom(), "c2"), 0);
    // The list holds full hero ids, not the two-digit sub-key of the counter.
    EXPECT_EQ(w->heroDeadCount, (std::vector<int64_t>{90000002}));
}
