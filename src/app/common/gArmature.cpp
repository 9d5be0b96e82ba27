/*
 * Puts armature, skeleton and particle effects under a parent node and wires their callbacks. The
 * armature helpers build a file path and go through play, which finds or creates the child, sets
 * its callbacks and then starts the movement. What happens at completion depends on the stain and
 * on which kind of player asked. The files play loads are noted in one list, which the cache
 * clearing walks later. Skeletons and particles take their own paths and are not in that list.
 */
#include "app/common/gArmature.h"

#include <fmt/format.h>

#include "app/common/cclog.h"
#include "app/common/g_global.h"
#include "config/Config.h"
#include "platform/module/Module.h"
#include "platform/ui/Widget.h"

std::unique_ptr<gArmature> g_gArmature;

namespace {

// Accepts a folder with or without its final slash, since callers pass both: "animation" and
// "enemyExport/" each give one slash before the name. An empty folder gives a path that starts
// with a slash.
std::string joinFolder(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name + ".ExportJson";
    return folder + "/" + name + ".ExportJson";
}

pf::NodePtr displayOf(const std::shared_ptr<pf::ui::Widget>& w) { return w ? w->node() : nullptr; }

}  // namespace

// Shared by the armature helpers. Returns nullptr without a parent or when the armature cannot be
// created. The order matters: hide, set the callbacks, then play, so that the events of this
// movement reach the callbacks of this call.
pf::ArmaturePtr gArmature::play(Player kind, const std::string& name, const pf::NodePtr& parent,
                                const std::string& childName, const std::string& file,
                                const ArmatureArgs& args, bool reuse) {
    if (!parent) return nullptr;
    pf::ArmaturePtr arm;
    bool created = false;
    // A child of that name that is not an armature makes the cast fail, and a new armature is then
    // added beside it.
    if (reuse) arm = std::dynamic_pointer_cast<pf::Armature>(parent->getChildByName(childName));
    if (!arm) {
        auto& mgr = pf::ArmatureDataManager::instance();
        // Kinds other than Ui drop the cached file data first, so the add below loads it afresh.
        // Ui keeps whatever the manager already holds.
        if (kind != Player::Ui) mgr.removeArmatureFileInfo(file);
        mgr.addArmatureFileInfo(file);
        // Noted before the creation is tried, so a file whose armature could not be made is still
        // released by remveArmaturePath. Each creation appends, so a path can be in the list
        // several times.
        tbArmaturePath_.push_back(file);
        arm = pf::Armature::create(name);
        if (!arm) {
            cclog("showArmature: cannot create", name);
            return nullptr;
        }
        if (kind == Player::Ui) arm->setAnchorPoint({0.5, 0.5});
        arm->setPosition(args.pos);
        parent->addChild(arm);
        arm->setName(childName);
        created = true;
    } else if (kind != Player::Ui) {
        // A reused armature moves to the position of this call for the engine-node kinds. For Ui
        // the position counts at creation alone, and a reused one stays where it is.
        arm->setPosition(args.pos);
    }
    (void)created;
    arm->setVisible(false);
    auto* anim = arm->getAnimation();
    anim->setSpeedScale(args.speed);
    const bool looping = args.loop == 1;
    const ArmatureStain stain = args.bStain;
    auto complete = args.complete;
    auto start = args.start;
    anim->setMovementEventCallFunc(
        [kind, looping, stain, complete, start](pf::Armature* a, pf::MovementEventType type,
                                                const std::string& movement) {
            if (type == pf::MovementEventType::Start) {
                if (start) start(a, type, movement);
                return;
            }
            // Every event other than Start lands here, the end of one round of a loop included.
            // The caller's callback runs before the stain is applied, so the armature has not yet
            // been removed or hidden by this handler.
            if (complete) complete(a, type, movement);
            switch (stain) {
                case ArmatureStain::Absent:
                    // With no stain a looping armature survives the end of a round, except for
                    // ByNums, which removes it at the first such event even when loop is 1.
                    if (kind == Player::ByNums || !looping) a->removeFromParent(true);
                    break;
                case ArmatureStain::False:
                case ArmatureStain::True:
                    // Hidden but still a child, so a later call with the True stain finds it by
                    // name and plays it again without loading.
                    a->setVisible(false);
                    break;
                case ArmatureStain::One:
                    break;
            }
        });
    if (args.frameEvent) {
        auto fe = args.frameEvent;
        anim->setFrameEventCallFunc([fe](pf::Armature*, const pf::AnimEvent&) { fe(); });
    }
    if (args.index >= 0) {
        if (kind == Player::Ui) {
            // With the One stain a Ui armature is made visible but not started; the caller starts
            // the movement on the returned pointer, and the callbacks are already in place.
            if (stain != ArmatureStain::One) anim->playWithIndex(args.index, 1, looping ? 1 : 0);
            arm->setVisible(true);
        } else {
            arm->setVisible(true);
            anim->playWithIndex(args.index, 1, looping ? 1 : 0);
        }
    } else {
        arm->setVisible(false);
    }
    // Ui armatures sit 1000 below the top order, which leaves room above them for the other kinds
    // when they share a parent.
    arm->setLocalZOrder(kind == Player::Ui ? G_maxLocalZOrder - 1000 : G_maxLocalZOrder);
    return arm;
}

