// The older item views in test-only window rows (no row of the game's window table names
// them) and the two error popups over the UI root, on the sample server.
#include <map>

#include "app/common/cfgMsg.h"
#include "app/common/errorHook.h"
#include "app/control/taskConTrol.h"
#include "app/serverContorl/svSendLegacy.h"
#include "app/views/item/itemViews.h"
#include "app/views/legacy/PopupEnv.h"
#include "app/views/panle/errorPanles.h"

namespace {

// Feeds the item popups from four in-memory fakes, this one for hero grades, so each test fixes
// the numbers a view shows and reads back the calls its buttons make. SetUp moves the fakes into
// the globals and keeps raw pointers, through which a test changes grades, cards or stamina, even
// while a popup is open. An id without an entry gives a default Grade.
struct FakeGrades : heroGradeSource {
    std::map<int64_t, Grade> grades;
    Grade mathHeroYanSe(int64_t id) const override { return grades.count(id) ? grades.at(id) : Grade{}; }
    // Each attribute is a fixed multiple of the grade, so an expected text reveals which grade was
    // asked for: grade 2 gives dps 200, and grade 4 gives hp 4000.
    Value mathAtt(int64_t, int64_t grade) const override {
        return Value::object({{"dps", grade * 100}, {"def", grade * 10}, {"hp", grade * 1000}});
    }
    // The clip of the hero's package, with the show row the hero's table gives it.
    std::map<int64_t, std::pair<std::string, Value>> clips;
    // Builds the package's "clip" component and detaches its "movie" child, so that the popup can
    // put the movie under its own holder. A hero without an entry gets an empty Clip; a component
    // that can't be built gives a null movie together with the show row.
    Clip getShowPlayerMovieClip(int64_t id) const override {
        auto it = clips.find(id);
        if (it == clips.end()) return {};
        auto made = pf::ui::UIRoot::createObject(it->second.first, "clip");
        auto movie = made && made->asCom() ? made->asCom()->getChild("movie") : nullptr;
        if (movie) movie->removeFromParent();
        return {movie, it->second.second};
    }
};
struct FakeBattles : battleControlSource {
    // Log of the actions started, in call order, as a word followed by the arguments. Tests
    // compare these strings literally, so changing a format here means changing the expectations
    // too.
    std::vector<std::string> calls;
    // The same cost for any id; it is the "12" the defeat popup shows for floor 100102.
    double getFBEquTl(int64_t) const override { return 12; }
    void batBtnContorl_fuben(int64_t id) override { calls.push_back("floor " + std::to_string(id)); }
    void batBtnContorl(int64_t id) override { calls.push_back("map " + std::to_string(id)); }
    // This value and the tag below reappear in the log as "replay 3 9" when a popup asks to fight
    // again.
    int64_t batType() const override { return 3; }
    int64_t batIDTag() const override { return 9; }
    void startBattleContorl(int64_t t, int64_t tag) override {
        calls.push_back("replay " + std::to_string(t) + " " + std::to_string(tag));
    }
    // Answer for the stamina check; a test sets it to false to block a sweep.
    bool stamina = true;
    bool getFubenNeedTiLi(int64_t) const override { return stamina; }
    void test_BatContorl(int64_t kind, int64_t id, int64_t count) override {
        calls.push_back("sweep " + std::to_string(kind) + " " + std::to_string(id) + " " + std::to_string(count));
    }
    // The successor is simply id + 1, so going on from map 1 is logged as "map 2".
    int64_t getNextFubenID(int64_t id) const override { return id + 1; }
};
struct FakeWin : battleWinSource {
    // Hero ids by slot, where 0 stands for an empty slot.
    std::vector<int64_t> lineUp;
    bool card15 = false, card30 = false;
    std::vector<int64_t> getbatHeroMsg() const override { return lineUp; }
    // Seconds: 75 is shown as 1:15 in the victory popup.
    double getBatTime() const override { return 75; }
    int64_t energy() const override { return 40; }
    bool isYueKaOpen15() const override { return card15; }
    bool isYueKaOpen30() const override { return card30; }
};
struct FakeMap : curMapSource {
    int64_t getCurMapKey() const override { return 4; }
};

constexpr int64_t kSwordsman = 90000001, kMage = 90000002, kRanger = 90000003;

class ItemViewsTest : public PopupEnv {
  protected:
    void SetUp() override {
        auto row = [](const char* component) {
            WndRow r;
            r.path = r.package = "b_itemViews";
            r.component = component;
            r.module = std::string("item/") + component;
            return r;
        };
        // Replaces the whole table of extra rows, and TearDown empties it again. The key is the id
        // used with showWnd and need not equal the component name, as the first row shows.
        wndMsgExtra() = {{"HeroSuoPian", row("Item_HeroSuoPian")},
                         {"battleDropFailItem", row("battleDropFailItem")},
                         {"battleDropWinItem", row("battleDropWinItem")},
                         {"z_omponent2", row("z_omponent2")}};
        PopupEnv::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the setup would carry on over a half-built environment.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(addShipped("b_itemViews"));
        ASSERT_TRUE(addShipped("A_main"));
        for (const char* m : {"app.views.panle.A_Error", "app.views.panle.erro_panle"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        auto g = std::make_unique<FakeGrades>();
        // The raw pointer is taken before the move, because g is null afterwards. The global owns
        // the fake, so the pointer is good only until TearDown resets that global.
        grades = g.get();
        g_heroGradeMsg = std::move(g);
        auto b = std::make_unique<FakeBattles>();
        battles = b.get();
        g_battleControlFactory = std::move(b);
        g_mapMsg = std::make_unique<FakeMap>();
        auto w = std::make_unique<FakeWin>();
        win = w.get();
        g_battleWinMsg = std::move(w);
        g_WndMgr->openWnd("MainScene");  // the window the popups open over
        // Comes last in the setup, so the counts the tests wait for start from zero at this point.
        countSentFromHere({"request_mapMsg", "request_mapInfo"});
    }
    // The sources and the extra rows are globals that outlive the fixture, so they must be emptied
    // here or they would leak into the next test. The rows go last, after the base class has
    // finished its own teardown.
    void TearDown() override {
        g_heroGradeMsg.reset();
        g_battleControlFactory.reset();
        g_mapMsg.reset();
        g_battleWinMsg.reset();
        PopupEnv::TearDown();
        wndMsgExtra().clear();
    }
    // Gives the layout only while the window is the topmost one. A null result therefore means
    // closed or covered, not necessarily closed.
    std::shared_ptr<pf::ui::Component> top(const std::string& id) {
        auto w = g_WndMgr->getWnd(id);
        return w && g_WndMgr->getTopWndID() == id ? w->rootLayout : nullptr;
    }
    // One queue entry: the hero id and one shard of it.
    static Value shard(int64_t hero) { return Value::array({Value(hero), Value(1)}); }
    FakeGrades* grades = nullptr;
    FakeBattles* battles = nullptr;
    FakeWin* win = nullptr;
};

TEST_F(ItemViewsTest, AShardQueueShowsOnePopupPerEntry) {
    // Grade 2 with 3 of 10 shards: the shard of the queue entry makes it 4 of 10, which the bar
    // reaches after its tween, and the grade stays.
    grades->grades[kSwordsman] = {2, 3, 10};
    grades->grades[kMage] = {3, 4, 5};  // one shard short of the next grade
    grades->grades[kRanger] = {7, 0, 0};  // top grade
    g_WndMgr->showWnd("HeroSuoPian", {Value::array({shard(kSwordsman), shard(kMage), shard(kRanger)})});
    auto view = top("HeroSuoPian");
    ASSERT_TRUE(view);
    auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(view->getChild("heroSuiPian"));
    EXPECT_EQ(text(view, "attDps1"), "200");
    // Page 1 is expected for an entry that stays in its grade; the mage below, who rises from 3 to
    // 4, gets page 0.
    EXPECT_EQ(pageOf(view, "c1"), 1);
    run(2);
    EXPECT_EQ(bar->value(), 4);
    EXPECT_EQ(bar->max(), 10);

    // The next entry: both grades and the grade-up tip after its transition.
    g_WndMgr->closeWnd("HeroSuoPian");
    // Closing a popup is what brings up the next entry, and it needs a moment to appear. The view
    // is looked up again after each close instead of being reused.
    run(0.1);
    view = top("HeroSuoPian");
    ASSERT_TRUE(view);
    EXPECT_EQ(text(view, "nameText"), "法师");
    EXPECT_EQ(pageOf(view, "c1"), 0);
    // The second column holds the new grade: 4 * 1000 from mathAtt.
    EXPECT_EQ(text(view, "attHp2"), "4000");
    run(2);
    EXPECT_TRUE(tipped("英雄颜色提升"));

    // The last: at the top grade the bar is full and nothing tweens.
    g_WndMgr->closeWnd("HeroSuoPian");
    run(0.1);
    view = top("HeroSuoPian");
    ASSERT_TRUE(view);
    bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(view->getChild("heroSuiPian"));
    EXPECT_EQ(text(view, "heroSuiPianText"), "英雄已升至最高");
    run(2);
    // The top grade has 0 shards needed, so value and maximum are expected as a fixed 100 of 100
    // instead of coming from the counts.
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(bar->max(), 100);
    g_WndMgr->closeWnd("HeroSuoPian");
    run(0.1);
    // With the queue used up, the close brings no further popup.
    EXPECT_FALSE(top("HeroSuoPian"));
}

// The popup adds the hero's own package ("hero/" and the hero's packag) and places its clip
// in "heroTest" at scale 1.1 and (pos2X, pos2Y - 20), playing the frames of frameZL forever;
// the next entry's clip replaces it.
TEST_F(ItemViewsTest, AShardPopupPlacesTheHerosClipFromItsPackage) {
    pf::ui::PackageRegistry::instance().addSearchDir(std::string(GAME_SOURCE_DIR) + "/tests/app/views/legacy/fixtures");
    // The Value is a handle on the shared config row, not a private copy, so the "packag" set
    // below is what the popup reads. It has to be taken out again before the test ends, or later
    // tests would see it.
    const Value row = getCfgMsg("role_D", Value(kSwordsman));
    ASSERT_TRUE(row.isTable());
    row.set("packag", Value("heroJianshi"));
    grades->grades[kSwordsman] = {2, 3, 10};
    grades->grades[kMage] = {3, 1, 5};
    grades->clips[kSwordsman] = {"hero/heroJianshi",
                                 Value::object({{"pos2X", 120}, {"pos2Y", 260}, {"frameZL", "4_11"}})};
    grades->clips[kMage] = {"hero/heroJianshi", Value::object({{"pos2X", 10}, {"pos2Y", 20}, {"frameZL", "0_3"}})};
    // Proves the package is not there beforehand, so that finding it after showWnd shows the popup
    // added it.
    EXPECT_FALSE(pf::ui::PackageRegistry::instance().hasPackage("hero/heroJianshi"));
    g_WndMgr->showWnd("HeroSuoPian", {Value::array({shard(kSwordsman), shard(kMage)})});
    auto view = top("HeroSuoPian");
    ASSERT_TRUE(view);
    EXPECT_TRUE(pf::ui::PackageRegistry::instance().hasPackage("hero/heroJianshi"));
    auto holder = std::dynamic_pointer_cast<pf::ui::Component>(view->getChild("heroTest"));
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->children().size(), 1u);
    auto clip = std::dynamic_pointer_cast<pf::ui::MovieClip>(holder->children()[0]);
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->scaleX(), 1.1);
    EXPECT_DOUBLE_EQ(clip->x(), 120);
    // 260 from the show row minus the fixed 20.
    EXPECT_DOUBLE_EQ(clip->y(), 240);
    // Three seconds make 30 steps, more than three passes over the eight frames, so a clip that
    // played the range just once would have stopped by now.
    run(3);  // 24 frames at 0.1 s: forever within 4..11
    EXPECT_TRUE(clip->playing());
    EXPECT_GE(clip->frame(), 4);
    EXPECT_LE(clip->frame(), 11);
    row.set("packag", Value());

