// The pet screen over the hub, drawn offscreen to a PNG with the sample pets (the picture
// in docs/ comes from this test: PETS_PNG=docs/pets.png runs it into that file).
#include "PetEnv.h"

#ifdef GAME_HAVE_DESKTOP
#include <cstdlib>

#include "../../../integration/PngSize.h"
#include "app/views/B_petSence.h"
#include "platform/desktop/Desktop.h"

namespace {

class PetCapture : public PetEnv {};

TEST_F(PetCapture, ThePetScreenDrawsToAPng) {
    auto s = show<B_petSence>("B_petSence");
    ASSERT_TRUE(s);
    press(view("B_petSence"), "btnPetRz");  // the bound pets, the first one's detail
    ASSERT_EQ(s->touchPetID, Value(1));
    pump([] { return false; }, 10);
    const char* wanted = std::getenv("PETS_PNG");
    const std::string path = wanted ? wanted : (root / "pets.png").string();
    ASSERT_TRUE(pf::desktop::capturePng(path));
    const auto size = pngFileSize(path);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->first, 710u);
    EXPECT_EQ(size->second, 1440u);
}

}  // namespace
#endif
