// Particle systems and frame clips.
#include "platform/anim/Particle.h"

#include <pugixml.hpp>

#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"

namespace pf {

namespace {
constexpr double kTimeEps = 1e-9;
const char* kUpdateKey = "pf.effect";

// The "duration" entry of a property list's top dictionary.
std::optional<double> plistDuration(const std::string& text) {
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) return std::nullopt;
    pugi::xml_node dict = doc.child("plist").child("dict");
    // A property list stores each key and its value as neighbouring siblings. Walking the children
    // of the top dictionary leaves out a "duration" inside a nested one.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (std::string(k.text().get()) != "duration") continue;
        // By default pugixml drops whitespace-only text and comments, so the next sibling is the
        // value element itself.
        pugi::xml_node v = k.next_sibling();
        const std::string tag = v.name();
        // The first "duration" key decides. A value of another type counts as no duration instead
        // of being read as 0.
        if (tag != "real" && tag != "integer") return std::nullopt;
        return v.text().as_double();
    }
    return std::nullopt;
}
}  // namespace

ParticlePtr ParticleSystem::create(const std::string& plistFile) {
    auto text = fileUtils().getStringFromFile(plistFile);
    if (!text) {
        setAnimLastError({"particle file \"", plistFile, "\" not found"});
        return nullptr;
    }
    auto d = plistDuration(*text);
    if (!d) {
        setAnimLastError("particle file \"" + plistFile + "\" has no duration");
        return nullptr;
    }
    return std::make_shared<ParticleSystem>(plistFile, *d);
}

ParticleSystem::ParticleSystem(std::string file, double duration)
    : file_(std::move(file)), duration_(duration) {}

void ParticleSystem::onEnter() {
    if (!isScheduled(kUpdateKey)) scheduleUpdate([this](double dt) { advance(dt); }, kUpdateKey);
}

void ParticleSystem::resetSystem() {
    elapsed_ = 0;
    active_ = true;
}

void ParticleSystem::advance(double dt) {
    // Time stands still while inactive, so getElapsed keeps the value reached when emission ended.
    if (!active_) return;
    elapsed_ += dt;
    // A negative duration never ends, and zero ends at the first advance. The tolerance absorbs
    // rounding: ten steps of 0.1 add up to just under 1, yet end a duration of 1 at the tenth
    // step.
    if (duration_ >= 0 && elapsed_ + kTimeEps >= duration_) active_ = false;
}

FrameClipPtr FrameClip::create(const std::string& file) {
    std::string error;
    AnimDataPtr data = loadAnimData(file, &error);
    if (!data) {
        setAnimLastError(error);
        return nullptr;
    }
    return std::make_shared<FrameClip>(std::move(data));
}

FrameClip::FrameClip(AnimDataPtr data) : data_(std::move(data)) {}

void FrameClip::onEnter() {
    if (!isScheduled(kUpdateKey)) scheduleUpdate([this](double dt) { advance(dt); }, kUpdateKey);
}

double FrameClip::getDuration() const { return data_->animations.front().duration; }

void FrameClip::play(bool loop) {
    playing_ = true;
    loop_ = loop;
    time_ = 0;
    // An end callback left from an earlier playOnce is dropped without being run.
    onEnd_ = nullptr;
}

void FrameClip::playOnce(Callback<void()> onEnd) {
    playing_ = true;
    loop_ = false;
    time_ = 0;
    onEnd_ = std::move(onEnd);
}

void FrameClip::stop() {
    playing_ = false;
    onEnd_ = nullptr;
}

void FrameClip::advance(double dt) {
    if (!playing_) return;
    time_ += dt;
    const double d = getDuration();
    if (time_ + kTimeEps < d) return;
    // Whole passes are taken off and the rest is kept: with a clip of 0.5, a time of 1.2 becomes
    // 0.7 and then 0.2. Looping runs no callback.
    if (loop_) {
        while (time_ + kTimeEps >= d) time_ -= d;
        if (time_ < 0) time_ = 0;
        return;
    }
    time_ = d;
    playing_ = false;
    // The callback is moved out and the state settled before it runs, so it may call play or
    // playOnce without its new settings being wiped.
    auto fn = std::move(onEnd_);
    onEnd_ = nullptr;
    // The callback may release the last owner of this clip; the reference keeps the object alive
    // until the call returns.
    NodePtr keep = weak_from_this().lock();
    if (fn) Director::instance().guard(fn);
}

}  // namespace pf
