// Skeleton: skeleton animations of the first format (a skeleton data file and an atlas),
// with tracks, queued animations, mixes, a time scale and one handler per event kind.
//
// Headless, a skeleton advances on its node's schedule: frame time x global time scale x
// its own time scale. Within one advance, events fire in time order, then completion.
// An animation's events fire when the track time reaches their time; a non-looping
// animation completes once, when the track time reaches its duration, and then holds;
// a looping one completes at the end of each loop. A handler may start another animation
// or remove (even drop) the skeleton: processing of that track stops at once.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimData.h"
#include "platform/engine/Node.h"

namespace pf {

struct SkeletonEvent {
    enum class Type { Start, Complete, Event };
    Type type = Type::Start;
    int trackIndex = 0;
    std::string animation;
    // Loops completed on this track entry (at a completion: including this one).
    int loopCount = 0;
    AnimEvent event;  // for Type::Event
};

// "start", "complete" or "event".
const char* skeletonEventTypeName(SkeletonEvent::Type t);

class SkeletonAnimation;
using SkeletonPtr = std::shared_ptr<SkeletonAnimation>;
// Up to 96 bytes held without allocating (a battle unit's handler holds its request, a
// few numbers and the animation's name).
using SkeletonHandler = Callback<void(const SkeletonEvent&), 96>;

class SkeletonAnimation : public Node {
  public:
    // From a skeleton data file and an atlas file (both through the search paths; an
    // empty atlas name skips that check) at a data scale. nullptr when a file is missing
    // or malformed (animLastError says which).
    static SkeletonPtr createWithFile(const std::string& skeletonFile,
                                      const std::string& atlasFile = "", double scale = 1);
    explicit SkeletonAnimation(AnimDataPtr data, double scale);

    // Replaces what the track plays (and its queue) by the animation; fires its start.
    // False (and nothing changes) when the skeleton has no such animation.
    bool setAnimation(int track, const std::string& name, bool loop);
    // Queues the animation on the track: it starts `delay` seconds after the entry before
    // it completes (a looping entry then ends with its current loop and holds while the
    // delay runs); on an idle track it starts after the delay. False for an unknown
    // animation.
    bool addAnimation(int track, const std::string& name, bool loop, double delay = 0);
    // Mix (cross-fade) time from one animation to another; recorded on the track entry
    // that starts with it. Headless it changes no timing.
    void setMix(const std::string& from, const std::string& to, double duration);
    double getMix(const std::string& from, const std::string& to) const;
    // The mix time the current entry of the track started with (0 without a mix).
    double getCurrentMix(int track) const;

    void setTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }
    double getTimeScale() const { return timeScale_; }
    double getDataScale() const { return dataScale_; }

    // One handler per kind; registering replaces the earlier one (nullptr removes it).
    void setStartListener(SkeletonHandler h) { replaceHandler(onStart_, std::move(h)); }
    void setCompleteListener(SkeletonHandler h) { replaceHandler(onComplete_, std::move(h)); }
    void setEventListener(SkeletonHandler h) { replaceHandler(onEvent_, std::move(h)); }

    void clearTracks();
    void clearTrack(int track);
    // Name of the animation the track plays ("" when idle).
    std::string getCurrentAnimation(int track = 0) const;
    bool isLooping(int track = 0) const;
    // Seconds into the current loop of the track's animation (0 when idle).
    double getTrackTime(int track = 0) const;
    bool hasAnimation(const std::string& name) const;
    // Duration of an animation, 0 when unknown.
    double getAnimationDuration(const std::string& name) const;
    const AnimData& getData() const { return *data_; }

    // Advances every track by dt seconds of skeleton time (already scaled by the time
    // scales); the node schedule calls it.
    void advance(double dt);

  protected:
    void onEnter() override;

  private:
    struct Entry {
        const AnimClip* clip = nullptr;
        bool loop = false;
        double delay = 0;
        double mix = 0;
    };
    struct Track {
        bool active = false;
        Entry current;
        double time = 0;  // within the current loop
        size_t nextEvent = 0;
        int loops = 0;
        bool completed = false;  // a non-looping entry that has completed
        double idleTime = 0;     // time since completion (for queued delays)
        std::vector<Entry> queue;
        uint64_t generation = 0;
    };
    void startEntry(int track, const Entry& e);
    void emit(const SkeletonEvent& ev);
    void advanceTrack(int track, double dt);

    AnimDataPtr data_;
    double dataScale_;
    double timeScale_ = 1;
    std::map<int, Track> tracks_;
    std::map<std::pair<std::string, std::string>, double> mixes_;
    // Each handler in storage of its own, run in place (no copy per event). One replaced
    // while a handler runs keeps its storage here until the outermost handler returns, as
    // it may be the one running; otherwise a replacement reuses the storage.
    using HandlerSlot = std::unique_ptr<SkeletonHandler>;
    HandlerSlot onStart_, onComplete_, onEvent_;
    int emitting_ = 0;
    std::vector<HandlerSlot> replaced_;
    void replaceHandler(HandlerSlot& slot, SkeletonHandler h);
};

}  // namespace pf
