// Skeleton: track timing and event delivery of skeleton animations.
#include "platform/anim/Skeleton.h"

#include <boost/container/small_vector.hpp>

#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"

namespace pf {

namespace {
constexpr double kTimeEps = 1e-9;
const char* kUpdateKey = "pf.skeleton";
}  // namespace

const char* skeletonEventTypeName(SkeletonEvent::Type t) {
    switch (t) {
        case SkeletonEvent::Type::Start:
            return "start";
        case SkeletonEvent::Type::Complete:
            return "complete";
        case SkeletonEvent::Type::Event:
            return "event";
    }
    // Reached just for a value outside the enumeration.
    return "";
}

SkeletonPtr SkeletonAnimation::createWithFile(const std::string& skeletonFile,
                                              const std::string& atlasFile, double scale) {
    std::string error;
    AnimDataPtr data = loadAnimData(skeletonFile, &error);
    if (!data) {
        setAnimLastError(error);
        return nullptr;
    }
    // The atlas is checked for existence and not read here; an empty name skips the check. The
    // skeleton data is already cached by then, even if this check fails.
    if (!atlasFile.empty() && !fileUtils().isFileExist(atlasFile)) {
        setAnimLastError("atlas file \"" + atlasFile + "\" not found");
        return nullptr;
    }
    return std::make_shared<SkeletonAnimation>(std::move(data), scale);
}

// The handlers' storage comes with the skeleton: setting its first handlers allocates nothing.
SkeletonAnimation::SkeletonAnimation(AnimDataPtr data, double scale)
    : data_(std::move(data)),
      dataScale_(scale),
      onStart_(std::make_unique<SkeletonHandler>()),
      onComplete_(std::make_unique<SkeletonHandler>()),
      onEvent_(std::make_unique<SkeletonHandler>()) {}

// The time scale is read on each update, so a change applies from the next frame on. Calling
// advance directly bypasses it.
void SkeletonAnimation::onEnter() {
    if (!isScheduled(kUpdateKey))
        scheduleUpdate([this](double dt) { advance(dt * timeScale_); }, kUpdateKey);
}

bool SkeletonAnimation::hasAnimation(const std::string& name) const {
    return data_->find(name) != nullptr;
}

// Loaded clips have a duration above 0, so 0 means that the name is unknown.
double SkeletonAnimation::getAnimationDuration(const std::string& name) const {
    const AnimClip* c = data_->find(name);
    return c ? c->duration : 0;
}

void SkeletonAnimation::setMix(const std::string& from, const std::string& to, double d) {
    // The pair has a direction: a mix set from "walk" to "run" does not apply from "run" to
    // "walk".
    mixes_[{from, to}] = d < 0 ? 0 : d;
}

double SkeletonAnimation::getMix(const std::string& from, const std::string& to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? 0 : it->second;
}

double SkeletonAnimation::getCurrentMix(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() || !it->second.active ? 0 : it->second.current.mix;
}

// A finished entry that is being held stays active, so its name is still returned until the track
// is cleared or another entry starts.
std::string SkeletonAnimation::getCurrentAnimation(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() || !it->second.active ? "" : it->second.current.clip->name;
}

bool SkeletonAnimation::isLooping(int track) const {
    auto it = tracks_.find(track);
    return it != tracks_.end() && it->second.active && it->second.current.loop;
}

double SkeletonAnimation::getTrackTime(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() || !it->second.active ? 0 : it->second.time;
}

void SkeletonAnimation::startEntry(int track, const Entry& e) {
    Track& t = tracks_[track];
    Entry entry = e;
    // This must come before current is overwritten, as it needs the outgoing clip. With a mix of
    // 0.2 set from "walk" to "run", starting "run" over an active "walk" records 0.2; on an
    // inactive track it records 0.
    entry.mix = t.active ? getMix(t.current.clip->name, e.clip->name) : 0;
    t.active = true;
    t.current = entry;
    t.time = 0;
    t.nextEvent = 0;
    t.loops = 0;
    t.completed = false;
    t.idleTime = 0;
    // The new generation makes an advanceTrack running further up the call stack stop working on
    // the replaced entry.
    ++t.generation;
    SkeletonEvent ev;
    ev.type = SkeletonEvent::Type::Start;
    ev.trackIndex = track;
    ev.animation = e.clip->name;
    // Sent last, when the track is complete in its new state: the handler may start another
    // animation on it or release the skeleton, so nothing here touches the track afterwards.
    emit(ev);
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    // The lookup comes first so that an unknown name leaves the running entry and its queue alone.
    // The pointer stays valid because the skeleton holds the data.
    const AnimClip* clip = data_->find(name);
    if (!clip) {
        setAnimLastError("skeleton \"" + data_->name + "\" has no animation \"" + name + "\"");
        return false;
    }
    tracks_[track].queue.clear();
    startEntry(track, {clip, loop, 0, 0});
    return true;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, double delay) {
    const AnimClip* clip = data_->find(name);
    if (!clip) {
        setAnimLastError("skeleton \"" + data_->name + "\" has no animation \"" + name + "\"");
        return false;
    }
    Track& t = tracks_[track];
    Entry e{clip, loop, delay < 0 ? 0 : delay, 0};
    // With nothing playing or waiting and no delay, the entry starts at once, and its Start event
    // is sent before this call returns.
    if (!t.active && t.queue.empty() && e.delay <= 0) {
        startEntry(track, e);
        return true;
    }
    // The delay of the first entry queued on an inactive track counts from now, not from time left
    // over from an earlier wait.
    if (!t.active && t.queue.empty()) t.idleTime = 0;
    t.queue.push_back(e);
    return true;
}

// Tracks are deactivated, not erased, so their generation keeps counting and a running
// advanceTrack notices the change. No event is sent.
void SkeletonAnimation::clearTracks() {
    for (auto& [i, t] : tracks_) {
        t.active = false;
        t.queue.clear();
        ++t.generation;
    }
}

void SkeletonAnimation::clearTrack(int track) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) return;
    it->second.active = false;
    it->second.queue.clear();
    ++it->second.generation;
}

