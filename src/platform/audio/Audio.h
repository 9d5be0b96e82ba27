// Audio: one looping background-music channel and sound effects with handles.
// Headless it records every play and stop (queryable by tests); a front end can attach a
// backend that makes the sound.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace pf {

using SoundHandle = int;  // > 0; 0 means "nothing played"

// What a front end implements to make sound; every call mirrors one of Audio's.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& path, bool loop, double volume) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(double volume) = 0;
    virtual void playEffect(SoundHandle h, const std::string& path, bool loop, double volume) = 0;
    virtual void stopEffect(SoundHandle h) = 0;
    virtual void setEffectsVolume(double volume) = 0;
};

struct AudioRecord {
    enum class Kind { MusicPlay, MusicStop, EffectPlay, EffectStop };
    Kind kind;
    std::string path;  // empty for stops
    bool loop = false;
    double volume = 1;
    SoundHandle handle = 0;  // effects
};

class Audio {
  public:
    static Audio& instance();
    Audio();

    // The history keeps the latest records only: once it holds this many, the older half
    // is dropped (a long session plays sounds without end). Its room is taken at once, so
    // recording never allocates the list.
    static constexpr size_t kHistoryLimit = 1024;

    // Starts the track on the music channel, stopping the one that plays.
    void playMusic(const std::string& path, bool loop = true);
    // Stops the music channel; nothing recorded when it is silent.
    void stopMusic();
    bool isMusicPlaying() const { return !musicPath_.empty(); }
    // The track that plays, "" when silent.
    const std::string& currentMusic() const { return musicPath_; }
    void setMusicVolume(double v);
    double getMusicVolume() const { return musicVolume_; }

    // Plays an effect at `volume` (0..1, times the effects volume); returns its handle
    // (handles are never reused). Headless a one-shot has no length: it is recorded and
    // not tracked as playing; a looping effect plays until stopped.
    SoundHandle playEffect(const std::string& path, bool loop = false, double volume = 1);
    // Stops by handle; unknown or stopped handles: nothing.
    void stopEffect(SoundHandle h);
    void stopAllEffects();
    bool isEffectPlaying(SoundHandle h) const;
    void setEffectsVolume(double v);
    double getEffectsVolume() const { return effectsVolume_; }
    // Looping effects that play now, by handle.
    std::vector<SoundHandle> playingLoops() const;

    const std::vector<AudioRecord>& history() const { return history_; }
    void clearHistory() { history_.clear(); }
    // Paths of the effects played, in order (a shortcut over history()).
    std::vector<std::string> playedEffects() const;

    void setBackend(std::unique_ptr<AudioBackend> b) { backend_ = std::move(b); }
    // Silence, default volumes, empty history, no backend (tests).
    void reset();

  private:
    void record(AudioRecord&& r);
    struct Playing {
        SoundHandle handle;
        std::string path;
        bool loop;
    };
    std::string musicPath_;
    double musicVolume_ = 1;
    double effectsVolume_ = 1;
    std::vector<Playing> effects_;
    SoundHandle nextHandle_ = 1;
    std::vector<AudioRecord> history_;
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace pf
