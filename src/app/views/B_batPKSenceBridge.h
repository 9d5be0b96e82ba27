// batWndContorlPK: the screen driver of a player-versus-player fight, the road by which the
// fight (g_batContorlPK) and its skill engine reach the battle screen "B_batPKSence". Most of
// it acts only while that screen is the top window. Requests that carry the fight's
// callbacks (unit animations, the counter-attack, the end panel's timer) wait in order while
// another window covers the screen and run once it is on top again, so a covered fight
// resumes instead of stalling. Texts always go to the record store's list.
//
// What it shares with the dungeon's bridge (batScreenParts.h): the float pools and styles,
// the buff and attribute-buff strips, the skill effects and the flying effects. Where it
// differs: the unit names (pets by pet_D, heroes by role_D), the revive text's amount, a buff
// entry shows its count, a float over a unit draws its offset from the fight's generator
// (50 + [-60, 60], [-20, 20]) when it is shown, the end panel's pages and sounds, and a
// covered skill effect runs its callback at once.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/control/batPk/batContorlPK.h"
#include "app/views/B_batPKSence.h"
#include "app/views/batScreenParts.h"
#include "platform/engine/Node.h"

class batWndContorlPK : public batScreen::ScreenBridge<batPkWndBridge, B_batPKSence> {
  public:
    std::string getName(int unit) const;
    void addTbTextMSg(int kind, int unit, const Value& detail, const Value& target, int outcome,
                      const std::string& text) override;
    void reloadBatMSgWnd() override;
    void cleanTbTextMSg() override;
    void setWndbufList(int unit) override;
    void createHurtPiaozi(int unit, const Value& text, int kind, bool crit) override;
    void createStausPiaozi(int unit, const std::string& text) override;
    void showSkillEffctItemPool(int caster, int64_t skillId, int target, std::function<void()> done) override;
    void showSkillEffctItem(int caster, int target, int effectId) override;
    pf::NodePtr showSkillEffctItemObj(int caster, int target, int effectId, std::function<void()> done = {});
    void showEffctItemPool(int caster, int target, int effectId, std::function<void()> hit,
                           std::function<void()> end);
    void setEndWnd(int outcome) override;
    void showEndWnd(int outcome) override;
    void initItemPool();
    void initItemPetSkillPool(int effectId);

    // The screen closed: what waited for it is dropped.
    void screenGone() { dropCovered(); }

  protected:
    batTbMsg* store() const override;
    std::optional<int> turn() const override;
    const char* watchdogName() const override { return "batPkWatchdog"; }
    // The hurt look shakes toward the attacker; a kind the switch does not name is a dodge.
    void hurt(B_batPKSence& s, int unit, bool, int attacker) override { s.getItemAnimaHurt(unit, false, attacker); }
    void otherAnima(B_batPKSence& s, int unit) override { s.getItemAnimaAttackDuoshan(unit); }
};

// The driver the screen's module installed (created on first use) and installing it as the
// fight's bridge; the reset drops it.
batWndContorlPK& batPkScreenBridge();
void useBatPkScreenBridge();
void resetBatPkScreenBridge();
