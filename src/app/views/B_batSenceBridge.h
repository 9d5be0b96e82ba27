// batWndContorl: the screen bridge of the dungeon battle, the road by which the replay
// reaches the battle screen. Almost everything acts only while "B_batSence" is the top
// window. Animation requests made while another window covers the screen wait in order
// and run once it is on top again, so a covered replay resumes instead of freezing.
// Its display offsets are drawn once, at construction; nothing here draws during a fight.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/control/bat/batWndContorl.h"
#include "platform/engine/Node.h"

namespace pf::ui {
class Widget;
}
class B_batSence;

class batWndContorl : public batWndBridge {
  public:
    batWndContorl();

    // The battle screen while it exists, and whether it is the top window.
    std::shared_ptr<B_batSence> screen() const;
    bool onTop() const;
    bool screenExists() const override;

    std::string getName(int unit) const;
    void addTbTextMSg(int kind, int unit, const Value& detail, const Value& target, int outcome,
                      const std::string& text) override;
    void reloadBatMSgWnd() override;
    void cleanTbTextMSg() override;
    void reloadBatCountListWnd();
    void getItemStatusUp(int unit, int direction, const std::string& text) override;
    void setRoleAnima(int unit, int kind, std::function<void()> hit, std::function<void()> end,
                      bool allDodged, int firstTarget) override;
    void setHaveAttck(int unit, int flag) override;
    void setHaveAttckAll(int flag) override;
    void setBatHuihe(int round) override;
    void setWndHp(int unit, bool first) override;
    void setWndbufList(int unit) override;
    void setWndStatusbufList(int unit) override;
    void createHurtPiaozi(int unit, const Value& text, int style, bool critHeal) override;
    void createStausPiaozi(int unit, const std::string& text) override;
    void dropCoin(int unit, int coins);
    void showSkillEffctItemPool(int caster, int64_t skillId, int target);
    void showSkillEffctItem(int caster, int target, int effectId) override;
    pf::NodePtr showSkillEffctItemObj(int caster, int target, int effectId);
    void showEffctItemPool(int attacker, int target, int effectId, std::function<void()> hit,
                           std::function<void()> end);
    void setEndWnd(int outcome) override;
    void showEndWnd(int outcome) override;
    void playEffect(int soundId) override;
    void initItemPool();
    void initItemPetSkillPool(int effectId);

    void setRoleGuanhuan(int slot, const std::string& names) override;
    void petDead(int slot) override;
    void setHeroHeadItemOneMaxChuohen() override;
    void setHeroChouhenItemOne(int unit) override;
    void getItemAnimaDun(int unit) override;
    void getItemAnimaAttack(int unit, std::function<void()> strike) override;
    void scheduleWatchdog(double interval, std::function<void()> tick) override;
    void stopWatchdog() override;

    // Runs the requests that waited while the screen was covered (the screen calls it every
    // frame; nothing happens unless it is on top).
    void resumeCovered();
    size_t coveredCount() const { return covered_.size(); }
    // The battle screen closed or was removed: the requests that waited for it are dropped
    // and the replay it showed stops, so none of it runs on the next screen's fight.
    void screenGone();

    // Offsets for floating texts (dx, dy) and coin jumps (dx, height), 1-based in use.
    std::array<std::pair<int, int>, 20> PosRation{}, coimJumRan{};
    int PosRationCOunt = 0, coimJumRanCOunt = 0;

  private:
    // Runs fn now when on top, later when covered, never without the screen.
    void whenOnTop(std::function<void()> fn);
    std::deque<std::function<void()>> covered_;
};

// The bridge the battle screen installed (created on first use).
batWndContorl& batScreenBridge();
// Drops the screen's bridge (the next use makes a new one); part of the one reset.
void resetBatScreenBridge();
// screenGone of the screen's bridge, when there is one (none is made).
void batScreenGone();
// Makes the screen's bridge the one in use again (the battle modules reset it on a reload).
void useBatScreenBridge();
