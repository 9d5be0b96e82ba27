// Armature: the armature data cache and movement playback.
#include "platform/anim/Armature.h"

#include "platform/engine/Director.h"

namespace pf {

namespace {
constexpr double kTimeEps = 1e-9;
const char* kUpdateKey = "pf.armature";
}  // namespace

ArmatureDataManager& ArmatureDataManager::instance() {
    static ArmatureDataManager m;
    return m;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    std::string error;
    AnimDataPtr data = loadAnimData(file, &error);
    if (!data) {
        setAnimLastError(error);
        return false;
    }
    // The name inside the file is the key that create looks up, so data without one could not be
    // used.
    if (data->name.empty()) {
        setAnimLastError("armature file \"" + file + "\" names no armature");
        return false;
    }
    // Keyed by armature name, not file name; another file naming the same armature replaces the
    // earlier data. The second map lets removal by file find that name.
    byName_[data->name] = data;
    nameByFile_[file] = data->name;
    return true;
}

// The parsed file is purged even if it was never registered here. Armatures already created hold
// their own reference and keep playing.
void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    if (auto it = nameByFile_.find(file); it != nameByFile_.end()) {
        byName_.erase(it->second);
        nameByFile_.erase(it);
    }
    purgeAnimData(file);
}

AnimDataPtr ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void ArmatureDataManager::clear() {
    // The file names must be walked before the maps are cleared. Purging them one by one leaves
    // files that were loaded just for skeletons or frame clips in the cache.
    for (const auto& [file, name] : nameByFile_) purgeAnimData(file);
    byName_.clear();
    nameByFile_.clear();
}

ArmaturePtr Armature::create(const std::string& name) {
    AnimDataPtr data = ArmatureDataManager::instance().getArmatureData(name);
    if (!data) {
        setAnimLastError("no armature \"" + name + "\" is loaded");
        return nullptr;
    }
    auto a = std::make_shared<Armature>(std::move(data));
    a->setName(name);
    return a;
}

// The animation keeps a plain pointer back to its owner, which holds because it is a member and
// dies with it. The data must not be null, as getData dereferences it.
Armature::Armature(AnimDataPtr data) : data_(std::move(data)), animation_(this) {}

void Armature::onEnter() {
    // Without the check, entering again while the update is still scheduled would ask for a second
    // one under the same key.
    if (!isScheduled(kUpdateKey))
        scheduleUpdate([this](double dt) { animation_.advance(dt); }, kUpdateKey);
}

int ArmatureAnimation::getMovementCount() const {
    return static_cast<int>(owner_->getData().animations.size());
}

std::string ArmatureAnimation::getCurrentMovementID() const {
    if (index_ < 0 || index_ >= getMovementCount()) return "";
    return owner_->getData().animations[static_cast<size_t>(index_)].name;
}

bool ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    if (index < 0 || index >= getMovementCount()) {
        setAnimLastError("armature \"" + owner_->getData().name + "\" has no movement " +
                         std::to_string(index));
        return false;
    }
    index_ = index;
    loop_ = loop > 0;
    blendFrames_ = durationTo < 0 ? 0 : durationTo;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    // Start is left to the next advance, so a handler set right after this call still hears it.
    startPending_ = true;
    time_ = 0;
    nextEvent_ = 0;
    // A new generation tells an advance that is still running, with this call made from its
    // handler, to give up the old movement.
    ++generation_;
    return true;
}

// Names are unique within a file, so the first match is the only one. An unknown name leaves the
// current movement running.
bool ArmatureAnimation::play(const std::string& movement, int durationTo, int loop) {
    const auto& anims = owner_->getData().animations;
    for (size_t i = 0; i < anims.size(); ++i)
        if (anims[i].name == movement) return playWithIndex(static_cast<int>(i), durationTo, loop);
    setAnimLastError("armature \"" + owner_->getData().name + "\" has no movement \"" + movement +
                     "\"");
    return false;
}

// Index and time stay, so the stopped movement can still be queried. A Start not yet delivered is
// dropped, and no Complete is sent.
void ArmatureAnimation::stop() {
    playing_ = false;
    startPending_ = false;
    ++generation_;
}

void ArmatureAnimation::advance(double dt) {
    if (!playing_ || paused_) return;
    NodePtr keep = owner_->weak_from_this().lock();  // handlers may drop the armature
    Director& dir = Director::instance();
    const uint64_t gen = generation_;
    const AnimClip& clip = owner_->getData().animations[static_cast<size_t>(index_)];
    const std::string id = clip.name;
    auto movement = [&](MovementEventType type) {
        if (!onMovement_) return;
        // The handler is copied because it may set a new one while it runs, which would otherwise
        // destroy the function being executed.
        MovementHandler fn = onMovement_;
        dir.guard([&] { fn(owner_, type, id); });
    };
    if (startPending_) {
        startPending_ = false;
        movement(MovementEventType::Start);
        if (gen != generation_) return;
    }
    time_ += dt * speed_;
    // One long frame can cover several loops. With a duration of 1 and time_ at 2.2, the passes
    // leave 1.2, then 0.2, sending LoopComplete twice and the events of each pass in order.
    for (;;) {
        while (nextEvent_ < clip.events.size() &&
               clip.events[nextEvent_].time <= time_ + kTimeEps) {
            // The index moves on before the handler is called, and also when none is set, so a
            // handler set later does not receive events already passed.
            const AnimEvent ev = clip.events[nextEvent_++];
            if (onFrame_) {
                FrameHandler fn = onFrame_;
                dir.guard([&] { fn(owner_, ev); });
                if (gen != generation_) return;
            }
        }
        if (time_ + kTimeEps < clip.duration) return;
        if (!loop_) {
            // The final state is written before Complete is sent: the handler sees isComplete()
            // true, and a movement it starts is not overwritten afterwards.
            time_ = clip.duration;
            playing_ = false;
            complete_ = true;
            movement(MovementEventType::Complete);
            return;
        }
        // The tolerance can end a loop slightly early, for example at 0.9999999995 of 1, which
        // would leave a negative time without the clamp.
        time_ = std::max(0.0, time_ - clip.duration);
        nextEvent_ = 0;
        movement(MovementEventType::LoopComplete);
        if (gen != generation_) return;
    }
}

}  // namespace pf