    g_WndMgr->closeWnd("HeroSuoPian");
    run(0.1);
    view = top("HeroSuoPian");
    ASSERT_TRUE(view);
    holder = std::dynamic_pointer_cast<pf::ui::Component>(view->getChild("heroTest"));
    ASSERT_EQ(holder->children().size(), 1u);
    // The mage's pos2Y of 20 minus 20. That it is the only child is what shows the swordsman's
    // clip was taken out.
    EXPECT_DOUBLE_EQ(holder->children()[0]->y(), 0);
}

TEST_F(ItemViewsTest, DefeatPopupNamesThePlaceAndItsCost) {
    struct Case {
        int64_t id;
        // The expected texts of the name and cost labels, then the log entry expected from the
        // next button; an empty one means no call at all.
        std::string name, cost, next;
    };
    const std::vector<Case> cases = {
        {100101, "迷雾森林【第3层】", "6", "floor 100101"},
        {100102, "幽暗洞窟【第5层】", "12", "floor 100102"},  // type 4: the battle control's cost
        {-1, "竞技场", "0", ""},                             // the arena: next does nothing
        {1, "迷雾森林【普通】", "10", "map 1"},
    };
    for (const auto& c : cases) {
        // The log is compared as a whole below, so calls from the case before must not remain in
        // it.
        battles->calls.clear();
        g_WndMgr->showWnd("battleDropFailItem", {Value(c.id)});
        auto view = top("battleDropFailItem");
        ASSERT_TRUE(view) << c.id;
        EXPECT_EQ(text(view, "text_name"), c.name) << c.id;
        EXPECT_EQ(text(view, "Label"), c.cost) << c.id;
        // The tap has to land in the arena case too; only the log tells that nothing was started.
        ASSERT_TRUE(testsupport::tapIn(view, "Button_next"));
        EXPECT_EQ(battles->calls, c.next.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.next}) << c.id;
        g_WndMgr->closeWnd("battleDropFailItem");
    }
    g_WndMgr->showWnd("battleDropFailItem", {Value(-1)});
    ASSERT_TRUE(testsupport::tapIn(top("battleDropFailItem"), "Button_reBat"));
    // Type and tag come from the battle control (3 and 9), not from the -1 the popup was opened
    // with.
    EXPECT_EQ(battles->calls.back(), "replay 3 9");
}

