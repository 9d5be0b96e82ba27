// Particle systems and frame clips: timed effects without structure of their own.
//
// A particle system comes from a property-list file (XML, see res/anim/README.md) whose
// "duration" is its emission time in seconds (-1: endless). Headless it only keeps time:
// it is active until the duration has passed (global time scale applies) and then stays
// in place, inactive, until removed. It ends with its node.
//
// A frame clip plays a sequence of frames for the duration of its data file (the first
// animation of an anim data file); it loops or plays once with an end callback.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/AnimData.h"
#include "platform/engine/Node.h"

namespace pf {

constexpr double kParticleDurationInfinity = -1;

class ParticleSystem;
using ParticlePtr = std::shared_ptr<ParticleSystem>;

class ParticleSystem : public Node {
  public:
    // nullptr (and animLastError) when the file cannot be found or read.
    static ParticlePtr create(const std::string& plistFile);
    ParticleSystem(std::string file, double duration);

    void setDuration(double d) { duration_ = d; }
    double getDuration() const { return duration_; }
    bool isEndless() const { return duration_ < 0; }
    // Still emitting.
    bool isActive() const { return active_; }
    double getElapsed() const { return elapsed_; }
    void stopSystem() { active_ = false; }
    // Starts emitting again from time 0.
    void resetSystem();
    const std::string& getFile() const { return file_; }

    void advance(double dt);

  protected:
    void onEnter() override;

  private:
    std::string file_;
    double duration_;
    double elapsed_ = 0;
    bool active_ = true;
};

class FrameClip;
using FrameClipPtr = std::shared_ptr<FrameClip>;

class FrameClip : public Node {
  public:
    // From an anim data file through the search paths; nullptr (and animLastError) when
    // missing, malformed or empty.
    static FrameClipPtr create(const std::string& file);
    explicit FrameClip(AnimDataPtr data);

    void play(bool loop);
    // Plays once; onEnd runs when the clip reaches its end (not when stopped or removed).
    void playOnce(Callback<void()> onEnd);
    void stop();
    bool isPlaying() const { return playing_; }
    double getDuration() const;
    double getTime() const { return time_; }

    void advance(double dt);

  protected:
    void onEnter() override;

  private:
    AnimDataPtr data_;
    bool playing_ = false;
    bool loop_ = false;
    double time_ = 0;
    Callback<void()> onEnd_;
};

}  // namespace pf
