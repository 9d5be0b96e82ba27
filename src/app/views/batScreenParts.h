// What the dungeon battle screen and the player-versus-player battle screen draw alike:
// the floating-text pools and their styles, the buff and attribute-buff strips of a unit
// panel, the skill effects (frame clips and armatures) and the flying effects. Each screen's
// bridge decides when to call them (its gate) and passes what differs: the buff strip's
// text, the effect's callback, the side a field-wide effect covers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/engine/Node.h"
#include "platform/value/Value.h"

namespace pf::ui {
class Widget;
class Component;
}  // namespace pf::ui
struct batRoleInfo;
struct batBufEntry;

namespace batScreen {

using WidgetPtr = std::shared_ptr<pf::ui::Widget>;
using ComponentPtr = std::shared_ptr<pf::ui::Component>;

// A name from configuration that picks a file, clip or component: only [A-Za-z0-9_]+.
bool safeName(const std::string& name);

// The floating-text pools of the package "b_batSenceOld" (20 coins, 5 of each float, the
// poison float "duHurt" only with `poison`); with hideExisting the items already in a pool
// are hidden first.
void initFloatPools(bool hideExisting, bool poison);
// The pool of a pet's projectile: 3 items of "z_skillEffct" named by the effect row.
void initPetSkillPool(int effectId);

// Float kinds: 0 damage, 1 critical, 3 heal (critical heal "show_01"), 4 mana, 5 texts,
// 6 counter and combo marks; any other kind has none.
struct FloatStyle {
    const char* pool;
    const char* transition;
};
std::optional<FloatStyle> floatStyle(int kind, bool critHeal);
// A float item of the style's pool with the text; nullptr when the pool gives none.
WidgetPtr takeFloat(const FloatStyle& style, const Value& text);
// Plays the item's transition and gives it back to its pool at its end (at once without
// the transition).
void playFloat(const WidgetPtr& item, const std::string& pool, const std::string& transition);
// A position in the parent's space of the item at the panel's top left.
pf::Vec2 atPanel(const WidgetPtr& item, const WidgetPtr& panel);

// The buff strip "listView_buff" of a panel; `label` gives an entry's text. Returns the ids
// shown after drawing (the caller sets the markers), nothing without a strip.
std::optional<std::set<int64_t>> drawBufStrip(const ComponentPtr& panel, const batRoleInfo& r,
                                              const std::function<std::string(const batBufEntry&)>& label);
// Hides the entries whose buff reads 0 when fewer buffs than entries remain.
void hideSpentBufs(const ComponentPtr& panel, const batRoleInfo& r,
                   const std::function<double(int buffId)>& reading);
// The attribute-buff strip "listView_statusBuff": one entry per attribute (key mod 1000).
void drawStatusStrip(const ComponentPtr& panel, const batRoleInfo& r);

// Where the screen's units stand, for effects.
using PanelOf = std::function<WidgetPtr(int unit)>;

// Plays an effect row of animaEffct_D on the layer: a frame clip (ntype 0) or an armature
// (ntype 1). `rightSide` says where a field-wide clip (startType 3) stands. `done` runs when
// the effect ends (for a row that plays nothing: never; the caller decides). Returns the
// clip's or armature's node.
pf::NodePtr playEffect(const ComponentPtr& layer, const PanelOf& panelOf, int caster, int target, int effectId,
                       bool rightSide, std::function<void()> done);

// Flies the item of the row's pool from the caster to the target in 0.2 s, then runs hit,
// then end, and gives the item back. Without an item, caster or target, hit and end run at
// once (an action that throws nothing still lands and ends).
void flyEffect(const PanelOf& panelOf, int caster, int target, int effectId, std::function<void()> hit,
               std::function<void()> end);

}  // namespace batScreen