TEST_F(ItemViewsTest, VictoryAfterASweepShowsTheAnswerAndCountsFreeSweeps) {
    ASSERT_TRUE(g_taskConTrol);
    win->lineUp = {kSwordsman, 0, kMage};
    g_WndMgr->showWnd("battleDropWinItem", {Value(100101), Value(true)});
    auto view = top("battleDropWinItem");
    ASSERT_TRUE(view);
    EXPECT_EQ(g_WinmapCfgID, 100101);
    EXPECT_EQ(text(view, "text_name"), "迷雾森林【第3层】");
    EXPECT_EQ(text(view, "Label"), "6");  // the next fight's cost replaces "6/40"
    EXPECT_EQ(text(view, "text_time"), "用时：1:15");
    auto heroes = std::dynamic_pointer_cast<pf::ui::List>(view->getChild("listView_hero"));
    auto drops = std::dynamic_pointer_cast<pf::ui::List>(view->getChild("listView_item"));
    ASSERT_TRUE(heroes && drops);
    ASSERT_EQ(heroes->numChildren(), 2);  // the empty slot has no row
    EXPECT_FALSE(drops->visible());
    ASSERT_TRUE(waitSent("request_mapInfo", 1));
    const Value report = sent("request_mapInfo")[0];
    EXPECT_EQ(report.get("nType").asInt(), 11);
    EXPECT_EQ(report.get("id").asInt(), 100101);
    // The 0 in the line-up is left out of the report as well as out of the list.
    EXPECT_EQ(report.get("heroID").len(), 2);

    // The answer: two drops, then every hero row shows the gain.
    openResponseTagFunc(svSendLegacy::kMapInfoTag,
                        {Value::array({Value::object({{"id", 1001}, {"addNumber", 2}}),
                                       Value::object({{"id", 1002}, {"addNumber", 5}})}),
                         Value(30)});
    // The list was hidden before the answer, so it is the answer that reveals it.
    EXPECT_TRUE(drops->visible());
    EXPECT_EQ(drops->numItems(), 2);
    EXPECT_EQ(text(view, "Button_next"), "继续扫荡");
    run(1);
    // Child indexes start at 0 and the empty slot made no row, so index 1 is the mage although she
    // stands in the third slot.
    auto row = std::dynamic_pointer_cast<pf::ui::Component>(heroes->getChildAt(1));
    ASSERT_TRUE(row);
    EXPECT_EQ(text(row, "heroItem"), "法师");
    EXPECT_EQ(text(row, "text_add"), "+30");
    EXPECT_TRUE(row->getChild("text_add")->visible());

    // Three free sweeps a day; then only the 30-day card lets the player sweep on.
    const Value key(g_TaskStatisticsType.Daily_saodangFreeNum);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(testsupport::tapIn(view, "Button_next"));
    EXPECT_EQ(battles->calls.size(), 3u);
    EXPECT_EQ(battles->calls.back(), "sweep 1 100101 1");
    // The fourth tap is refused: a tip appears, while the log and the daily counter both stay at
    // 3.
    ASSERT_TRUE(testsupport::tapIn(view, "Button_next"));
    EXPECT_TRUE(tipped("每天只有3次免费扫荡 "));
    EXPECT_EQ(battles->calls.size(), 3u);
    EXPECT_EQ(g_taskConTrol->getTaskFinishNum(key).asInt(), 3);
    // The card is read at the tap, so changing it while the popup is open is enough to lift the
    // limit.
    win->card30 = true;
    ASSERT_TRUE(testsupport::tapIn(view, "Button_next"));
    EXPECT_EQ(battles->calls.size(), 4u);
    battles->stamina = false;  // without the stamina nothing happens
    ASSERT_TRUE(testsupport::tapIn(view, "Button_next"));
    EXPECT_EQ(battles->calls.size(), 4u);
}

