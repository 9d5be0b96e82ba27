// The exploration field against the shipped sample server on its own thread, by taps: the
// second account (level 35) opens it from the hub's feature list, its avatar walks where
// the field is touched, a monster out of a portal is shot for coins, and a raid on another
// player plays its short fight and shows the spoils. The raid's result is drawn to a PNG
// (the picture in docs/ comes from this test: EXPLORE_PNG=docs/explore.png runs it into
// that file).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "SampleEnv.h"
#include "app/common/g_Function.h"
#include "app/gData/tbMsg/fubenMsgPK.h"
#include "app/views/B_mapFubenPlayer.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Random.h"
#ifdef GAME_HAVE_DESKTOP
#include "platform/desktop/Desktop.h"
#endif

namespace {

class ExploreRoad : public SampleLogin {
  protected:
    std::string scenarioFile() const override { return "rich.json"; }
};

}  // namespace

TEST_F(ExploreRoad, FromTheHubTheAvatarWalksAMonsterIsShotAndARaidShowsItsSpoils) {
    ASSERT_TRUE(loginToHub());
    settle(60);
    ASSERT_TRUE(closeOfflinePanel());
    if (g_newGuideWnd && g_newGuideWnd->rootLayout) g_newGuideWnd->closeWnd();
    // The field's wandering and its monsters draw from the shared generator: seeded, they
    // take one course whatever ran before in the program.
    pf::seed(1700000000);
    ASSERT_TRUE(root->click("MainScene/mainlist/item/btn12"));
    const double opened = pf::director().getTotalTime();
    ASSERT_TRUE(pump([] { return g_WndMgr->getTopWndID() == std::optional<std::string>("B_mapFubenPlayer"); }));
    auto w = std::dynamic_pointer_cast<B_mapFubenPlayer>(g_WndMgr->getWnd("B_mapFubenPlayer"));
    ASSERT_TRUE(w);
    ASSERT_TRUE(pump([&] { return w->userItem.size() == 3; })) << "the sample players on the field";
    ASSERT_TRUE(pump([] { return g_fubenMsgPK->getTbfubenBatMsg().tbl()->size() == 3; }));

    // A touch on the field walks the avatar there.
    auto me = w->myPlayer;
    ASSERT_TRUE(me);
    // Just after a 3-s wandering tick, a short walk ends before the next one.
    while (std::fmod(pf::director().getTotalTime() - opened, 3) > 0.1) pf::director().step(0.05);
    const pf::Vec2 to{me->x() + 60, me->y() + 40};
    ASSERT_TRUE(pf::director().getEventDispatcher().tap({to.x + me->width() / 2, to.y + me->height()}));
    pf::director().runFor(1, 0.05);
    EXPECT_NEAR(me->x(), to.x, 1);
    EXPECT_NEAR(me->y(), to.y, 1);

    // A portal opens and lets out monsters; one is shot and drops its coins.
    size_t shotAt = 0;
    ASSERT_TRUE(pump([&] {
        if (!w->tbEnemyItem.empty()) shotAt = std::max(shotAt, w->tbEnemyItem.size());
        auto coins = w->rootLayout->getChildAs<pf::ui::Component>("userPable2");
        for (int c = 0; coins && c < coins->numChildren(); ++c)
            if (coins->getChildAt(c)->resourceUrl() == "ui://b_batSence/ComponentDropCoin" && coins->getChildAt(c)->visible())
                return true;
        return false;
    }, 6000));
    EXPECT_GT(shotAt, 0u);

    // The card of a player, then the raid.
    std::shared_ptr<pf::ui::Component> target;
    for (auto& [uid, item] : w->userItem)
        if (uid == 2101) target = item;
    ASSERT_TRUE(target);
    ASSERT_TRUE(testsupport::tap(target));
    ASSERT_TRUE(tapIn("B_mapFubenPlayer", "playerDecPanle/btnBat"));
    ASSERT_TRUE(pump([this] { return sampleCount("request_fubenPk", 5) == 1; }));
    auto end = w->rootLayout->getChildAs<pf::ui::Component>("endPanle");
    ASSERT_TRUE(pump([&] { return end->getController("c1")->selectedIndex() == 2; }));
    EXPECT_EQ(end->getChild("textWinRa1")->text(), "胜率：71.4%");
    EXPECT_EQ(end->getChild("textWinRa2")->text(), "胜率：28.5%");
    // Six strikes, one every 0.7 s, then the result.
    pf::director().runFor(6 * 0.7 + 0.1, 0.05);
    ASSERT_EQ(w->rootLayout->getController("c2")->selectedIndex(), 1);
    EXPECT_EQ(end->getController("c1")->selectedIndex(), 1) << "won";
    EXPECT_EQ(w->userItem.size(), 2u);
    auto drops = end->getChildAs<pf::ui::List>("batDropList");
    ASSERT_EQ(drops->numChildren(), 2);

#ifdef GAME_HAVE_DESKTOP
    const char* wanted = std::getenv("EXPLORE_PNG");
    ASSERT_TRUE(pf::desktop::capturePng(wanted ? wanted : (dir_ / "explore.png").string()));
#endif

    tips.clear();
    ASSERT_TRUE(tapIn("B_mapFubenPlayer", "endPanle/btnGet"));
    EXPECT_EQ(w->rootLayout->getController("c2")->selectedIndex(), 0);
    EXPECT_NE(std::find(tips.begin(), tips.end(), "获得：金币x5000"), tips.end());
}

