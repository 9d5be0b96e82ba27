// Forging, the recipe book and the item picker drawn offscreen to PNGs in the test's folder
// (CRAFT_PNG_DIR names another folder), so their layouts can be looked at.
#include "CraftScreenEnv.h"

#ifdef GAME_HAVE_DESKTOP
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../../../integration/PngSize.h"
#include "platform/desktop/Desktop.h"
#include "platform/settings/Settings.h"

namespace {

class CraftCapture : public CraftScreenEnv {
  protected:
    void capture(const std::string& name) {
        const char* dir = std::getenv("CRAFT_PNG_DIR");
        const std::string path = (dir ? std::string(dir) : root.string()) + "/" + name + ".png";
        ASSERT_TRUE(pf::desktop::capturePng(path));
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        EXPECT_EQ(pngSize(bytes.str()), std::make_pair(710u, 1440u)) << name;
    }
};

TEST_F(CraftCapture, ForgingTheBookAndThePickerDraw) {
    addPiece(5001, 61000001, 12, 4);
    addPiece(5002, 61000002, 30, 6);
    auto f = openForging();
    ASSERT_TRUE(f);
    g_liandanMsg->setSelectID(5001);
    f->reloadWnd(Value(), false, true);
    pf::director().runFor(0.5, 0.1);
    capture("forging");
    g_WndMgr->showWnd("d_peifangPanleD", {Value(1)});
    pf::director().runFor(0.5, 0.1);
    capture("recipe-book");
    // The close button takes the book away with itself.
    tap(g_WndMgr->getWnd("d_peifangPanleD"), "closeBtn");
    ASSERT_FALSE(uiIsWndOpen("d_peifangPanleD"));
    ASSERT_TRUE(tap(f, "textBg"));
    pf::director().runFor(0.5, 0.1);
    capture("picker");
}

}  // namespace
#endif
