// Audio: the music channel, effects and the record of what played.
#include "platform/audio/Audio.h"

#include <algorithm>

namespace pf {

// Keeps the state of one music channel and of the looping effects, and mirrors each change to an
// optional backend. Playing or stopping updates the state first, then appends to the history, then
// calls the backend, so queries and history work the same with none attached. Volume changes reach
// the backend but leave no record.
Audio& Audio::instance() {
    static Audio a;
    return a;
}

Audio::Audio() { history_.reserve(kHistoryLimit); }

void Audio::record(AudioRecord&& r) {
    // At 1024 records the oldest 512 go, so the list holds 513 after the push; erasing in bulk
    // spares shifting it on each call.
    if (history_.size() >= kHistoryLimit)
        history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(kHistoryLimit / 2));
    history_.push_back(std::move(r));
}

void Audio::playMusic(const std::string& path, bool loop) {
    if (path.empty()) return;
    // A replaced track leaves a MusicStop ahead of the new MusicPlay, even when both paths are
    // equal.
    if (!musicPath_.empty()) stopMusic();
    musicPath_ = path;
    record({AudioRecord::Kind::MusicPlay, path, loop, musicVolume_, 0});
    if (backend_) backend_->playMusic(path, loop, musicVolume_);
    // Headless a track without loop has no length either; it counts as playing until
    // stopped or replaced.
}

void Audio::stopMusic() {
    if (musicPath_.empty()) return;
    musicPath_.clear();
    record({AudioRecord::Kind::MusicStop, "", false, musicVolume_, 0});
    if (backend_) backend_->stopMusic();
}

void Audio::setMusicVolume(double v) {
    musicVolume_ = std::clamp(v, 0.0, 1.0);
    if (backend_) backend_->setMusicVolume(musicVolume_);
}

SoundHandle Audio::playEffect(const std::string& path, bool loop, double volume) {
    if (path.empty()) return 0;
    const SoundHandle h = nextHandle_++;
    const double v = std::clamp(volume, 0.0, 1.0);
    record({AudioRecord::Kind::EffectPlay, path, loop, v, h});
    if (loop) effects_.push_back({h, path, loop});
    // The record keeps the effect's own volume, while the backend gets the product: 0.5 at an
    // effects volume of 0.4 is recorded as 0.5 and played at 0.2.
    if (backend_) backend_->playEffect(h, path, loop, v * effectsVolume_);
    return h;
}

void Audio::stopEffect(SoundHandle h) {
    auto it = std::find_if(effects_.begin(), effects_.end(),
                           [h](const Playing& p) { return p.handle == h; });
    if (it == effects_.end()) return;
    effects_.erase(it);
    record({AudioRecord::Kind::EffectStop, "", false, 0, h});
    if (backend_) backend_->stopEffect(h);
}

// Ends because stopEffect erases the front entry each time; every loop gets its own EffectStop
// record.
void Audio::stopAllEffects() {
    while (!effects_.empty()) stopEffect(effects_.front().handle);
}

bool Audio::isEffectPlaying(SoundHandle h) const {
    return std::any_of(effects_.begin(), effects_.end(),
                       [h](const Playing& p) { return p.handle == h; });
}

void Audio::setEffectsVolume(double v) {
    effectsVolume_ = std::clamp(v, 0.0, 1.0);
    if (backend_) backend_->setEffectsVolume(effectsVolume_);
}

std::vector<SoundHandle> Audio::playingLoops() const {
    std::vector<SoundHandle> r;
    for (const auto& p : effects_) r.push_back(p.handle);
    return r;
}

std::vector<std::string> Audio::playedEffects() const {
    std::vector<std::string> r;
    for (const auto& rec : history_)
        if (rec.kind == AudioRecord::Kind::EffectPlay) r.push_back(rec.path);
    return r;
}

// nextHandle_ is left alone, so a handle from before the reset can't match a later effect. No
// stops are recorded.
void Audio::reset() {
    musicPath_.clear();
    musicVolume_ = 1;
    effectsVolume_ = 1;
    effects_.clear();
    history_.clear();
    backend_.reset();
}

}  // namespace pf
