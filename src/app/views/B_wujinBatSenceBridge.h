// batWndContorlLY: the display bridge of a tower-trial fight, the road by which the trial
// controller, its hit maths and its skill engine reach "B_wujinBatSence". Almost every
// request acts only while that window is the top window; while another covers it the fight
// goes on unseen. An attack or skill animation that cannot be shown (not on top, nothing
// to play, a pet projectile whose pool was never made) still runs its hit and then its end,
// on the next frame, so every action closes and the fight reaches its end.
// Offsets are drawn once, when the bridge is made; nothing here draws during a fight.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/control/batLY/batWndContorlLY.h"
#include "platform/engine/Node.h"

class B_wujinBatSence;

class batWndContorlLY : public batLYWndBridge {
  public:
    batWndContorlLY();

    std::shared_ptr<B_wujinBatSence> screen() const;
    bool onTop() const;

    // The trial keeps no battle log.
    void addTbTextMSg(int, int, const Value&, const Value&, int, const std::string&) override {}
    void reloadBatMSgWnd() override {}
    void cleanTbTextMSg() override {}

    void setRoleAnima(int unit, int kind, std::function<void()> hit, std::function<void()> end, bool allDodged,
                      int target) override;
    void setHaveAttck(int unit, int status) override;
    void setHaveAttckAll(int status) override;
    void setBatHuihe(int round) override;
    void setWndHp(int unit, bool isInit) override;
    void setWndbufList(int unit) override;
    void setWndStatusbufList(int unit) override;
    void createHurtPiaozi(int unit, const Value& text, int kind, bool critical) override;
    void createStausPiaozi(int unit, const std::string& text) override;
    void getItemStatusUp(int unit, int kind, const std::string& text) override;
    void dropCoin(int unit, int count);
    void showSkillEffctItemPool(int caster, int64_t skillId, int target);
    void showSkillEffctItem(int caster, int target, int effectId) override { showSkillEffctItemObj(caster, target, effectId); }
    pf::NodePtr showSkillEffctItemObj(int caster, int target, int effectId);
    // A pet's projectile; its hit and end run at arrival (or on the next frame without one).
    void showEffctItemPool(int caster, int target, int effectId, std::function<void()> hit, std::function<void()> end);
    void showEndWnd(int outcome) override;
    void setEndWnd(int outcome) override;
    void playEffect(int soundId) override;
    void initItemPool();
    void initItemPetSkillPool(int effectId);

    void setRoleGuanhuan(int unit, const std::string& names) override;
    void petDead(int slot) override;
    void changeTextRank(int page) override;
    void getItemAnimaDun(int unit) override;
    // A counter-attack's or a pet strike's animation; `strike` at its hit. Not on top: nothing.
    void getItemAnimaAttack(int unit, std::function<void()> strike) override;
    void scheduleWatchdog(double interval, std::function<void()> tick) override;
    void stopWatchdog() override;

    // Offsets of floats (dx, dy) and coin bounces (dx, height), entries 1..20 in turn.
    std::array<std::pair<int, int>, 20> PosRation{}, coimJumRan{};
    int PosRationCOunt = 0, coimJumRanCOunt = 0;
    // How many times the end delay fired and showed something (tests read it).
    int endShown = 0;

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