void SkeletonAnimation::emit(const SkeletonEvent& ev) {
    const HandlerSlot& slot = ev.type == SkeletonEvent::Type::Start      ? onStart_
                              : ev.type == SkeletonEvent::Type::Complete ? onComplete_
                                                                         : onEvent_;
    // The pointer leads to the function's own storage, not to the slot, so the slot can take a new
    // handler while this one runs.
    SkeletonHandler* h = slot.get();
    if (!h || !*h) return;
    // The handler may drop the last owner of this skeleton, or register its replacement
    // while it runs (the replaced one waits in replaced_ until the outermost returns).
    NodePtr self = weak_from_this().lock();
    // Calls nest: a handler that calls setAnimation sends Start from inside its own event, raising
    // the count to 2. Replaced handlers are released when it is back at 0, since an outer one may
    // still be executing.
    ++emitting_;
    Director::instance().guard([&] { (*h)(ev); });
    if (--emitting_ == 0) replaced_.clear();
}

void SkeletonAnimation::replaceHandler(HandlerSlot& slot, SkeletonHandler h) {
    // Moving the pointer leaves the function at its address, so a running handler can finish. The
    // slot is then empty: a new handler gets fresh storage, and an empty one leaves a null slot,
    // which emit accepts.
    if (slot && emitting_ > 0) replaced_.push_back(std::move(slot));
    if (!h) {
        // Removing keeps nothing to run; the storage stays for a later handler.
        if (slot) *slot = nullptr;
        return;
    }
    if (slot)
        *slot = std::move(h);
    else
        slot = std::make_unique<SkeletonHandler>(std::move(h));
}

