// What the dungeon and tower-trial battle windows do to a unit alike: the record of one
// attack or skill request, a hero's fall through its knock stages and an enemy's burst.
// Each window passes what differs (its skeletons, its fault log, what ends an action).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/common/WndBase.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Node.h"
#include "platform/value/Value.h"

namespace pf::ui {
class Widget;
class Component;
}

namespace batUnit {

// One attack or skill request: its hit runs at most once and before its end; the end once.
// `endOnly` closes it without its hit (a stun's completion or the acting hero's fall).
struct Action {
    std::function<void()> hit, end;
    bool hitDone = false, endDone = false;
    void runHit() {
        if (hitDone) return;
        hitDone = true;
        if (hit) hit();
    }
    void finish() {
        runHit();
        endOnly();
    }
    void endOnly() {
        hitDone = true;
        if (endDone) return;
        endDone = true;
        if (end) end();
    }
};
using ActionPtr = std::shared_ptr<Action>;

// A hero's fall after its "death" transition began: "knock1" now (its handlers dropped),
// then "knock2".."knock<n>" 0.1 s apart, mixed 0.1 s, the last at half the window's `speed`.
// `skeleton` gives the hero's skeleton at each stage (nullptr: that stage does nothing); the
// stages run on the panel's node while `wnd` lives.
void fallInStages(const WndBase& wnd, const std::shared_ptr<pf::ui::Widget>& panel, const pf::SkeletonPtr& sk,
                  int64_t n, std::function<pf::SkeletonPtr()> skeleton, double speed = 1);

// A fallen enemy: the "dead_bao" burst over its panel on the root (not on Android), then the
// panel hidden. Without a position on screen the panel is hidden only and `noPosition` runs.
void burstAndHide(const std::shared_ptr<pf::ui::Widget>& panel, const pf::NodePtr& root,
                  const std::function<void()>& noPosition);

// The three clips of an enemy under its panel's "parentPanle" (emptied first), from the
// enemy_D row (components "anima1", "anima2"; "scale", "posX", "posy"): the idle clip shown,
// the attack clip and the skill clip hidden, the skill clip centred at (90, skillY). Each
// clip carries `data`. With `plainOnly` a component name other than [A-Za-z0-9_]+ makes none.
struct EnemyClips {
    std::shared_ptr<pf::ui::Widget> idle, attack, skill;
};
EnemyClips makeEnemyClips(pf::ui::Component& parent, const std::string& package, const Value& row,
                          const Value& data, double skillY, bool plainOnly);

}  // namespace batUnit
