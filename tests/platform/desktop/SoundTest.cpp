// Sound through SDL_mixer on the dummy audio driver: real files play, missing ones stay
// silent without error.
#include <SDL_mixer.h>

#include <fstream>

#include "DesktopFixture.h"
#include "platform/audio/Audio.h"
#include "platform/fs/FileUtils.h"
#include "support/TestDir.h"

using namespace desktoptest;

namespace {

// A mono 16-bit WAV file of silence lasting `seconds`.
void writeWav(const fs::path& p, double seconds) {
    // Two seconds give 44100 samples and 88200 data bytes, since a mono 16-bit sample takes two
    // bytes.
    const uint32_t rate = 22050, samples = static_cast<uint32_t>(rate * seconds);
    const uint32_t dataBytes = samples * 2;
    std::ofstream f(p, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes of WAVE, 24 of the fmt chunk and 8
    // of the data header make the 36. A two-second file gets 88236.
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);
    u32(rate);
    // Bytes per second, one channel of two bytes per sample: 44100.
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    std::string zeros(dataBytes, '\0');
    f.write(zeros.data(), zeros.size());
}

class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        useHeadlessSdl();
        dir = tmp_.emplace("desktop-sound").path();
        fs::create_directories(dir / "music" / "music");
        writeWav(dir / "music" / "music" / "theme.wav", 2);
        // The clip lasts two seconds so that it is still sounding when the test counts the busy
        // channels right after starting it.
        writeWav(dir / "music" / "click.wav", 2);
        // The search paths belong to a shared object, so they are kept here and put back in
        // TearDown for whatever runs next.
        saved = pf::fileUtils().searchPaths();
        pf::fileUtils().setSearchPaths({dir.string()});
        pf::Audio::instance().reset();
    }
    void TearDown() override {
        pf::Audio::instance().reset();  // drops the backend
        pf::fileUtils().setSearchPaths(saved);
        tmp_.reset();
    }
    std::optional<testsupport::TestDir> tmp_;
    fs::path dir;
    std::vector<std::string> saved;
};

TEST_F(SoundTest, PlaysMusicAndEffectsFromFilesAndStaysSilentWithoutThem) {
    auto& audio = pf::Audio::instance();
    audio.setBackend(pf::desktop::createSdlAudio());
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The query returns 0 while no device is open, in which case the checks on playing sound would
    // mean nothing.
    if (!Mix_QuerySpec(&frequency, &format, &channels))
        GTEST_SKIP() << "no audio device, not even the dummy one";

    audio.playMusic("music/music/theme.wav");
    EXPECT_TRUE(Mix_PlayingMusic());
    audio.stopMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
    audio.playMusic("music/music/absent.mp3");  // nothing to play: silence, no error
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_TRUE(audio.isMusicPlaying());  // the record keeps what the game asked for

    auto loop = audio.playEffect("music/click.wav", true);
    audio.playEffect("music/click.wav");
    // Channel -1 asks for the number of channels playing: the looping click and the single one.
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.stopEffect(loop);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.playEffect("music/absent.wav");
    EXPECT_EQ(Mix_Playing(-1), 1);
}

}  // namespace

namespace {

TEST_F(SoundTest, WithoutAnAudioDeviceEverythingIsSilentAndNothingFails) {
    // SDL looks up the driver name when its audio starts, so the variable has to be set before the
    // backend is created.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto& audio = pf::Audio::instance();
    audio.setBackend(pf::desktop::createSdlAudio());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_FALSE(Mix_QuerySpec(&frequency, &format, &channels));
    audio.playMusic("music/music/theme.wav");
    auto h = audio.playEffect("music/click.wav", true);
    audio.stopEffect(h);
    audio.stopMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
    // Two plays and two stops leave four entries, although none of them made a sound.
    EXPECT_EQ(audio.history().size(), 4u);
}

}  // namespace
