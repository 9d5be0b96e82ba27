// The treasure-exploration dispatch popup over the UI root, on the sample server: the
// countdown's time-up request, the event lines and their renewal, hero selection and the
// start of an exploration.
#include "app/views/panle/ComponentShaoDang.h"
#include "app/common/cfgMsg.h"
#include "app/views/legacy/PopupEnv.h"
#include "platform/engine/Random.h"
#include "platform/settings/Settings.h"
#include "app/views/shopViewParts.h"

namespace {

using shopView::str;

constexpr int64_t kTreasure = 3;
constexpr int64_t kSwordsman = 90000001, kMage = 90000002, kRanger = 90000003;

// Puts fakes behind the treasure store and the hero source, with all three heroes activated. Time
// is moved by hand from kNow with g_setCursvTime, while run() lets the popup's own timers fire; a
// countdown needs both.
class TreasureDispatchTest : public PopupEnv {
  protected:
    void SetUp() override {
        PopupEnv::SetUp();
        if (HasFatalFailure()) return;
        auto b = std::make_unique<FakeBaozang>();
        // The globals own the fakes; store and heroes only point into them, so tests can change
        // records while the popup is open.
        store = b.get();
        g_baozangMsg = std::move(b);
        auto h = std::make_unique<FakeExploreHeroes>();
        heroes = h.get();
        g_exploreHeroMsg = std::move(h);
        for (int64_t id : {kSwordsman, kMage, kRanger}) heroes->heroes[id] = Value::object({{"bJihuo", 1}});
        ASSERT_TRUE(g_ComponentShaoDang);
        countSentFromHere({"request_BZContorl"});
    }
    void TearDown() override {
        // Comes first because a test's random source may capture its local variables by reference,
        // and those are gone when TearDown runs.
        pf::setRandomSource(nullptr);
        if (g_ComponentShaoDang) g_ComponentShaoDang->closeWnd();
        PopupEnv::TearDown();
    }
    // Tests pass -1 for a treasure nobody is exploring and kNow - n for one begun n seconds ago.
    // With the default length, kNow - 3590 leaves 3600 - 3590 = 10 seconds.
    void treasure(double started, double seconds = 3600) {
        store->records.set(Value(kTreasure),
                           Value::object({{"nStarTime", started}, {"needTIme", seconds}, {"needTiliValue", 40},
                                          {"mapID", 1}, {"levPJ", 2}, {"heroID", Value::array({})}}));
    }
    std::shared_ptr<pf::ui::Component> panel() const { return g_ComponentShaoDang->view(); }
    // The start of an exploration uses the same request name with nType 2, so only type 7 is
    // counted here.
    std::vector<Value> timeUps() {
        std::vector<Value> out;
        for (const auto& r : sent("request_BZContorl"))
            if (r.get("nType").asInt() == 7) out.push_back(r);
        return out;
    }
    FakeBaozang* store = nullptr;
    FakeExploreHeroes* heroes = nullptr;
};

TEST_F(TreasureDispatchTest, TimeUpIsSentOnceWhenTheCountdownRunsOut) {
    treasure(kNow - 3590);  // ten seconds left
    g_ComponentShaoDang->openWnd(kTreasure);
    ASSERT_TRUE(panel());
    EXPECT_EQ(pageOf(panel(), "c2"), 1);
    EXPECT_EQ(text(panel(), "tsTime"), "10秒");
    EXPECT_EQ(text(panel(), "tsDec"), "正在探索中..");
    // Just over a second, enough for one tick, which adds a dot to the line.
    run(1.05);
    EXPECT_EQ(text(panel(), "tsDec"), "正在探索中...");
    // Twelve steps for ten seconds: the two after the end would show a time-up sent again on each
    // tick at zero.
    for (int s = 1; s <= 12; ++s) {
        g_setCursvTime(kNow + s);
        run(1.0);
    }
    EXPECT_EQ(text(panel(), "tsTime"), "0秒");
    ASSERT_TRUE(waitSent("request_BZContorl", 1));
    run(0.5);
    ASSERT_EQ(timeUps().size(), 1u);
    EXPECT_EQ(timeUps()[0].get("id").asInt(), kTreasure);
}

TEST_F(TreasureDispatchTest, OpeningLoadsTheMapScenesPackage) {
    auto& reg = pf::ui::PackageRegistry::instance();
    reg.addSearchDir(std::string(GAME_SOURCE_DIR) + "/tests/app/views/legacy/fixtures");
    // Removed beforehand, so finding the package afterwards proves that opening the popup loaded
    // it.
    reg.removePackage("b_mapSence");
    treasure(-1);
    g_ComponentShaoDang->openWnd(kTreasure);
    ASSERT_TRUE(panel());
    EXPECT_TRUE(reg.hasPackage("b_mapSence"));
}

TEST_F(TreasureDispatchTest, AnExplorationAlreadyOverSendsTimeUpOnceOnOpen) {
    // 4000 seconds into 3600 leaves -400, which must be shown as 0 and not as a negative time.
    treasure(kNow - 4000);
    g_ComponentShaoDang->openWnd(kTreasure);
    EXPECT_EQ(text(panel(), "tsTime"), "0秒");
    ASSERT_TRUE(waitSent("request_BZContorl", 1));
    for (int s = 1; s <= 3; ++s) {
        g_setCursvTime(kNow + s);
        run(1.0);
    }
    // Neither the opening nor the three ticks after it may repeat the request.
    EXPECT_EQ(timeUps().size(), 1u);
}

TEST_F(TreasureDispatchTest, EventLinesAreRenewedOnlyAfterFifteenMinutes) {
    // The draws answer with the top of each range they are asked for, and the ranges are kept.
    std::vector<std::pair<int64_t, int64_t>> ranges;
    pf::setRandomSource([&](int64_t m, int64_t n, const char*) {
        ranges.emplace_back(m, n);
        // The size is taken after the push, so draws 1 and 3 return the upper bound and draws 2
        // and 4 the lower: 450, 101, 900, 101.
        return ranges.size() % 2 ? n : m;
    });
    treasure(kNow - 60);
    g_ComponentShaoDang->openWnd(kTreasure);
    // Each line takes two draws, first how many seconds ago and then the id of its text. The
    // second line's time starts at 450, where the first one's range ends.
    const std::vector<std::pair<int64_t, int64_t>> asked = {{1, 450}, {101, 118}, {450, 900}, {101, 118}};
    EXPECT_EQ(ranges, asked);
    const std::string line1 = ComponentShaoDang::eventLine(450, str(getCfgMsg("cnStr_D", 101).get("des")));
    const std::string line2 = ComponentShaoDang::eventLine(900, str(getCfgMsg("cnStr_D", 101).get("des")));
    EXPECT_EQ(text(panel(), "shijianDec1"), line1);
    EXPECT_EQ(text(panel(), "shijianDec2"), line2);
    // 450 seconds are 7 x 60 + 30, written as minutes and seconds.
    EXPECT_EQ(line1, "(7分30秒前)" + str(getCfgMsg("cnStr_D", 101).get("des")));
    EXPECT_EQ(pf::settings().getString("tsShiTimeStr1"), line1);

    // 900 seconds later: the stored lines again, nothing drawn.
    g_ComponentShaoDang->closeWnd();
    // Exactly 900 seconds still count as fresh; the limit is passed only at 901.
    g_setCursvTime(kNow + 900);
    g_ComponentShaoDang->openWnd(kTreasure);
    EXPECT_EQ(ranges.size(), 4u);
    EXPECT_EQ(text(panel(), "shijianDec1"), line1);

    // One second more: drawn anew, with the bottom of each range.
    pf::setRandomSource([&](int64_t m, int64_t n, const char*) {
        ranges.emplace_back(m, n);
        return m;
    });
    g_ComponentShaoDang->closeWnd();
    g_setCursvTime(kNow + 901);
    g_ComponentShaoDang->openWnd(kTreasure);
    ASSERT_EQ(ranges.size(), 8u);
    // The lower bounds are now 1 and 450 seconds, so both lines must differ from the stored ones.
    EXPECT_EQ(text(panel(), "shijianDec1"), ComponentShaoDang::eventLine(1, str(getCfgMsg("cnStr_D", 101).get("des"))));
    EXPECT_EQ(text(panel(), "shijianDec2"), ComponentShaoDang::eventLine(450, str(getCfgMsg("cnStr_D", 101).get("des"))));
    // The time of the new draw is stored, so the next fifteen minutes count from here.
    EXPECT_EQ(pf::settings().getInt("tsShiTime"), static_cast<int64_t>(kNow + 901));
}

TEST_F(TreasureDispatchTest, HeroesFillTheSlotsAndTheStartReachesTheServer) {
    treasure(-1);
    heroes->heroes[kMage].set(Value("bzTli"), Value(30));  // below the 40 asked
    g_ComponentShaoDang->openWnd(kTreasure);
    // Looks the row up at each use, so a list filled again by a reopening cannot leave a stale row
    // in a test.
    auto row = [&](int64_t id) { return rowOf(panel(), "heroList", id); };
    ASSERT_TRUE(row(kSwordsman));
    EXPECT_EQ(pageOf(panel(), "c1"), 0);
    EXPECT_EQ(pageOf(panel()->getChild("heroItem1")->asCom(), "c3"), 1);

    ASSERT_TRUE(testsupport::tapIn(row(kMage), "heroHead"));
    EXPECT_TRUE(tipped(str(getCfgMsg("role_D", kMage).get("name")) + "体力不足"));
    // Nobody is selected yet, as the tired mage was turned away, so the start is refused too.
    ASSERT_TRUE(testsupport::tapIn(panel(), "btnGotoD"));
    EXPECT_TRUE(tipped("需要派出2个英雄"));

    // A hero in slot 2 with slot 1 empty leaves slot 2 and slot 1 stays empty.
    ASSERT_TRUE(testsupport::tapIn(row(kSwordsman), "heroHead"));
    ASSERT_TRUE(testsupport::tapIn(row(kRanger), "heroHead"));
    EXPECT_EQ((std::array<int64_t, 2>{kSwordsman, kRanger}), g_ComponentShaoDang->selection());
    // A second tap takes a hero out: the slots go from swordsman and ranger to 0 and ranger, then
    // to 0 and 0. Nobody moves up into the free slot.
    ASSERT_TRUE(testsupport::tapIn(row(kSwordsman), "heroHead"));
    ASSERT_TRUE(testsupport::tapIn(row(kRanger), "heroHead"));
    EXPECT_EQ((std::array<int64_t, 2>{0, 0}), g_ComponentShaoDang->selection());
    EXPECT_EQ(pageOf(panel()->getChild("heroItem1")->asCom(), "c3"), 1);

    heroes->heroes.erase(kMage);  // not owned: no button
    g_ComponentShaoDang->openWnd(kTreasure);
    EXPECT_EQ(pageOf(row(kMage), "c1"), 3);
    ASSERT_TRUE(testsupport::tapIn(row(kSwordsman), "heroHead"));
    ASSERT_TRUE(testsupport::tapIn(row(kRanger), "heroHead"));
    EXPECT_EQ(pageOf(row(kRanger), "c2"), 1);
    ASSERT_TRUE(testsupport::tapIn(panel(), "btnGotoD"));
    // The refused start earlier sent nothing, so the first request on record is this one.
    ASSERT_TRUE(waitSent("request_BZContorl", 1));
    const Value start = sent("request_BZContorl")[0];
    EXPECT_EQ(start.get("nType").asInt(), 2);
    // The heroes travel in a table keyed from 1, in slot order.
    EXPECT_EQ(start.get("heroID").get(Value(1)).asInt(), kSwordsman);
    EXPECT_EQ(start.get("heroID").get(Value(2)).asInt(), kRanger);
}

TEST_F(TreasureDispatchTest, GradeRaiseRefusals) {
    treasure(kNow - 10);
    store->records.get(Value(kTreasure)).set(Value("addlevPJ"), Value(1));
    // With 1000 diamonds at hand, the refusal below comes from the earlier raise and not from the
    // price.
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.diamond), Value(1000));
    g_ComponentShaoDang->openWnd(kTreasure);
    EXPECT_EQ(text(panel(), "resText"), "40");
    ASSERT_TRUE(testsupport::tapIn(panel(), "btnLev"));
    EXPECT_TRUE(tipped("本次探索已升级过"));
    store->records.get(Value(kTreasure)).set(Value("levPJ"), Value(7));
    g_ComponentShaoDang->openWnd(kTreasure);
    EXPECT_FALSE(shown(panel(), "btnLev"));
    // Leaves time for a stray request before both checks for silence.
    run(0.2);
    EXPECT_TRUE(timeUps().empty());
    EXPECT_TRUE(sent("request_BZContorl").empty());
}

}  // namespace
