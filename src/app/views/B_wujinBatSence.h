// The tower trial's battle screen "B_wujinBatSence": one floor fight, built and started as
// the window opens (no simulation, no replay): the line-up with its pets, the floor's five
// enemies (the boss in the middle), the round counter with the late-round bonus, the
// threat or damage ranking, the floor's enemy attributes with the domain skill texts, the
// heroes' aura texts and the end panel. The trial controller reaches it through the
// display bridge (batWndContorlLY); the screen calls back into the controller at the hit
// and the end of every animation, so the fight goes at the pace of its animations.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/WndBase.h"
#include "app/views/batUnitParts.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Node.h"

class B_wujinBatSence : public batUnitWnd {
  public:
    static constexpr const char* kWndId = "B_wujinBatSence";
    B_wujinBatSence();

    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;

    // The engine's time scale of a speed step: 1 + 0.3 x step (nothing: 1).
    static double timeScaleOf(std::optional<int> step) { return 1 + 0.3 * step.value_or(0); }

    // ---- unit panels and animations ----
    ComponentPtr getItem(int id) const override;
    std::shared_ptr<pf::ui::Widget> getItemAnima(int id) const;
    void getItemAnimaAttackMove1(int id, std::function<void()> hit, std::function<void()> end, int target,
                                 int kind, bool allDodged);
    void getItemAnimaAttack(int id, std::function<void()> hit, std::function<void()> end, int target,
                            bool allDodged, bool endsNothing);
    void getItemAnimaSkill(int id, std::function<void()> hit, std::function<void()> end);
    void getItemAnimaIdle(int id) override;
    void getItemAnimaDead(int id);
    void getItemAnimaHurt(int id, bool skipHero = false);

    // ---- read-outs ----
    void setBatHuihe(std::optional<int> round = std::nullopt);
    void setTextRank(std::optional<int> tab = std::nullopt);
    void changeTextRank(int tab);
    void setEnemyAtt(std::optional<int> page = std::nullopt);
    void showEnd(int page);
    void setTextTitle();

    // The effect layer of this window.
    std::shared_ptr<pf::ui::Component> effectLayer() const;

    // Per-fight tables.
    std::map<int, std::string> nickName;
    std::map<int, std::shared_ptr<pf::ui::Widget>> EnemyMovieClip, EnemyMovieClipAttck, EnemyMovieSkill;

  protected:
    void applySpeed(int step) override;
    const char* endTimerName() const override { return "endTimer"; }
    batTbMsg* unitStore() const override;
    pf::NodePtr showFreeze(int id) override;
    // A stunned hero plays "stun" at half speed.
    void stunLook(int id) override;
    std::shared_ptr<pf::ui::Widget> reviveClip(int id) const override;

  private:
    ActionPtr begin(int id, std::function<void()> hit, std::function<void()> end);

    void setHeroPanle();
    void setHeroPanleOne(int slot);
    void initPetPanle();
    void setPetPanle(int slot);
    void setEnemyPanle();
    void setEnemyPanleOne(int slot, bool boss);
    // The hero's skeleton and its animation of a role_D column, or nullptr (and the action's
    // hit then end on the next frame) when there is nothing to play.
    pf::SkeletonPtr heroAnimation(int id, const ActionPtr& a, const char* column, std::string& anim);
    // A stun's completion ends the pending action (its end only); true when it did.
    bool endedByStun(int id, const ActionPtr& a, const std::string& completed);
    void heroAttack(int id, const ActionPtr& a, bool allDodged, bool endsNothing);
    void enemyAttack(int id, const ActionPtr& a, bool endsNothing);
    void heroSkill(int id, const ActionPtr& a);
    void enemySkill(int id, const ActionPtr& a);
    void getItemAnimaDeadMy(int id);

    // The hero's running action (animaFunc): ended by a stun's completion or its death.
    std::map<int, ActionPtr> animaFunc_;
};
