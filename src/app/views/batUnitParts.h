// What the battle windows do alike: a common window base (its life, speed button, own node,
// unit rows and panel looks), the record of one attack or skill request, a hero's fall
// through its knock stages and an enemy's burst. Each window passes what differs (its
// skeletons, what ends an action).
#pragma once

#include <boost/container/flat_map.hpp>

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

namespace batUnit {

// One attack or skill request: its hit runs at most once and before its end; the end once.
// `endOnly` closes it without its hit (a stun's completion or the acting hero's fall).
struct Action {
    pf::Callback<void()> hit, end;
    int64_t strikes = 0;  // strike events of the unit's animation so far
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

}  // namespace batUnit

// What the three battle windows (dungeon, player-versus-player, tower trial) do alike: the
// end of a window removed without its close, the speed button, the window's own node for
// next-frame work, the round and end-timer nodes, the configuration rows and skeletons of
// their units, the fault log, and with their unit panels the shield and invincible pages,
// the dodge, the aura label, the stun page, the status float, the freeze look, a pet tile's
// death and revival and a hero's return move after an attack. A window names its id and
// what its going lets go (the constructor), its time scale of a speed step (applySpeed), its
// panels (getItem), its idle look, its record store, its freeze effect (showFreeze) and its
// pet tiles, and what a stun shows on its hero (stunLook).
class batUnitWnd : public WndBase {
  public:
    // `wndId`: the window's id; `gone`: what a window removed without its close lets go
    // (unless a newer window of the id already holds the window manager's place).
    batUnitWnd(const char* wndId, void (*gone)()) : wndId_(wndId), gone_(gone) { roleMove.reserve(32); }
    ~batUnitWnd() override;

    // The speed button: the next of the four steps after the stored "batSpeed" (3 when
    // none; a stored value outside 0..3 held to them), applied, told ("游戏加速 +<step>"),
    // shown on "c3" and stored.
    void touchSpeed();

    // The round label's node (the watchdog runs on it) and the node that times the end panel.
    pf::NodePtr roundNode() const;
    pf::NodePtr endNode() const;
    // Runs fn on the next frame on the window's own node (dropped when the window goes).
    void later(pf::Callback<void()> fn);
    // The log rows of "msgList" hidden.
    void setmsgListClean();

    // The hero skeletons by unit; a unit's configuration id (role_D or enemy_D) by unit.
    std::map<int, pf::SkeletonPtr> heroMovieClip;
    std::map<int, int64_t> cfgIDTb;
    pf::SkeletonPtr heroSkeleton(int id) const;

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
    // The status float of a unit: page 1 of "c4" while the panel's "piaoStatus" shows the
    // text on its page `kind` (0 up, 1 down) and plays "t<kind>"; page 0 again at its end
    // (at once without that transition).
    void getItemStatusUp(int id, int kind, const std::string& text);
    // The freeze look: the effect 10012 over the unit, kept in bingItem; `off` gives it back
    // to the effect pool ("Bingdong").
    void getItemAnimaBing(int id, bool off);
    // The return move after an attack: without a move (or for a skill, or without the
    // panel's "attack2" transition) the idle look and `end` at once; otherwise the move
    // back, then the idle look and `end`.
    void getItemAnimaAttackMoveEnd(int id, pf::Callback<void()> end, bool skill);

    // Whether each unit moved to its target (and so has a way back); a flat map whose room
    // (a fight's units) comes with the window and stays through clear().
    boost::container::flat_map<int, bool> roleMove;
    // The freeze armature shown over each unit.
    std::map<int, pf::NodePtr> bingItem;

  protected:
    // The window's own node under the root (initWnd makes it): later() runs on it.
    void makeOwnNode();
    // The stored speed step (held to 0..3) applied and shown on "c3" (initWnd); the step.
    int restoreSpeed();
    // The engine's time scale of a speed step.
    virtual void applySpeed(int step) = 0;
    // The child whose node times the end panel.
    virtual const char* endTimerName() const { return "n485"; }
    // A unit's configuration row: role_D for a hero (heroRow), enemy_D otherwise; nil
    // without its id in cfgIDTb.
    Value roleRow(int id) const;
    virtual bool heroRow(int id) const;
    // A fault about a unit: its line written (even while logging is off), then the log uploaded.
    void logFault(const std::string& what, int id) const;
    // The request's hit, then its end, on the next frame.
    using Action = batUnit::Action;
    using ActionPtr = batUnit::ActionPtr;
    void finishLater(const ActionPtr& a);

    virtual batTbMsg* unitStore() const = 0;
    // Shows the effect of the freeze over the unit through the window's bridge.
    virtual pf::NodePtr showFreeze(int id) = 0;
    // The pet tile of a hero: "petItem1<slot>".
    virtual std::shared_ptr<pf::ui::Component> petTile(int hero) const;
    // The panel whose "attack2" moves the unit back (its own panel).
    virtual std::shared_ptr<pf::ui::Component> movePanel(int id) const { return getItem(id); }
    virtual void stunLook(int) {}
    virtual std::shared_ptr<pf::ui::Widget> reviveClip(int) const { return nullptr; }

    pf::NodePtr ownNode_;

  private:
    const char* wndId_;
    void (*gone_)();
};

namespace batUnit {

// A number of a cell as an integer: a number as it stands, a text read as an id, else `def`.
int64_t num(const Value& v, int64_t def = 0);
// Plays sound `id` (nothing for 0 or below).
void sound(int64_t id);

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
