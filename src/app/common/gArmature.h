// Animation effects g_gArmature: armature players with their folder families, skeleton
// animations of the second format and particle effects, under a parent node.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/Armature.h"
#include "platform/anim/Particle.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Node.h"

namespace pf::ui {
class Widget;
}

// What happens to an armature when its movement completes (after the completion callback).
enum class ArmatureStain {
    Absent,  // a new armature every time; removed on completion
    False,   // a new armature every time; hidden on completion
    True,    // an existing child of the name is reused; hidden on completion
    One,     // reused; stays visible; showArmature leaves the start to the caller
};

using ArmatureMovementCb =
    std::function<void(pf::Armature*, pf::MovementEventType, const std::string& movement)>;

struct ArmatureArgs {
    int index = 0;  // movement index; negative: created or found hidden, nothing played
    int loop = 0;   // 1 loops
    pf::Vec2 pos{0, 0};
    double speed = 1;
    ArmatureMovementCb complete;
    ArmatureMovementCb start;
    ArmatureStain bStain = ArmatureStain::Absent;
    std::function<void()> frameEvent;
};

class gArmature {
  public:
    // Under a UI component's display node; file folder + "/" + name + ".ExportJson".
    pf::ArmaturePtr showArmature(const std::string& name,
                                 const std::shared_ptr<pf::ui::Widget>& parent,
                                 const ArmatureArgs& args = {},
                                 const std::string& folder = "animation");
    // Under an engine node, as the child `childName` (default the name); reused unless
    // forced new; file "animation/" + name + ".ExportJson".
    pf::ArmaturePtr showArmatureByNums(const std::string& name, const pf::NodePtr& parent,
                                       const std::string& childName = "",
                                       const ArmatureArgs& args = {}, bool forceNew = false);
    // Under an engine node; file prefix + name + ".ExportJson".
    pf::ArmaturePtr showOtherArmature(const std::string& name, const pf::NodePtr& parent,
                                      const ArmatureArgs& args = {},
                                      const std::string& prefix = "animationBB/");

    pf::ArmaturePtr showHeroArmature(const std::string& name,
                                     const std::shared_ptr<pf::ui::Widget>& parent,
                                     const ArmatureArgs& args = {});
    pf::ArmaturePtr showNpcArmature(const std::string& name,
                                    const std::shared_ptr<pf::ui::Widget>& parent,
                                    const ArmatureArgs& args = {});
    pf::ArmaturePtr showHuoDongArmature(const std::string& name,
                                        const std::shared_ptr<pf::ui::Widget>& parent,
                                        const ArmatureArgs& args = {});
    pf::ArmaturePtr showBossArmature(const std::string& name,
                                     const std::shared_ptr<pf::ui::Widget>& parent,
                                     const ArmatureArgs& args = {});
    pf::ArmaturePtr showSkillArmature(const std::string& name, const pf::NodePtr& parent,
                                      const ArmatureArgs& args = {});

    void closeArmature(const std::string& name, const pf::NodePtr& node);
    // Drops every loaded file from the runtime's cache; the list stays.
    void remveArmaturePath();

    // A skeleton animation of the second format under the component's display node.
    pf::SkeletonPtr VorlCreate(const std::string& name,
                               const std::shared_ptr<pf::ui::Widget>& component,
                               pf::Vec2 pos = {0, 0}, pf::SkeletonHandler complete = {},
                               pf::SkeletonHandler event = {}, pf::SkeletonHandler start = {},
                               bool effect = false);
    void registerSpEventHandler(const pf::SkeletonPtr& skeleton, pf::SkeletonHandler handler,
                                pf::SkeletonEvent::Type type);

    // A particle effect "lizi/<name>.plist"; with batch it sits in a node "BatchNode".
    // Returns the particle (nullptr when the file cannot be read) and the batch node.
    std::pair<pf::ParticlePtr, pf::NodePtr> showParticle(const std::string& name,
                                                         const pf::NodePtr& parent,
                                                         int zOrder = 100, pf::Vec2 pos = {0, 0},
                                                         double scale = 1, bool endless = false,
                                                         bool batch = false, bool replace = false);

    void onEnterArmature() {}
    void onEnterArmatureBing() {}

    const std::vector<std::string>& tbArmaturePath() const { return tbArmaturePath_; }

  private:
    enum class Player { Ui, ByNums, Other };
    pf::ArmaturePtr play(Player kind, const std::string& name, const pf::NodePtr& parent,
                         const std::string& childName, const std::string& file,
                         const ArmatureArgs& args, bool reuse);
    std::vector<std::string> tbArmaturePath_;
};

extern std::unique_ptr<gArmature> g_gArmature;