TEST_F(ItemViewsTest, VictoryOnAMapIgnoresALateAnswerAndNeedsTheHalfMonthCardToReplay) {
    g_WndMgr->showWnd("battleDropWinItem", {Value(1), Value(false)});
    auto view = top("battleDropWinItem");
    ASSERT_TRUE(view);
    EXPECT_EQ(text(view, "text_name"), "迷雾森林【普通】");
    EXPECT_EQ(text(view, "Label"), "5");
    ASSERT_TRUE(waitSent("request_mapInfo", 1));
    // A plain map win reports type 1, where the swept floor in the test before reports 11.
    EXPECT_EQ(sent("request_mapInfo")[0].get("nType").asInt(), 1);
    ASSERT_TRUE(testsupport::tapIn(view, "Button_next"));
    EXPECT_EQ(battles->calls, std::vector<std::string>{"map 2"});
    ASSERT_TRUE(testsupport::tapIn(view, "Button_reBat"));
    // Without the card the replay button only gives this tip; once card15 is set, the same button
    // starts the replay.
    EXPECT_TRUE(tipped("还未开启半月卡"));
    win->card15 = true;
    ASSERT_TRUE(testsupport::tapIn(view, "Button_reBat"));
    EXPECT_EQ(battles->calls.back(), "replay 3 9");

    // Fetched before the close: the shared pointer keeps the list alive, so it can still be
    // inspected once the window is gone.
    auto drops = std::dynamic_pointer_cast<pf::ui::List>(view->getChild("listView_item"));
    g_WndMgr->closeWnd("battleDropWinItem");
    openResponseTagFunc(svSendLegacy::kMapInfoTag, {Value::array({Value::object({{"id", 1001}, {"addNumber", 2}})}), Value(30)});
    run(1);
    EXPECT_FALSE(drops->visible());
    EXPECT_EQ(drops->numItems(), 0);
}

