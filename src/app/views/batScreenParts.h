// What the dungeon battle screen and the player-versus-player battle screen draw alike:
// the floating-text pools and their styles, the buff and attribute-buff strips of a unit
// panel, the skill effects (frame clips and armatures) and the flying effects. Each screen's
// bridge decides when to call them (its gate) and passes what differs: the buff strip's
// text, the effect's callback, the side a field-wide effect covers.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/common/WndMgr.h"
#include "app/common/gameMusic.h"
#include "app/control/bat/batDefine.h"
#include "app/control/bat/batRoleInfo.h"
#include "app/control/bat/batTbMsg.h"
#include "platform/engine/Node.h"
#include "platform/ui/UI.h"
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
using PanelOf = pf::Callback<WidgetPtr(int unit)>;

// Plays an effect row of animaEffct_D on the layer: a frame clip (ntype 0) or an armature
// (ntype 1). `rightSide` says where a field-wide clip (startType 3) stands; an armature of
// a caster without a panel stands at `noCasterAt`. A pooled clip or armature made for
// another parent moves to this request's. `done` runs when the effect ends (for a row that
// plays nothing: never; the caller decides). Returns the clip's or armature's node.
pf::NodePtr playEffect(const ComponentPtr& layer, const PanelOf& panelOf, int caster, int target, int effectId,
                       bool rightSide, std::function<void()> done, pf::Vec2 noCasterAt = {355, 880});

// Flies the item of the row's pool from the caster to the target in 0.2 s, then runs hit,
// then end, and gives the item back. Without an item (a pool never made gives none), caster
// or target, hit and end run through `unflown` (nullptr: at once): an action that throws
// nothing still lands and ends.
using Runner = std::function<void(std::function<void()>)>;
void flyEffect(const PanelOf& panelOf, int caster, int target, int effectId, std::function<void()> hit,
               std::function<void()> end, const Runner& unflown = nullptr);

// A line of the battle log of kind `kind` (textBatstrType) about a unit called `name`;
// `nameOf` names the struck unit of a hit. `pvp` adds the PvP log's two parts: the skill a
// hit released (the target's "buf") and a revival's health (the detail's "xixue", when above 0).
std::string logLine(int kind, const std::string& name, const Value& detail, const Value& target, int outcome,
                    const std::string& extra, const std::function<std::string(int)>& nameOf, bool pvp);
// The same line written into `line` (its storage kept from one line to the next).
void logLine(std::string& line, int kind, const std::string& name, const Value& detail, const Value& target,
             int outcome, const std::string& extra, const std::function<std::string(int)>& nameOf, bool pvp);

// The effect row a skill shows: "effctSkill" of roleSkill_D for a hero skill (id > 100),
// "anima" of enemySkill_D otherwise; 0 for none.
int skillEffect(int64_t skillId);

// A bridge's table of float offsets (dx in [-60, 60], dy in [-20, 20]) and coin bounces
// (dx in [-50, 50], height in [30, 80]): 20 of each drawn once, when the bridge is made,
// under the draw names `floatDraw` and `coinDraw`; entries are used 1..20 in turn, so
// nothing is drawn during a fight.
struct DrawnOffsets {
    DrawnOffsets(const char* floatDraw, const char* coinDraw);
    std::pair<int, int> nextFloat();
    std::pair<int, int> nextCoin();
    // `count` coins of "DropCoinPool" bounce from the panel's point `anchor` (its own space),
    // 70 below: three jumps of the next bounce (eased or not), a second's rest, a blink, then
    // back to the pool; then sound 78. Nothing with the setting "dropCoin" 1.
    void dropCoins(const WidgetPtr& panel, pf::Vec2 anchor, int count, bool eased);

    std::array<std::pair<int, int>, 20> PosRation{}, coimJumRan{};
    int PosRationCOunt = 0, coimJumRanCOunt = 0;
};

// The bridge a screen's module installs as its fight's bridge (`Get` reads the fight's,
// `Set` installs one): made on first use; `install` makes a new one; `use` installs the one
// there is again; `reset` drops it (and the fight's, when it was this one).
template <class B, class Iface, Iface& (*Get)(), void (*Set)(std::shared_ptr<Iface>)>
struct InstalledBridge {
    static std::shared_ptr<B>& current() {
        static std::shared_ptr<B> b;
        return b;
    }
    static B& get() {
        if (!current()) install();
        return *current();
    }
    static void install() {
        current() = std::make_shared<B>();
        Set(current());
    }
    static void use() {
        if (!current()) {
            install();
            return;
        }
        if (&Get() != current().get()) Set(current());
    }
    static void reset() {
        if (current() && &Get() == current().get()) Set(nullptr);
        current().reset();
    }
};

