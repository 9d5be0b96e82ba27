// The trial battle screen mid-fight drawn offscreen to a PNG (the picture in docs/ comes
// from this test: TRIAL_PNG=docs/trial.png runs it into that file).
#include "TrialScreenEnv.h"

#ifdef GAME_HAVE_DESKTOP
#include "support/ScreenCapture.h"

namespace {

class TrialCapture : public TrialScreenEnv {};

TEST_F(TrialCapture, TheTrialScreenMidFightDrawsToAPng) {
    pf::director().setDeviceTime(1700000123);
    open();
    // Into the second round, with floats on show.
    for (int i = 0; i < 20000 && g_batContorlLY->batTrun.value_or(0) < 2; ++i) pf::director().step(0.05);
    ASSERT_GE(g_batContorlLY->batTrun.value_or(0), 2);
    step(0.6);
    ASSERT_TRUE(testsupport::captureScreen("TRIAL_PNG", root / "trial.png"));
}

}  // namespace
#endif
