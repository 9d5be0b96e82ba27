// The pet screen over the hub, drawn offscreen to a PNG with the sample pets (the picture
// in docs/ comes from this test: PETS_PNG=docs/pets.png runs it into that file).
#include "PetEnv.h"

#ifdef GAME_HAVE_DESKTOP
#include "app/views/B_petSence.h"
#include "support/ScreenCapture.h"

namespace {

class PetCapture : public PetEnv {};

TEST_F(PetCapture, ThePetScreenDrawsToAPng) {
    auto s = show<B_petSence>("B_petSence");
    ASSERT_TRUE(s);
    press(view("B_petSence"), "btnPetRz");  // the bound pets, the first one's detail
    ASSERT_EQ(s->touchPetID, Value(1));
    pump([] { return false; }, 10);
    ASSERT_TRUE(testsupport::captureScreen("PETS_PNG", root / "pets.png"));
}

}  // namespace
#endif