// What the battle screens' bridges do alike, over the screen `Screen` (its window id
// `Screen::kWndId`) and the fight's bridge interface `Bridge`. Requests that carry the
// fight's callbacks go through whenOnTop: they run at once while the screen is on top and
// wait in order while another window covers it (resumeCovered runs them). A variant names
// its record store (`store`), its turn (`turn`) and the watchdog's name, and overrides what
// it does otherwise.
template <class Bridge, class Screen>
class ScreenBridge : public Bridge {
  public:
    // The battle screen while it exists, and whether it is the top window.
    std::shared_ptr<Screen> screen() const {
        return g_WndMgr ? std::dynamic_pointer_cast<Screen>(g_WndMgr->getWnd(Screen::kWndId)) : nullptr;
    }
    bool onTop() const {
        if (!g_WndMgr) return false;
        auto top = g_WndMgr->getTopWndID();
        return top && *top == Screen::kWndId && screen();
    }
    bool screenExists() const override { return screen() != nullptr; }

    // Runs the requests that waited while the screen was covered (the screen calls it every
    // frame; nothing happens unless it is on top).
    void resumeCovered() {
        while (!covered_.empty() && onTop()) {
            auto fn = std::move(covered_.front());
            covered_.pop_front();
            fn();
        }
        if (!screen()) covered_.clear();
    }
    size_t coveredCount() const { return covered_.size(); }

    void setRoleAnima(int unit, int kind, pf::Callback<void()> hit, pf::Callback<void()> end, bool allDodged,
                      int other) override {
        whenOnTop([this, unit, kind, hit = std::move(hit), end = std::move(end), allDodged, other]() mutable {
            if (auto s = screen()) playAnima(*s, unit, kind, std::move(hit), std::move(end), allDodged, other);
        });
    }
    void getItemAnimaAttack(int unit, std::function<void()> strike) override {
        whenOnTop([this, unit, strike = std::move(strike)]() mutable {
            if (auto s = screen()) s->getItemAnimaAttack(unit, std::move(strike), {}, 0, false, true);
        });
    }
    void getItemAnimaAttackTo(int unit, int target, std::function<void()> strike) override {
        whenOnTop([this, unit, target, strike = std::move(strike)]() mutable {
            if (auto s = screen()) s->getItemAnimaAttack(unit, std::move(strike), {}, target, false, true);
        });
    }

    void getItemStatusUp(int unit, int direction, const std::string& t) override {
        if (onTop()) screen()->getItemStatusUp(unit, direction, t);
    }
    // The unit's acted mark (controller "c3"): 1 once it acted in this turn.
    void setHaveAttck(int unit, int) override {
        if (!onTop()) return;
        const batRoleInfo* r = record(unit);
        auto panel = screen()->getItem(unit);
        if (!r || !panel) return;
        const auto t = turn();
        const bool acted = t && r->trunCout == *t;
        if (auto c = panel->getController("c3")) c->setSelectedIndex(acted ? 1 : 0);
    }
    void setHaveAttckAll(int flag) override {
        if (!onTop() || !store()) return;
        for (const batRoleInfo* r : store()->roles()) setHaveAttck(r->id, flag);
    }
    void setBatHuihe(int round) override {
        if (!onTop()) return;
        screen()->setBatHuihe(round);
        if (auto t = screen()->rootLayout ? screen()->rootLayout->getTransition("t1") : nullptr) t->play();
    }
    void setWndHp(int unit, bool first) override {
        if (!onTop()) return;
        const batRoleInfo* r = record(unit);
        auto bar = r ? hpBar(*screen(), unit) : nullptr;
        if (!bar) return;
        if (first) {
            const double max = r->getAtt(batAtt::hp);
            bar->setMax(max > 0 ? max : 100);
        }
        bar->setValue(r->curHp);
    }
    void setWndStatusbufList(int unit) override {
        if (!onTop()) return;
        if (const batRoleInfo* r = record(unit)) drawStatusStrip(screen()->getItem(unit), *r);
    }
    void playEffect(int soundId) override {
        if (g_gameMusic) g_gameMusic->playEffect(Value(soundId));
    }

