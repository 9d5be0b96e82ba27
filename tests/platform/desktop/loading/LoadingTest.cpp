// The SDL libraries come into the process with the part of the desktop front end that uses
// them, not with the program: a headless client maps none of them.
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/desktop/Desktop.h"

namespace {

bool mapped(const std::string& name) {
    struct Search {
        const std::string* name;
        bool found = false;
    } search{&name};
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_name && std::string(info->dlpi_name).find(*s->name) != std::string::npos)
                s->found = true;
            return 0;
        },
        &search);
    return search.found;
}

const char* const kCore = "libSDL2-2.0.so";
const char* const kTtf = "libSDL2_ttf-2.0.so";
const char* const kImage = "libSDL2_image-2.0.so";
const char* const kMixer = "libSDL2_mixer-2.0.so";

TEST(SdlLoading, EachLibraryComesWithThePartThatUsesIt) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const char* lib : {kCore, kTtf, kImage, kMixer})
        ASSERT_FALSE(mapped(lib)) << lib << " is in the process before anything used it";

    // A driver without a display answers the probe without SDL.
    EXPECT_FALSE(pf::desktop::displayAvailable());
    EXPECT_FALSE(mapped(kCore));

    // Drawing needs SDL with its fonts and images, not the mixer.
    {
        pf::desktop::Offscreen off(64, 128);
        ASSERT_TRUE(off.ok()) << off.error();
        off.render();
    }
    EXPECT_TRUE(mapped(kCore));
    EXPECT_TRUE(mapped(kTtf));
    EXPECT_TRUE(mapped(kImage));
    EXPECT_FALSE(mapped(kMixer));

    // Sound brings the mixer; without a sound card it stays silent.
    {
        auto audio = pf::desktop::createSdlAudio();
        ASSERT_NE(audio, nullptr);
        audio->playEffect(1, "nothing.ogg", false, 1.0);
    }
    EXPECT_TRUE(mapped(kMixer));
}

}  // namespace
