// The trial battle screen mid-fight drawn offscreen to a PNG (the picture in docs/ comes
// from this test: TRIAL_PNG=docs/trial.png runs it into that file).
#include "TrialScreenEnv.h"

#ifdef GAME_HAVE_DESKTOP
#include <cstdlib>

#include "../../../integration/PngSize.h"
#include "platform/desktop/Desktop.h"

namespace {

class TrialCapture : public TrialScreenEnv {};

TEST_F(TrialCapture, TheTrialScreenMidFightDrawsToAPng) {
    pf::director().setDeviceTime(1700000123);
    open();
    // Into the second round, with floats on show.
    for (int i = 0; i < 20000 && g_batContorlLY->batTrun.value_or(0) < 2; ++i) pf::director().step(0.05);
    ASSERT_GE(g_batContorlLY->batTrun.value_or(0), 2);
    step(0.6);
    const char* wanted = std::getenv("TRIAL_PNG");
    const std::string path = wanted ? wanted : (root / "trial.png").string();
    ASSERT_TRUE(pf::desktop::capturePng(path));
    const auto size = pngFileSize(path);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->first, 710u);
    EXPECT_EQ(size->second, 1440u);
}

}  // namespace
#endif