TEST_F(ItemViewsTest, TheBossRewardIsClaimedOnce) {
    g_WndMgr->showWnd("z_omponent2");
    ASSERT_TRUE(top("z_omponent2"));
    ASSERT_TRUE(testsupport::tapIn(top("z_omponent2"), "btnGet"));
    ASSERT_TRUE(waitSent("request_mapMsg", 2));
    // Leaves time for the window to close and for a surplus request to arrive; waitSent alone
    // would not rule out a third one.
    run(0.3);
    const auto s = sent("request_mapMsg");
    ASSERT_EQ(s.size(), 2u);  // the close after the claim claims nothing more
    EXPECT_EQ(s[0].get("nType").asInt(), 4);
    // A missing field and 0 are both accepted as "no ad".
    EXPECT_TRUE(s[0].get("isAds").isNil() || s[0].get("isAds").asInt() == 0);
    EXPECT_EQ(s[1].get("nType").asInt(), 1);
    // FakeMap reports 4 as the current map key; the second request carries 5.
    EXPECT_EQ(s[1].get("id").asInt(), 5);
    EXPECT_FALSE(top("z_omponent2"));

    // Closed without a claim: the close claims.
    g_WndMgr->showWnd("z_omponent2");
    g_WndMgr->closeWnd("z_omponent2");
    // The count runs on through the test: two requests from the tapped claim plus two from this
    // close.
    ASSERT_TRUE(waitSent("request_mapMsg", 4));
}

