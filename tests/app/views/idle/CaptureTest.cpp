// The idle battle screen drawn offscreen to a PNG with the sample account's placed pets, a
// few seconds into the fight (the picture in docs/ comes from this test: IDLE_PNG=docs/idle.png
// runs it into that file). Its draws come from a private stream, so the picture is the same
// every run.
#include "app/views/pets/PetEnv.h"

#ifdef GAME_HAVE_DESKTOP
#include "app/control/batGJ/batContorlGJ.h"
#include "support/ScreenCapture.h"
#include "platform/engine/Random.h"

namespace {

class IdleCapture : public PetEnv {
  protected:
    void TearDown() override {
        pf::setRandomSource(nullptr);
        PetEnv::TearDown();
    }
};

TEST_F(IdleCapture, TheIdleBattleDrawsToAPng) {
    for (const char* m : {"app.control.batGJ.init", "app.gData.tbMsg.fubenFZMsg"})
        ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
    g_setCursvTime(1766836800);
    for (auto& [name, a] : answers("request_fangzhiInfo", Value::object({{"nType", 0}}))) deliver(name, a);
    auto stream = std::make_shared<pf::Pcg32>(42);
    pf::setRandomSource([stream](int64_t m, int64_t n, const char*) {
        return m + static_cast<int64_t>(stream->next() % static_cast<uint32_t>(n - m + 1));
    });
    g_WndMgr->openWnd("B_mapFuben3");
    ASSERT_TRUE(g_WndMgr->getWnd("B_mapFuben3"));
    for (int i = 0; i < 80; ++i) pf::director().step(batContorlGJ::kTick);
    ASSERT_TRUE(testsupport::captureScreen("IDLE_PNG", root / "idle.png"));
}

}  // namespace
#endif