void SkeletonAnimation::advance(double dt) {
    // Handlers may drop the last owner of this skeleton.
    NodePtr self = weak_from_this().lock();
    boost::container::small_vector<int, 4> ids;  // few tracks: no allocation per frame
    // Handlers may add tracks, which would disturb a loop over the container itself. A track added
    // meanwhile first advances in the next call.
    for (const auto& [i, t] : tracks_) ids.push_back(i);
    for (int i : ids) advanceTrack(i, dt);
}

void SkeletonAnimation::advanceTrack(int track, double dt) {
    auto found = tracks_.find(track);
    if (found == tracks_.end()) return;
    const uint64_t gen = found->second.generation;
    // Tells whether the entry this call began with is still in place. setAnimation, clearTrack and
    // clearTracks each change the generation, even if the same animation is started again.
    auto still = [&] {
        auto it = tracks_.find(track);
        return it != tracks_.end() && it->second.generation == gen;
    };
    Track* t = &found->second;

    if (!t->active || t->completed) {
        // Idle (or holding a finished animation): queued entries wait their delay.
        if (t->queue.empty()) return;
        // Time is counted just while something is queued. With a delay of 0.5 and frames of 0.2,
        // the entry starts in the third frame, at 0.6.
        t->idleTime += dt;
        if (t->idleTime + kTimeEps < t->queue.front().delay) return;
        Entry next = t->queue.front();
        t->queue.erase(t->queue.begin());
        // The new entry first advances in the next frame; the surplus is not carried over.
        startEntry(track, next);
        return;
    }

    t->time += dt;
    for (;;) {
        const AnimClip& clip = *t->current.clip;
        while (t->nextEvent < clip.events.size() &&
               clip.events[t->nextEvent].time <= t->time + kTimeEps) {
            SkeletonEvent ev;
            ev.type = SkeletonEvent::Type::Event;
            ev.trackIndex = track;
            ev.animation = clip.name;
            ev.loopCount = t->loops;
            // The event is copied and the index moved on before the handler runs, so the same
            // event is not delivered twice.
            ev.event = clip.events[t->nextEvent++];
            emit(ev);
            if (!still()) return;
            // Looked up again because the handler may have added tracks to the container.
            t = &tracks_.find(track)->second;
        }
        if (t->time + kTimeEps < clip.duration) return;
        // Counted before the event is sent: the first Complete reports 1, while the events of that
        // first pass carry 0.
        ++t->loops;
        SkeletonEvent ev;
        ev.type = SkeletonEvent::Type::Complete;
        ev.trackIndex = track;
        ev.animation = clip.name;
        ev.loopCount = t->loops;
        // Time past the end is not lost. A clip of 1 reached at 1.25 leaves 0.25, which goes to
        // the next loop or counts towards a queued entry's delay: a delay of 0.2 is due at once,
        // one of 0.5 has 0.25 left.
        const double surplus = std::max(0.0, t->time - clip.duration);
        // A looping entry with a successor queued ends with this loop and holds while
        // the successor's delay runs.
        if (!t->current.loop || !t->queue.empty()) {
            // Set before Complete is sent, so an entry the handler queues finds a finished track
            // and can start below in the same call.
            t->completed = true;
            t->time = clip.duration;
            t->idleTime = surplus;
        }
        emit(ev);
        if (!still()) return;
        t = &tracks_.find(track)->second;
        // If a looping entry had no successor before Complete, one queued by that handler waits
        // for the next loop end, because completed was not set.
        if (t->completed) {
            // A queued entry may be due already.
            if (!t->queue.empty() && t->idleTime + kTimeEps >= t->queue.front().delay) {
                Entry next = t->queue.front();
                t->queue.erase(t->queue.begin());
                startEntry(track, next);
            }
            return;
        }
        // The next pass starts from the surplus and may end as well: a clip of 0.5 at time 1.2
        // goes to 0.7 and then 0.2, sending Complete twice in one frame.
        t->time = surplus;
        t->nextEvent = 0;
    }
}

}  // namespace pf
