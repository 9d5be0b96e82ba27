// The alchemy furnace against the shipped sample server on its own thread: the hub's
// feature button opens it, a recipe is started, counts down, is finished at once through the
// confirm dialog and collected; the furnace mid-refining is drawn to a PNG (the picture in
// docs/ comes from this test: FURNACE_PNG=docs/furnace.png runs it into that file).
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "SampleEnv.h"
#include "app/common/shellHooks.h"
#include "app/control/baseConTrol.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/liandanMsg.h"
#include "app/views/c_liandan.h"
#include "app/views/panle/newGuideWnd.h"
#include "app/views/panle/quedingItem.h"
#include "public/define/define.h"
#ifdef GAME_HAVE_DESKTOP
#include "PngSize.h"
#include "platform/desktop/Desktop.h"
#endif

namespace {

class CraftFurnace : public SampleLogin {
  protected:
    int furnacePage() const {
        auto f = g_WndMgr ? g_WndMgr->getWnd("c_liandan") : nullptr;
        auto c = f && f->rootLayout ? f->rootLayout->getController("c1") : nullptr;
        return c ? c->selectedIndex() : -1;
    }
};

TEST_F(CraftFurnace, ARecipeRunsOnTheSampleServerFromTheHub) {
    ASSERT_TRUE(loginToHub());
    // The new sample account's first tutorial step points at the hub's activity button;
    // its overlay would take every other touch.
    pf::director().runFor(1, 0.1);
    if (g_newGuideWnd && g_newGuideWnd->rootLayout) g_newGuideWnd->closeWnd();
    // The hub's fetch brings the recipe records and the herbs.
    ASSERT_TRUE(pump([] { return g_liandanMsg && g_liandanMsg->getShuLD(10001).second == 25; }));
    EXPECT_EQ(g_bagMsg->getGoodsTbMsg(Value(12000311)).asInt(), 6);
    // The sample account is level 6; the furnace opens from level 10.
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(10));
    ASSERT_TRUE(root->click("MainScene/mainlist/item/btn6"));
    ASSERT_EQ(g_WndMgr->getTopWndID(), std::optional<std::string>("c_liandan"));
    EXPECT_EQ(furnacePage(), 0);

    ASSERT_TRUE(root->click("c_liandan/btnLDStart"));
    ASSERT_TRUE(pump([this] { return furnacePage() == 1; }));
    EXPECT_EQ(sampleCount("request_geLiandanMsg", 1), 1u);
    EXPECT_EQ(g_baseMsg->getOther(Value(otherDBMsgID.curLiandanCfgID)).asInt(), 10001);
    pf::director().runFor(3, 0.1);
    auto f = std::dynamic_pointer_cast<c_liandan>(g_WndMgr->getWnd("c_liandan"));
    ASSERT_TRUE(f && f->countdownRunning() && f->effectRunning());
    const std::string countdown = f->rootLayout->getChild("textLDTime")->text();
    EXPECT_EQ(countdown.rfind("正在炼丹中：", 0), 0u) << countdown;

#ifdef GAME_HAVE_DESKTOP
    const char* wanted = std::getenv("FURNACE_PNG");
    const std::string path = wanted ? wanted : (dir_ / "furnace.png").string();
    ASSERT_TRUE(pf::desktop::capturePng(path));
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(pngSize(bytes.str()), std::make_pair(710u, 1440u));
#endif

    // Finish at once through the confirm dialog, then collect the pills.
    ASSERT_TRUE(root->click("c_liandan/btnJS"));
    ASSERT_TRUE(g_quedingItem && g_quedingItem->panel());
    EXPECT_TRUE(pf::ui::click(g_quedingItem->panel()->getChild("Button")));
    ASSERT_TRUE(pump([this] { return furnacePage() == 2; }));
    ASSERT_TRUE(root->click("c_liandan/btnLDGet"));
    ASSERT_TRUE(pump([this] { return furnacePage() == 0; }));
    EXPECT_EQ(g_bagMsg->getGoodsTbMsg(Value(12000101)).asInt(), 3);
    EXPECT_TRUE(g_baseMsg->getOther(Value(otherDBMsgID.curLiandanCfgID)).isNil());
    EXPECT_FALSE(f->effectRunning());
    EXPECT_EQ(g_liandanMsg->getShuLD(10001).second, 26);
}

}  // namespace
