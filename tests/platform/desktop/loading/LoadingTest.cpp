// The SDL libraries come into the process with the part of the desktop front end that uses
// them, not with the program: a headless client maps none of them.
#include <gtest/gtest.h>
#include <link.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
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

// Without any display to reach (no X display, no Wayland socket, no runtime folder) the
// probe answers no without asking SDL, whose Wayland part would print an error line of its
// own on the client's console.
TEST(SdlLoading, TheProbeWithoutADisplayPrintsNothing) {
    for (const char* v : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) ::unsetenv(v);
    const std::string file = ::testing::TempDir() + "probe_stderr.txt";
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(out, 0);
    ::dup2(out, 2);
    const bool available = pf::desktop::displayAvailable();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(out);
    std::ifstream in(file);
    std::stringstream printed;
    printed << in.rdbuf();
    EXPECT_FALSE(available);
    EXPECT_EQ(printed.str(), "");
}

}  // namespace
