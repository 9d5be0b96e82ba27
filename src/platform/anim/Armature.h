// Armature: armature animations of the second format, files named
// "<folder>/<name>.ExportJson" holding one armature whose movements play by index.
// Data is loaded into a cache (ArmatureDataManager) and armatures are created by name.
//
// Headless timing: a movement advances by frame time x global time scale x speed scale.
// The start event of a movement fires at the first advance after play; frame events fire
// when the movement time reaches them; a movement played once fires Complete when it
// reaches its duration and stops; a looping one fires LoopComplete at each loop end.
// Handlers may play another movement or remove the armature.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/anim/AnimData.h"
#include "platform/engine/Node.h"

namespace pf {

enum class MovementEventType { Start, Complete, LoopComplete };

class Armature;
using ArmaturePtr = std::shared_ptr<Armature>;

class ArmatureDataManager {
  public:
    static ArmatureDataManager& instance();
    // Loads the file (through the search paths) and caches its armature under the
    // armature's name. False (and animLastError) when missing or malformed.
    bool addArmatureFileInfo(const std::string& file);
    // Drops what that file brought into the cache.
    void removeArmatureFileInfo(const std::string& file);
    AnimDataPtr getArmatureData(const std::string& name) const;
    void clear();

  private:
    std::unordered_map<std::string, AnimDataPtr> byName_;
    std::unordered_map<std::string, std::string> nameByFile_;
};

class ArmatureAnimation {
  public:
    using MovementHandler =
        std::function<void(Armature*, MovementEventType, const std::string& movementId)>;
    using FrameHandler = std::function<void(Armature*, const AnimEvent&)>;

    // Plays the movement with that index: loop 0 (or below) once, above 0 looping.
    // durationTo is the blend in frames (recorded, no timing effect). False (and nothing
    // changes) for an index out of range.
    bool playWithIndex(int index, int durationTo = -1, int loop = 0);
    bool play(const std::string& movement, int durationTo = -1, int loop = 0);
    void stop();
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }

    void setSpeedScale(double s) { speed_ = s < 0 ? 0 : s; }
    double getSpeedScale() const { return speed_; }

    // One handler each; setting replaces the earlier one.
    void setMovementEventCallFunc(MovementHandler h) { onMovement_ = std::move(h); }
    void setFrameEventCallFunc(FrameHandler h) { onFrame_ = std::move(h); }

    int getMovementCount() const;
    // Index / name of the movement last played (-1 / "" before any).
    int getCurrentMovementIndex() const { return index_; }
    std::string getCurrentMovementID() const;
    bool isPlaying() const { return playing_ && !paused_; }
    bool isComplete() const { return complete_; }
    bool isLooping() const { return loop_; }
    int getBlendFrames() const { return blendFrames_; }
    double getTime() const { return time_; }

    void advance(double dt);

  private:
    friend class Armature;
    explicit ArmatureAnimation(Armature* owner) : owner_(owner) {}
    Armature* owner_;
    int index_ = -1;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool startPending_ = false;
    int blendFrames_ = 0;
    double speed_ = 1;
    double time_ = 0;
    size_t nextEvent_ = 0;
    uint64_t generation_ = 0;
    MovementHandler onMovement_;
    FrameHandler onFrame_;
};

class Armature : public Node {
  public:
    // An armature of data already loaded by addArmatureFileInfo; nullptr (and
    // animLastError) when no such armature is loaded.
    static ArmaturePtr create(const std::string& name);
    explicit Armature(AnimDataPtr data);
    ArmatureAnimation* getAnimation() { return &animation_; }
    const AnimData& getData() const { return *data_; }

  protected:
    void onEnter() override;

  private:
    AnimDataPtr data_;
    ArmatureAnimation animation_;
};

}  // namespace pf
