// pf::Audio through SDL_mixer: one music channel and effects on mixer channels.
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "platform/audio/Audio.h"
#include "platform/desktop/SdlContext.h"
#include "platform/fs/FileUtils.h"

namespace pf::desktop {

using detail::api;

namespace {

// Plays one music track and up to 32 overlapping effects, with each SDL call made through the
// function table behind api(). The constructor brings audio up in stages and records each in a
// flag; if a stage fails, the object still exists but its playback calls do nothing. Music is
// loaded per play and freed on stop, while effect chunks stay cached until destruction. Effects
// are tracked by handle, so a later stop can find the mixer channel.
class MixerAudio : public AudioBackend {
  public:
    MixerAudio() {
        std::string error;
        if (!detail::acquireSdl(SDL_INIT_AUDIO, error)) {
            std::fprintf(stderr, "desktop: no audio (%s); sound is off\n", error.c_str());
            return;
        }
        // Set as soon as SDL is acquired, so the destructor releases it even if a later stage
        // fails.
        sdl_ = true;
        if (!detail::loadSdl(detail::SdlPart::Mixer, error)) {
            std::fprintf(stderr, "desktop: no audio (%s); sound is off\n", error.c_str());
            return;
        }
        mixer_ = true;
        api().Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        // At 44100 Hz, a buffer of 1024 sample frames lasts about 23 ms.
        if (api().Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            std::fprintf(stderr, "desktop: no audio device (%s); sound is off\n", api().SDL_GetError());
            return;
        }
        open_ = true;
        api().Mix_AllocateChannels(32);
    }

    ~MixerAudio() override {
        // Music and chunks are loaded only while open_ is true, so there is nothing to free
        // otherwise. Playback halts before its data is freed, and the device closes before
        // Mix_Quit.
        if (open_) {
            api().Mix_HaltChannel(-1);
            api().Mix_HaltMusic();
            if (music_) api().Mix_FreeMusic(music_);
            for (auto& [path, chunk] : chunks_)
                if (chunk) api().Mix_FreeChunk(chunk);
            api().Mix_CloseAudio();
        }
        if (sdl_) {
            if (mixer_) api().Mix_Quit();
            detail::releaseSdl(SDL_INIT_AUDIO);
        }
    }

    void playMusic(const std::string& path, bool loop, double volume) override {
        // Runs before the path is resolved, so a missing file still ends the previous track.
        stopMusic();
        if (!open_) return;
        auto full = resolve(path);
        if (!full) return;
        music_ = api().Mix_LoadMUS(full->c_str());
        if (!music_) return;
        api().Mix_VolumeMusic(toMixer(volume));
        // The music count is the number of plays, so 1 plays once; Mix_PlayChannel counts extra
        // repeats, so there 0 plays once.
        api().Mix_PlayMusic(music_, loop ? -1 : 1);
    }

    void stopMusic() override {
        if (!open_) return;
        api().Mix_HaltMusic();
        if (music_) api().Mix_FreeMusic(music_);
        music_ = nullptr;
    }

    void setMusicVolume(double volume) override {
        if (open_) api().Mix_VolumeMusic(toMixer(volume));
    }

    void playEffect(SoundHandle h, const std::string& path, bool loop, double volume) override {
        if (!open_) return;
        Mix_Chunk* chunk = load(path);
        if (!chunk) return;
        int ch = api().Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0) return;  // every channel busy: the effect is dropped
        api().Mix_Volume(ch, toMixer(volume));
        // The mixer reuses finished channels. If handle 5 ended on channel 3 and handle 9 now gets
        // it, entry 5 must go, or stopEffect(5) would cut off handle 9.
        for (auto it = channels_.begin(); it != channels_.end();)
            it = it->second == ch ? channels_.erase(it) : std::next(it);
        channels_[h] = ch;
    }

    void stopEffect(SoundHandle h) override {
        auto it = channels_.find(h);
        if (it == channels_.end()) return;
        if (open_) api().Mix_HaltChannel(it->second);
        channels_.erase(it);
    }

    void setEffectsVolume(double) override {
        // pf::Audio already scales each effect's volume by the effects volume.
    }

  private:
    static int toMixer(double v) {
        // Clamps first, then truncates: 0.5 gives 64 of 128, and 1.7 gives 128.
        return static_cast<int>(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME);
    }

    // Tries the path as given, then under "res/"; empty when neither is found.
    static std::optional<std::string> resolve(const std::string& path) {
        if (auto p = fileUtils().fullPathForFilename(path)) return p;
        return fileUtils().fullPathForFilename("res/" + path);
    }

    // The key is the path as passed, not the resolved one.
    Mix_Chunk* load(const std::string& path) {
        auto it = chunks_.find(path);
        if (it != chunks_.end()) return it->second;
        auto full = resolve(path);
        Mix_Chunk* c = full ? api().Mix_LoadWAV(full->c_str()) : nullptr;
        chunks_[path] = c;  // a missing file is not looked for again
        return c;
    }

    bool sdl_ = false;
    bool mixer_ = false;  // SDL_mixer opened
    bool open_ = false;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<SoundHandle, int> channels_;
};

}  // namespace

std::unique_ptr<AudioBackend> createSdlAudio() { return std::make_unique<MixerAudio>(); }

}  // namespace pf::desktop
