// The display bridge of the idle battle, g_batWndContorlGJ, and the view the idle window
// offers it. The window hands the bridge a weak handle to its view while it is open; every
// request is dropped when the window is gone, and most of them also when it is not the top
// window (a skill effect and a skeleton need only that it exists).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Node.h"

class batGJView {
  public:
    virtual ~batGJView() = default;
    // Whether the idle window is the top window.
    virtual bool onTop() const = 0;
    // The node that carries the battle tick.
    virtual pf::NodePtr tickNode() const = 0;
    // A wave place or a boss (1-3, or its id) enters the field; `onShown` when it stands there.
    virtual void randomEnemyPos(int id, std::function<void()> onShown) = 0;
    virtual void showEnemyPanle(int id, std::function<void()> onEnd) = 0;
    virtual void setEnemyPanleNumber(int id, std::optional<int> count, std::optional<double> hp,
                                     std::optional<double> maxHp) = 0;
    virtual void setTextNextTime(double seconds) = 0;
    virtual void showHitAnima(int id) = 0;
    virtual void setSpeedBar(int id, bool withMax) = 0;
    virtual void getItemAnimaAttackMove1(int id, std::function<void()> onHit, std::function<void()> onEnd,
                                         int target, int kind, bool dodged) = 0;
    virtual void getItemAnimaDead(int id) = 0;
    virtual void getItemAnimaYun(int id, bool ending) = 0;
    // Buff looks: revived, invincible (2007), shielded (2004), frozen, and the status strip
    // over a unit when a buff comes or goes.
    virtual void getItemAnimaFuhuo(int) {}
    virtual void getItemAnimaWudi(int, bool) {}
    virtual void getItemAnimaDun(int, bool) {}
    virtual void getItemAnimaBing(int, bool) {}
    virtual void getItemStatusUp(int, int, const std::string&) {}
    // A floating status word over a unit (the dodge's "k", a buff's caption).
    virtual void createStausPiaozi(int, const std::string&) {}
    // A pet card's buff strip and attribute-buff strip drawn from its record, and a skill
    // effect of animaEffct_D from a caster to a target on the window's effect layer.
    virtual void setWndbufList(int) {}
    virtual void setWndStatusbufList(int) {}
    virtual void showSkillEffctItem(int, int, int) {}
    // A float over a unit, and coins dropped where it stood.
    virtual void createHurtPiaozi(int id, const std::string& text, int kind, bool critical) = 0;
    virtual void dropCoin(int id, int count) = 0;
};

class batWndContorlGJ {
  public:
    void setView(std::weak_ptr<batGJView> view) { view_ = std::move(view); }
    // The view while the window exists / while it is the top window.
    std::shared_ptr<batGJView> view() const { return view_.lock(); }
    std::shared_ptr<batGJView> topView() const;

    // The pet's attack-timer bar.
    void setRoleActionBar(int id) const;
    // An enemy's health bar.
    void setWndHp(int id) const;
    void dropCoin(int id, int count) const;
    void createHurtPiaozi(int id, const std::string& text, int kind, bool critical) const;
    void createStausPiaozi(int id, const std::string& text) const;
    // A pet's buff strip and attribute-buff strip (enemies have none), on top only.
    void setWndbufList(int id) const;
    void setWndStatusbufList(int id) const;
    // A skill effect: shown while the idle window exists, on top or not.
    void showSkillEffctItem(int caster, int target, int effectId) const;
    // A float of a signed whole amount ("-12", "+5"), its text made only when a window shows it.
    void createNumberPiaozi(int id, char sign, int64_t amount, int kind, bool critical) const;
    // The rising status text over a unit (kind 1 a loss, 0 a gain).
    void getItemStatusUp(int id, int kind, const std::string& text) const;
    // Attack, skill, death, revival, stun and freeze looks (kinds of animaTypeText); idle,
    // hurt and dodge show nothing.
    void setRoleAnima(int id, int kind, std::function<void()> onHit = {}, std::function<void()> onEnd = {},
                      bool dodged = false, int target = 0) const;

  private:
    std::weak_ptr<batGJView> view_;
};

extern std::unique_ptr<batWndContorlGJ> g_batWndContorlGJ;
