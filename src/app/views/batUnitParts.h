// What the battle windows do to a unit alike: the panel looks of a common window base, the
// record of one attack or skill request, a hero's fall through its knock stages and an
// enemy's burst. Each window passes what differs (its skeletons, its fault log, what ends
// an action).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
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
class batTbMsg;

// What the three battle windows (dungeon, player-versus-player, tower trial) do alike with
// their unit panels: the shield and invincible pages, the dodge, the aura label, the stun
// page, a pet tile's death and revival and a hero's return move after an attack. A window
// names its panels (getItem), its idle look, its record store and its pet tiles, and what a
// stun shows on its hero (stunLook).
class batUnitWnd : public WndBase {
  public:
    virtual std::shared_ptr<pf::ui::Component> getItem(int id) const = 0;
    virtual void getItemAnimaIdle(int id) = 0;

    // Page 1 of "dun" / "wudi" while shown, 0 when off.
    void getItemAnimaDun(int id, bool off);
    void getItemAnimaWudi(int id, bool off);
    // The panel's "duoshan" transition.
    void getItemAnimaAttackDuoshan(int id);
    // The aura label: page 1 of "guanhuanC" with the names (nothing without that controller).
    void setRoleGuanhuan(int id, const std::string& text);
    // A stun: page 1 of "c2" and the window's stun look; off: the idle look and page 0.
    void getItemAnimaYun(int id, bool off);
    // The pet tile of a hero (if it holds a pet, data 1): page 1 of "dead" and its record
    // dead; petFuhuo: page 0 and living.
    void petDead(int hero);
    void petFuhuo(int hero);
    // A unit back to life: a hero idle on page 0 of "c1" with its pet tile living, an
    // enemy's attack clip (reviveClip) hidden; the panel shown.
    virtual void getItemAnimaFuhuo(int id);
    // The return move after an attack: without a move (or for a skill, or without the
    // panel's "attack2" transition) the idle look and `end` at once; otherwise the move
    // back, then the idle look and `end`.
    void getItemAnimaAttackMoveEnd(int id, pf::Callback<void()> end, bool skill);

    // Whether each unit moved to its target (and so has a way back).
    std::map<int, bool> roleMove;

  protected:
    virtual batTbMsg* unitStore() const = 0;
    // The pet tile of a hero: "petItem1<slot>".
    virtual std::shared_ptr<pf::ui::Component> petTile(int hero) const;
    // The panel whose "attack2" moves the unit back (its own panel).
    virtual std::shared_ptr<pf::ui::Component> movePanel(int id) const { return getItem(id); }
    virtual void stunLook(int) {}
    virtual std::shared_ptr<pf::ui::Widget> reviveClip(int) const { return nullptr; }
};

namespace batUnit {

// One attack or skill request: its hit runs at most once and before its end; the end once.
// `endOnly` closes it without its hit (a stun's completion or the acting hero's fall).
struct Action {
    pf::Callback<void()> hit, end;
    bool hitDone = false, endDone = false;
    int64_t strikes = 0;  // strike events of the unit's animation so far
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
