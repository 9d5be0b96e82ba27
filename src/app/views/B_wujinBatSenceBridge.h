// batWndContorlLY: the display bridge of a tower-trial fight, the road by which the trial
// controller, its hit maths and its skill engine reach "B_wujinBatSence". Almost every
// request acts only while that window is the top window; while another covers it the fight
// goes on unseen. An attack or skill animation that cannot be shown (not on top, nothing
// to play, a pet projectile whose pool was never made) still runs its hit and then its end,
// on the next frame, so every action closes and the fight reaches its end.
// Offsets are drawn once, when the bridge is made; nothing here draws during a fight.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/control/batLY/batWndContorlLY.h"
#include "app/views/B_wujinBatSence.h"
#include "app/views/batScreenParts.h"
#include "platform/engine/Node.h"

class batWndContorlLY : public batScreen::ScreenBridge<batLYWndBridge, B_wujinBatSence>,
                        public batScreen::DrawnOffsets {
  public:
    batWndContorlLY();

    // The trial keeps no battle log.
    void addTbTextMSg(int, int, const Value&, const Value&, int, const std::string&) override {}
    void reloadBatMSgWnd() override {}
    void cleanTbTextMSg() override {}

    // Not on top, an attack or a skill still runs its hit and end on the next frame; the
    // rest is not shown.
    void setRoleAnima(int unit, int kind, pf::Callback<void()> hit, pf::Callback<void()> end, bool allDodged,
                      int target) override;
    void setWndbufList(int unit) override;
    void setWndStatusbufList(int unit) override;
    void createHurtPiaozi(int unit, const Value& text, int kind, bool critical) override;
    void createStausPiaozi(int unit, const std::string& text) override;
    void dropCoin(int unit, int count);
    void showSkillEffctItemPool(int caster, int64_t skillId, int target);
    void showSkillEffctItem(int caster, int target, int effectId) override { showSkillEffctItemObj(caster, target, effectId); }
    pf::NodePtr showSkillEffctItemObj(int caster, int target, int effectId);
    // A pet's projectile; its hit and end run at arrival (or on the next frame without one).
    void showEffctItemPool(int caster, int target, int effectId, std::function<void()> hit, std::function<void()> end);
    void showEndWnd(int outcome) override;
    void setEndWnd(int outcome) override;
    void initItemPool();
    void initItemPetSkillPool(int effectId);

    void changeTextRank(int page) override;
    // A counter-attack's or a pet strike's animation; `strike` at its hit. Not on top: nothing.
    void getItemAnimaAttack(int unit, std::function<void()> strike) override;

    // How many times the end delay fired and showed something (tests read it).
    int endShown = 0;

  protected:
    batTbMsg* store() const override;
    std::optional<int> turn() const override;
    // A skill is drawn without a target to move to; an enemy's fall drops 3 coins and sound 19.
    int skillTarget(int) const override { return 0; }
    void fell(int unit) override;
    void hurt(B_wujinBatSence& s, int unit, bool allDodged, int) override { s.getItemAnimaHurt(unit, allDodged); }

  private:
    // Runs fn on the next frame on the window's node; nothing without the window.
    void nextFrame(std::function<void()> fn);
};

// The bridge the trial screen installed (made on first use).
batWndContorlLY& trialScreenBridge();
void installTrialScreenBridge();
void useTrialScreenBridge();
// The trial screen closed or went away: the effect pools it made go with it.
void trialScreenGone();
// Drops the screen's bridge (part of the one reset).
void resetTrialScreenBridge();
