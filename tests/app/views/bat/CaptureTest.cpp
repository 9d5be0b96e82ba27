// The battle screen mid-fight drawn offscreen to a PNG (the picture in docs/ comes from
// this test: BATTLE_PNG=docs/battle.png runs it into that file).
#include "BatScreenEnv.h"

#ifdef GAME_HAVE_DESKTOP
#include "support/ScreenCapture.h"

namespace {

class BatCapture : public BatScreenEnv {};

TEST_F(BatCapture, TheScreenMidFightDrawsToAPng) {
    seedSeconds = 1700000123;
    open(1, 2);
    // Into the second round, with floats and log lines on show.
    for (int i = 0; i < 20000 && g_batContorl->batTrun.value_or(0) < 2; ++i) pf::director().step(0.05);
    ASSERT_GE(g_batContorl->batTrun.value_or(0), 2);
    step(0.6);
    ASSERT_TRUE(testsupport::captureScreen("BATTLE_PNG", root / "battle.png"));
    EXPECT_FALSE(shownLog().empty());
}

}  // namespace
#endif