TEST_F(ItemViewsTest, ErrorPopups) {
    g_A_Error->openWnd("出错：stack");
    ASSERT_TRUE(g_A_Error->view());
    EXPECT_EQ(text(g_A_Error->view(), "testDec"), "出错：stack");
    ASSERT_TRUE(testsupport::tapIn(g_A_Error->view(), "closeBtn"));
    EXPECT_FALSE(g_A_Error->view());

    // Filled in beforehand so that the check after the close can show that closing empties it.
    g_erroStr = "last error";
    g_erro_panle->openWnd("说明", std::string("标题"));
    auto popup = g_erro_panle->view();
    ASSERT_TRUE(popup);
    EXPECT_EQ(text(popup, "dec1"), "说明");
    EXPECT_EQ(text(popup, "text"), "标题");
    // The popup starts at x 355, so the tap at x 100 below falls on the backdrop and not on the
    // popup.
    EXPECT_EQ(popup->x(), 355);
    EXPECT_TRUE(pf::ui::tapAt(100, 200).claimed);  // the backdrop beside the popup closes it
    EXPECT_FALSE(g_erro_panle->view());
    EXPECT_FALSE(g_erro_panle->backdrop());
    EXPECT_TRUE(g_erroStr.empty());
    // The title is optional; left out, the popup falls back to its default heading.
    g_erro_panle->openWnd("无标题");
    EXPECT_EQ(text(g_erro_panle->view(), "text"), "提示");
    g_erro_panle->closeWnd();
}

}  // namespace
