// The arena's camps and the PvP battle screen mid-fight, drawn offscreen to PNGs with the
// sample server's answers (the pictures in docs/ come from this test: ARENA_PNG and
// PKBATTLE_PNG name the files).
#include "ArenaEnv.h"

#ifdef GAME_HAVE_DESKTOP
#include "support/ScreenCapture.h"
#include "platform/engine/Random.h"

namespace {

class ArenaCapture : public ArenaEnv {
  protected:
    void capture(const char* variable, const std::string& name) {
        ASSERT_TRUE(testsupport::captureScreen(variable, root / name));
    }
};

TEST_F(ArenaCapture, TheArenaAndAChallengeMidFightDrawToPngs) {
    g_WndMgr->openWnd("b_jjc");
    ASSERT_TRUE(pump([] { return g_jjcMsg->getjjcMsg().get("startTime").isNumber(); }));
    ASSERT_TRUE(pump([] { return g_jjcMsg->sortedLog().size() >= 3; }));
    pf::director().runFor(1.0, 0.05);  // the badge's own animation is over
    capture("ARENA_PNG", "arena.png");
    // The challenge of the sample answer, on a fixed seed, into its second round.
    pf::seed(20261228);
    setBatPkSeedClock([] { return int64_t{1700000321}; });
    serveArena(4, Value(2002));
    ASSERT_NE(pkScreen(), nullptr);
    for (int i = 0; i < 20000 && g_batContorlPK->batTrun.value_or(0) < 2; ++i) pf::director().step(0.05);
    ASSERT_GE(g_batContorlPK->batTrun.value_or(0), 2);
    step(0.6);
    capture("PKBATTLE_PNG", "pk-battle.png");
}

}  // namespace
#endif