// The name serves as armature, child and file name at once. The stain decides about reuse: True
// and One look for an existing child, while Absent and False add a new one on every call, even if
// one of that name is there.
pf::ArmaturePtr gArmature::showArmature(const std::string& name,
                                        const std::shared_ptr<pf::ui::Widget>& parent,
                                        const ArmatureArgs& args, const std::string& folder) {
    const bool reuse = args.bStain == ArmatureStain::True || args.bStain == ArmatureStain::One;
    return play(Player::Ui, name, displayOf(parent), name, joinFolder(folder, name), args, reuse);
}

// Here forceNew decides about reuse, not the stain. With the default stain the armature is removed
// on completion, so a later call finds it just as long as it has not finished.
pf::ArmaturePtr gArmature::showArmatureByNums(const std::string& name, const pf::NodePtr& parent,
                                              const std::string& childName,
                                              const ArmatureArgs& args, bool forceNew) {
    const std::string child = childName.empty() ? name : childName;
    return play(Player::ByNums, name, parent, child, "animation/" + name + ".ExportJson", args,
                !forceNew);
}

pf::ArmaturePtr gArmature::showOtherArmature(const std::string& name, const pf::NodePtr& parent,
                                             const ArmatureArgs& args, const std::string& prefix) {
    const bool reuse = args.bStain == ArmatureStain::True || args.bStain == ArmatureStain::One;
    return play(Player::Other, name, parent, name, prefix + name + ".ExportJson", args, reuse);
}

pf::ArmaturePtr gArmature::showHeroArmature(const std::string& name,
                                            const std::shared_ptr<pf::ui::Widget>& parent,
                                            const ArmatureArgs& args) {
    return showArmature(name, parent, args, "enemyExport/");
}

// The suffix becomes part of the child name too: "x" loads "formalMapBB/npcAnimiAA/xAA.ExportJson"
// and is closed with closeArmature("xAA", node).
pf::ArmaturePtr gArmature::showNpcArmature(const std::string& name,
                                           const std::shared_ptr<pf::ui::Widget>& parent,
                                           const ArmatureArgs& args) {
    return showArmature(name + "AA", parent, args, "formalMapBB/npcAnimiAA/");
}

pf::ArmaturePtr gArmature::showHuoDongArmature(const std::string& name,
                                               const std::shared_ptr<pf::ui::Widget>& parent,
                                               const ArmatureArgs& args) {
    return showArmature(name, parent, args, "animationBB/hdAnima/");
}

pf::ArmaturePtr gArmature::showBossArmature(const std::string& name,
                                            const std::shared_ptr<pf::ui::Widget>& parent,
                                            const ArmatureArgs& args) {
    auto arm = showArmature(name, parent, args, "formalMapBB/bossAA/");
    if (arm && name == "boss_10_fuwenjulongAA") {
        const pf::Vec2 p = arm->getPosition();
        arm->setPosition(p.x - 260, p.y + 260);
    }
    return arm;
}

pf::ArmaturePtr gArmature::showSkillArmature(const std::string& name, const pf::NodePtr& parent,
                                             const ArmatureArgs& args) {
    return showOtherArmature(name, parent, args, "skillAnimateBB/");
}

// Removes one child per call, with cleanup. A missing node or child is ignored. The node must be
// the direct parent, which for a widget is its display node.
void gArmature::closeArmature(const std::string& name, const pf::NodePtr& node) {
    if (!node) return;
    if (auto child = node->getChildByName(name)) node->removeChild(child, true);
}

void gArmature::remveArmaturePath() {
    auto& mgr = pf::ArmatureDataManager::instance();
    for (const auto& file : tbArmaturePath_) mgr.removeArmatureFileInfo(file);
}