// The raid log's claim while the field's clock polls the server (each second, while the
// account has no exploration start time): a poll sent between the claim and its answer
// shares the answer's tag, yet the first tap claims.
TEST_F(ExploreRoad, TheLogsClaimAnswersAtTheFirstTapWhileTheFieldPolls) {
    ASSERT_TRUE(loginToHub());
    settle(60);
    ASSERT_TRUE(closeOfflinePanel());
    if (g_newGuideWnd && g_newGuideWnd->rootLayout) g_newGuideWnd->closeWnd();
    ASSERT_TRUE(root->click("MainScene/mainlist/item/btn12"));
    ASSERT_TRUE(pump([] { return g_WndMgr->getTopWndID() == std::optional<std::string>("B_mapFubenPlayer"); }));
    auto w = std::dynamic_pointer_cast<B_mapFubenPlayer>(g_WndMgr->getWnd("B_mapFubenPlayer"));
    ASSERT_TRUE(w);
    auto list = w->rootLayout->getChildAs<pf::ui::List>("batMsgList");
    ASSERT_TRUE(list);
    ASSERT_TRUE(pump([&] { return list->numChildren() == 3; }));
    // The newest line: a raid beaten off (entry 31), its reward not yet claimed.
    auto line = list->getChildAt(0)->asCom();
    ASSERT_EQ(g_fubenMsgPK->getTbfubenBatMsg(1).get("id").asInt(), 31);
    ASSERT_EQ(line->getController("c2")->selectedIndex(), 0);
    ASSERT_TRUE(pump([this] { return sampleCount("request_fubenPk", 9) >= 2; })) << "the field polls";

    ASSERT_TRUE(testsupport::tapIn(line, "btnget"));
    const size_t polls = sampleCount("request_fubenPk", 9);
    // A second of the field's clock before the claim's answer is read: its poll goes out.
    pf::director().step(1.0);
    ASSERT_TRUE(pump([&] { return sampleCount("request_fubenPk", 2) == 1 && sampleCount("request_fubenPk", 9) > polls; }));
    ASSERT_TRUE(pump([&] { return line->getController("c2")->selectedIndex() == 1; })) << "the claim is not shown";
    EXPECT_EQ(g_fubenMsgPK->getTbfubenBatMsg(1).get("status").asInt(), 1);
    EXPECT_EQ(sampleCount("request_fubenPk", 2), 1u);
}
