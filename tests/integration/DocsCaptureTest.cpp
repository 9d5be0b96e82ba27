// The pictures of the README that show the login, the hub, the tutorial over the hub and
// the run screen after its first lord, drawn offscreen against the sample server.
// tools/captures.sh runs these with LOGIN_PNG, HUB_PNG, TUTORIAL_PNG and WORLDMAP_RUN_PNG
// naming the files; without them the pictures go to the test's folder.
#include <cstdlib>

#include "PngSize.h"
#include "SampleEnv.h"
#include "platform/fs/FileUtils.h"
#include "app/control/bat/batContorl.h"
#include "app/views/panle/newGuideWnd.h"
#include "app/views/wndPanle/b_storyMap.h"

#ifdef GAME_HAVE_DESKTOP
#include "platform/desktop/Desktop.h"

namespace {

class DocsCapture : public SampleLogin {
  protected:
    void SetUp() override {
        SampleLogin::SetUp();
        // The animation files, as the client finds them: the tutorial's finger among them.
        pf::fileUtils().appendSearchPath(std::string(GAME_SOURCE_DIR) + "/res/anim/");
    }
    void capture(const char* env, const std::string& name) {
        const char* wanted = std::getenv(env);
        const std::string path = wanted ? wanted : (dir_ / name).string();
        ASSERT_TRUE(pf::desktop::capturePng(path)) << path;
        EXPECT_EQ(pngFileSize(path), std::make_optional(std::make_pair(710u, 1440u)));
    }
    bool topIs(const std::string& id) const {
        return g_WndMgr && g_WndMgr->getTopWndID() == std::optional<std::string>(id);
    }
    size_t fuben(int nType) const { return sampleCount("request_geFubenMsg", nType); }
};

}  // namespace

TEST_F(DocsCapture, TheLoginScreen) {
    openLogin();
    capture("LOGIN_PNG", "login.png");
}

TEST_F(DocsCapture, TheHubUnderTheTutorialsFirstStepAndWithout) {
    ASSERT_TRUE(loginToHub());
    pf::director().runFor(1, 0.1);  // the finger reaches the activity button
    ASSERT_TRUE(g_newGuideWnd && g_newGuideWnd->rootLayout);
    capture("TUTORIAL_PNG", "tutorial.png");
    g_newGuideWnd->closeWnd();
    settle(10);
    capture("HUB_PNG", "hub.png");
}

// The main road by taps: the world map, map 1, a fight against its first lord, and back
// to the field with the lord beaten.
TEST_F(DocsCapture, TheRunScreenAfterItsFirstLord) {
    ASSERT_TRUE(loginToHub());
    pf::director().runFor(1, 0.1);
    if (g_newGuideWnd) g_newGuideWnd->closeWnd();
    ASSERT_TRUE(root->click("bottomBtnPanle/btn2"));
    ASSERT_TRUE(pump([this] { return topIs("B_WorldMap"); }));
    ASSERT_TRUE(root->click("B_WorldMap/mapPanle0/node1"));
    ASSERT_TRUE(root->click("B_WorldMap/mapDecPanle/btnBat"));
    ASSERT_TRUE(pump([this] { return topIs("B_mapFuben2"); }));
    pf::director().runFor(2, 0.05);
    if (g_b_storyMap && g_b_storyMap->view()) root->click("b_storyMap/touchBg");
    // A run entered without a tower buff opens the pick over the field; its close returns
    // to the field.
    ASSERT_TRUE(pump([this] { return root->shownAt("B_mapFuben2/xmTaPanle/item1/btnClosd"); }));
    ASSERT_TRUE(root->click("B_mapFuben2/xmTaPanle/item1/btnClosd"));
    ASSERT_TRUE(root->click("B_mapFuben2/fieldPanle/page/enemy1"));
    ASSERT_TRUE(root->click("B_mapFuben2/btnStartBat"));
    ASSERT_TRUE(topIs("B_batSence"));
    ASSERT_TRUE(pump([this] { return fuben(7) == 1; }));
    ASSERT_TRUE(pump(replayStarted));
    for (int i = 0; i < 40000 && !g_batContorl->sendMsg; ++i) pf::director().step(0.05);
    ASSERT_TRUE(g_batContorl->sendMsg) << "the replay did not end";
    ASSERT_TRUE(pump([this] { return fuben(3001) == 1 && fuben(8) == 1; }));
    ASSERT_TRUE(pump(battleEndShown));
    pf::director().runFor(2, 0.05);
    ASSERT_TRUE(root->click("B_batSence/closeBtnD"));
    ASSERT_TRUE(pump([this] { return fuben(12) == 1; }));
    settle(60);
    pf::director().runFor(1, 0.05);
    capture("WORLDMAP_RUN_PNG", "worldmap-run.png");
}

#endif
