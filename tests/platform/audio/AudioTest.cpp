// Audio: one music channel, effects by handle, and the record of what played.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"

using namespace pf;
using Kind = AudioRecord::Kind;

namespace {
// Writes each call as one line of text into a vector that belongs to the test, so that a whole
// sequence can be compared at once. Volumes go through std::to_string, which prints six decimals:
// 0.25 becomes "0.250000".
struct RecordingBackend : AudioBackend {
    std::vector<std::string>* calls;
    explicit RecordingBackend(std::vector<std::string>* c) : calls(c) {}
    void playMusic(const std::string& p, bool loop, double v) override {
        calls->push_back("music " + p + (loop ? " loop " : " once ") + std::to_string(v));
    }
    void stopMusic() override { calls->push_back("stop music"); }
    void setMusicVolume(double v) override {
        calls->push_back("music volume " + std::to_string(v));
    }
    // The loop flag is left unnamed and out of the text, so the backend test does not check it for
    // effects.
    void playEffect(SoundHandle h, const std::string& p, bool, double v) override {
        calls->push_back("effect " + std::to_string(h) + " " + p + " " + std::to_string(v));
    }
    void stopEffect(SoundHandle h) override { calls->push_back("stop " + std::to_string(h)); }
    void setEffectsVolume(double v) override {
        calls->push_back("effects volume " + std::to_string(v));
    }
};

// Audio is one shared instance, so it is reset on both sides of a test to keep history, volumes
// and loops from reaching the next.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override { Audio::instance().reset(); }
    void TearDown() override { Audio::instance().reset(); }
    Audio& audio() { return Audio::instance(); }
};
}  // namespace

TEST_F(AudioTest, OneMusicTrackPlaysAtATime) {
    audio().playMusic("music/music/a.mp3");
    // Starting a second track stops the first, and that stop is recorded as well: it is the
    // MusicStop between the two plays below.
    audio().playMusic("music/music/b.mp3");
    EXPECT_EQ(audio().currentMusic(), "music/music/b.mp3");
    audio().stopMusic();
    audio().stopMusic();  // silent already: nothing recorded
    EXPECT_FALSE(audio().isMusicPlaying());
    std::vector<Kind> kinds;
    for (const auto& r : audio().history()) kinds.push_back(r.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::MusicPlay, Kind::MusicStop, Kind::MusicPlay,
                                        Kind::MusicStop}));
    EXPECT_EQ(audio().history()[2].path, "music/music/b.mp3");
    // playMusic was called with the path alone, so looping is its default.
    EXPECT_TRUE(audio().history()[2].loop);
}

// A one-shot gets a positive handle but is not followed afterwards, while loops stay listed in the
// order they started until they are stopped.
TEST_F(AudioTest, EffectsHaveTheirOwnHandlesAndOnlyLoopsCanBeStopped) {
    const SoundHandle click = audio().playEffect("music/click.mp3");
    const SoundHandle rain = audio().playEffect("music/rain.mp3", true, 0.3);
    const SoundHandle wind = audio().playEffect("music/wind.mp3", true);
    EXPECT_NE(click, rain);
    EXPECT_GT(click, 0);
    EXPECT_FALSE(audio().isEffectPlaying(click));  // a one-shot is not tracked
    EXPECT_EQ(audio().playingLoops(), (std::vector<SoundHandle>{rain, wind}));
    audio().stopEffect(rain);
    // Stopping a loop twice, a one-shot or an unknown handle has no effect and leaves no record,
    // which the count of five below confirms.
    audio().stopEffect(rain);
    audio().stopEffect(click);
    audio().stopEffect(999);
    EXPECT_EQ(audio().playingLoops(), (std::vector<SoundHandle>{wind}));
    // Only wind is still running, so this adds one stop record, the second after rain's.
    audio().stopAllEffects();
    EXPECT_TRUE(audio().playingLoops().empty());
    // The list is of what was started, so stopped loops and the one-shot remain in it.
    EXPECT_EQ(audio().playedEffects(),
              (std::vector<std::string>{"music/click.mp3", "music/rain.mp3", "music/wind.mp3"}));
    EXPECT_EQ(audio().history()[1].volume, 0.3);
    EXPECT_EQ(audio().history().size(), 5u);  // three plays, two stops
    EXPECT_EQ(audio().playEffect(""), 0);
}

// A long session: the history keeps the latest records in order, in the storage it took
// at the start, however many sounds play.
TEST_F(AudioTest, TheHistoryKeepsTheLatestRecordsInItsOwnRoom) {
    // Taken before anything plays: the same address at the end shows that the storage was not
    // reallocated.
    const AudioRecord* storage = audio().history().data();
    // Fills the history several times over. The extra 7 keeps the end away from a multiple of the
    // limit.
    const size_t played = 3 * Audio::kHistoryLimit + 7;
    for (size_t i = 0; i < played; ++i) audio().playEffect("s" + std::to_string(i));
    const auto& h = audio().history();
    EXPECT_EQ(h.data(), storage);
    // The size may lie anywhere from half the limit to the limit, which leaves room for dropping
    // old records in blocks.
    ASSERT_GE(h.size(), Audio::kHistoryLimit / 2);
    EXPECT_LE(h.size(), Audio::kHistoryLimit);
    // The sounds are numbered, so the oldest kept must be played - size. With 307 played and 60
    // kept, h[0] would be "s247" and h[59] "s306".
    for (size_t k = 0; k < h.size(); ++k)  // the latest ones, oldest first, none missing
        EXPECT_EQ(h[k].path, "s" + std::to_string(played - h.size() + k)) << k;
    EXPECT_EQ(audio().playedEffects().back(), "s" + std::to_string(played - 1));
}

// A music volume of 7 is clamped to 1 and is used by the track that starts later. An effect gets
// its own volume times the effects volume, here 0.5 * 0.5 = 0.25.
TEST_F(AudioTest, TheBackendHearsEveryCallWithVolumesClamped) {
    std::vector<std::string> calls;
    audio().setBackend(std::make_unique<RecordingBackend>(&calls));
    audio().setEffectsVolume(0.5);
    audio().setMusicVolume(7);
    audio().playMusic("m.mp3", false);
    const SoundHandle h = audio().playEffect("e.mp3", true, 0.5);
    audio().stopEffect(h);
    audio().stopMusic();
    EXPECT_EQ(calls, (std::vector<std::string>{"effects volume 0.500000", "music volume 1.000000",
                                               "music m.mp3 once 1.000000",
                                               "effect " + std::to_string(h) + " e.mp3 0.250000",
                                               "stop " + std::to_string(h), "stop music"}));
}
