// batWndContorl: the screen bridge of the dungeon battle, the road by which the replay
// reaches the battle screen. Almost everything acts only while "B_batSence" is the top
// window. Animation requests made while another window covers the screen wait in order
// and run once it is on top again, so a covered replay resumes instead of freezing.
// Its display offsets are drawn once, at construction; nothing here draws during a fight.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/control/bat/batWndContorl.h"
#include "app/views/B_batSence.h"
#include "app/views/batScreenParts.h"
#include "platform/engine/Node.h"

class batWndContorl : public batScreen::ScreenBridge<batWndBridge, B_batSence>, public batScreen::DrawnOffsets {
  public:
    batWndContorl();

    std::string getName(int unit) const;
    void addTbTextMSg(int kind, int unit, const Value& detail, const Value& target, int outcome,
                      const std::string& text) override;
    void reloadBatMSgWnd() override;
    void cleanTbTextMSg() override;
    void reloadBatCountListWnd();
    void setWndbufList(int unit) override;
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
    void initItemPool();
    void initItemPetSkillPool(int effectId);

    void setHeroHeadItemOneMaxChuohen() override;
    void setHeroChouhenItemOne(int unit) override;

    // The battle screen closed or was removed: the requests that waited for it are dropped
    // and the replay it showed stops, so none of it runs on the next screen's fight.
    void screenGone();

  protected:
    batTbMsg* store() const override;
    std::optional<int> turn() const override;
    // A boss (1000) drops 6 coins, any other enemy 3 and sound 19.
    void fell(int unit) override;
    void hurt(B_batSence& s, int unit, bool, int) override;
    // The boss's bar stands on the screen ("bossHpBar").
    std::shared_ptr<pf::ui::ProgressBar> hpBar(B_batSence& s, int unit) const override;

  private:
    std::string line_;  // the log line being written, its storage kept from line to line
};

// The bridge the battle screen installed (created on first use).
batWndContorl& batScreenBridge();
// Drops the screen's bridge (the next use makes a new one); part of the one reset.
void resetBatScreenBridge();
// screenGone of the screen's bridge, when there is one (none is made).
void batScreenGone();
// Makes the screen's bridge the one in use again (the battle modules reset it on a reload).
void useBatScreenBridge();