    void setRoleGuanhuan(int slot, const std::string& names) override {
        if (auto s = screen()) s->setRoleGuanhuan(slot, names);
    }
    void petDead(int slot) override {
        if (auto s = screen()) s->petDead(slot);
    }
    void getItemAnimaDun(int unit) override {
        if (auto s = screen()) s->getItemAnimaDun(unit, true);
    }
    void scheduleWatchdog(double interval, std::function<void()> tick) override {
        auto s = screen();
        auto node = s ? s->roundNode() : nullptr;
        if (!node) return;
        node->schedule([tick](double) { tick(); }, interval, pf::kRepeatForever, watchdogName());
    }
    void stopWatchdog() override {
        auto s = screen();
        if (auto node = s ? s->roundNode() : nullptr) node->unschedule(watchdogName());
    }

  protected:
    // The fight's record store and its turn.
    virtual batTbMsg* store() const = 0;
    virtual std::optional<int> turn() const = 0;
    virtual const char* watchdogName() const { return "batWatchdog"; }
    const batRoleInfo* record(int unit) const { return store() ? store()->getBatInfo(unit) : nullptr; }
    // A buff's reading on the unit, 0 without it.
    double bufReading(int unit, int buffId) const {
        auto b = store() ? store()->getInfoBuf(unit, buffId) : std::nullopt;
        return b ? b->first : 0.0;
    }

    // Runs fn now when on top (as it is, without wrapping it), later when covered, never
    // without the screen.
    template <class Fn>
    void whenOnTop(Fn&& fn) {
        if (!screen()) return;
        if (onTop() && covered_.empty()) {
            fn();
            return;
        }
        covered_.push_back(std::forward<Fn>(fn));
    }
    void dropCovered() { covered_.clear(); }

    // Plays an animation request on the screen: an attack (1) or a skill (2) moves to
    // `other` (skillTarget) with the fight's hit and end; the unit's own looks otherwise.
    void playAnima(Screen& s, int unit, int kind, pf::Callback<void()> hit, pf::Callback<void()> end,
                   bool allDodged, int other) {
        switch (kind) {
            case animaTypeText::Attack:
                s.getItemAnimaAttackMove1(unit, std::move(hit), std::move(end), other, 1, allDodged);
                break;
            case animaTypeText::skill:
                s.getItemAnimaAttackMove1(unit, std::move(hit), std::move(end), skillTarget(other), 2, allDodged);
                break;
            case animaTypeText::idle: s.getItemAnimaIdle(unit); break;
            case animaTypeText::dead:
                s.getItemAnimaDead(unit);
                fell(unit);
                break;
            case animaTypeText::fuhuo: s.getItemAnimaFuhuo(unit); break;
            case animaTypeText::yunxuan: s.getItemAnimaYun(unit, false); break;
            case animaTypeText::hurt: hurt(s, unit, allDodged, other); break;
            case animaTypeText::Bing: s.getItemAnimaBing(unit, false); break;
            case animaTypeText::duoshan: s.getItemAnimaAttackDuoshan(unit); break;
            default: otherAnima(s, unit); break;
        }
    }
    // The variant steps of playAnima: where a skill moves, what follows a unit's fall
    // (coins, sounds), the hurt look, and a kind the switch does not name.
    virtual int skillTarget(int other) const { return other; }
    virtual void fell(int) {}
    virtual void hurt(Screen& s, int unit, bool allDodged, int other) = 0;
    virtual void otherAnima(Screen&, int) {}
    // The hp bar of a unit (its panel's "hpBar").
    virtual std::shared_ptr<pf::ui::ProgressBar> hpBar(Screen& s, int unit) const {
        auto panel = s.getItem(unit);
        return panel ? panel->template getChildAs<pf::ui::ProgressBar>("hpBar") : nullptr;
    }
    // The looks of the stun, freeze, shield and invincible buffs once a strip is drawn: a
    // stun or freeze that reads 0 stops, a shield or invincibility shows while it reads.
    void showBufLooks(Screen& s, int unit, const std::set<int64_t>& shown) const {
        auto v = [&](int id) { return bufReading(unit, id); };
        if (shown.count(1001) && v(1001) <= 0) s.getItemAnimaYun(unit, true);
        if (shown.count(1008) && v(1008) <= 0) s.getItemAnimaBing(unit, true);
        if (shown.count(2004)) s.getItemAnimaDun(unit, v(2004) <= 0);
        if (shown.count(2007)) s.getItemAnimaWudi(unit, v(2007) <= 0);
    }

  private:
    std::deque<std::function<void()>> covered_;
};

}  // namespace batScreen