pf::SkeletonPtr gArmature::VorlCreate(const std::string& name,
                                      const std::shared_ptr<pf::ui::Widget>& component,
                                      pf::Vec2 pos, pf::SkeletonHandler complete,
                                      pf::SkeletonHandler event, pf::SkeletonHandler start,
                                      bool effect) {
    // Android takes both files from one folder. Elsewhere the json has its own folder and a "37"
    // suffix, while the atlas is the same file as on Android: "a" gives "vorl/vorl37/a37.json"
    // with "vorl/daochu/a.atlas".
    std::string json, atlas;
    if (g_Cfg.isAndroid()) {
        const std::string dir = effect ? "vorl/vorlEffct/" : "vorl/daochu/";
        json = dir + name + ".json";
        atlas = dir + name + ".atlas";
    } else {
        json = (effect ? "vorl/vorlEffct/" : "vorl/vorl37/") + name + "37.json";
        atlas = (effect ? "vorl/vorlEffct/" : "vorl/daochu/") + name + ".atlas";
    }
    auto skel = pf::SkeletonAnimation::createWithFile(json, atlas, 0.6);
    if (!skel) {
        cclog("VorlCreate: cannot create", name);
        return nullptr;
    }
    if (start) skel->setStartListener(start);
    if (event) skel->setEventListener(event);
    // The completion listener is wrapped to log the event before passing it on. Without a handler
    // no listener is set and nothing is logged.
    if (complete)
        skel->setCompleteListener([complete](const pf::SkeletonEvent& e) {
            cclog(fmt::format("[vorl] {} event: {}, {}, {}", e.trackIndex,
                              pf::skeletonEventTypeName(e.type), e.animation, e.loopCount));
            complete(e);
        });
    skel->setPosition(pos);
    skel->setName(name);
    // Without a component the skeleton is still returned, but has no parent; the caller must then
    // attach it. No animation is chosen here, so that too is left to the caller.
    if (auto node = displayOf(component)) node->addChild(skel);
    return skel;
}

// Sets the handler directly, without the log line that VorlCreate adds to completions. A null
// skeleton is ignored.
void gArmature::registerSpEventHandler(const pf::SkeletonPtr& skeleton, pf::SkeletonHandler handler,
                                       pf::SkeletonEvent::Type type) {
    if (!skeleton) return;
    switch (type) {
        case pf::SkeletonEvent::Type::Start:
            skeleton->setStartListener(std::move(handler));
            break;
        case pf::SkeletonEvent::Type::Complete:
            skeleton->setCompleteListener(std::move(handler));
            break;
        case pf::SkeletonEvent::Type::Event:
            skeleton->setEventListener(std::move(handler));
            break;
    }
}

std::pair<pf::ParticlePtr, pf::NodePtr> gArmature::showParticle(const std::string& name,
                                                                const pf::NodePtr& parent,
                                                                int zOrder, pf::Vec2 pos,
                                                                double scale, bool endless,
                                                                bool batch, bool replace) {
    if (!parent) return {nullptr, nullptr};
    // The file's name in kept storage: an effect shown on every death builds no string.
    static thread_local std::string file;
    file.assign("lizi/").append(name).append(".plist");
    // Runs before the new file is loaded, so if loading fails the old particle is gone as well.
    if (replace)
        if (auto old = parent->getChildByName(file)) parent->removeChild(old, true);
    auto particle = pf::ParticleSystem::create(file);
    if (!particle) return {nullptr, nullptr};
    particle->setName(file);
    particle->setScale(scale);
    if (endless) particle->setDuration(pf::kParticleDurationInfinity);
    // With batch the position and z-order go to the wrapping node, while name and scale stay on
    // the particle. To take the whole effect away, remove the returned node, not just the
    // particle.
    if (batch) {
        auto batchNode = pf::Node::create();
        batchNode->addChild(particle);
        batchNode->setName("BatchNode");
        parent->addChild(batchNode);
        batchNode->setLocalZOrder(zOrder);
        batchNode->setPosition(pos);
        return {particle, batchNode};
    }
    parent->addChild(particle);
    particle->setPosition(pos);
    particle->setLocalZOrder(zOrder);
    return {particle, nullptr};
}

// The pointer is null until the module loads. Loading again replaces the object, and the list of
// loaded files starts empty.
PF_REGISTER_MODULE("app.common.gArmature", [] { g_gArmature = std::make_unique<gArmature>(); });
