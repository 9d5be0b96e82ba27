// The player-versus-player battle screen "B_batPKSence": both teams (own heroes 1-3 and pets
// 11-13 at the bottom, the opponent's 101-103 and 111-113 at the top), the head bar of both
// players, the title (arena season or island domain), the intro whose end starts the fight
// (initGameMsg of g_batContorlPK), every unit animation the fight asks for through the
// driver (batWndContorlPK), and the end panel. The fight advances only by the hit and end
// steps these animations call back.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/WndBase.h"
#include "app/control/batPk/batPkIds.h"
#include "app/views/batUnitParts.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Node.h"

class B_batPKSence : public batUnitWnd {
  public:
    static constexpr const char* kWndId = "B_batPKSence";
    B_batPKSence();

    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;

    // Global time scale of a speed step: 1 + 0.3 x step (0 when absent).
    static void setTimeScale(std::optional<int> step);

    // ---- unit panels and animations ----
    ComponentPtr getItem(int id) const override;
    void getItemAnimaAttackMove1(int id, std::function<void()> hit, std::function<void()> end, int target,
                                 int kind, bool allDodged);
    void getItemAnimaAttack(int id, std::function<void()> hit, std::function<void()> end, int target,
                            bool allDodged, bool noEnd);
    void getItemAnimaSkill(int id, std::function<void()> hit, std::function<void()> end);
    void getItemAnimaIdle(int id) override;
    void getItemAnimaDead(int id);
    void getItemAnimaFuhuo(int id) override;
    void getItemAnimaHurt(int id, bool noShake, int attacker);

    // ---- read-outs ----
    void setBatHuihe(std::optional<int> round = std::nullopt);
    void setmsgList() {}
    void showEnd(int win);
    void setHeadItemALl();
    void setBatSpeed(double factor) { speedFactor_ = factor; }
    void setEndDrop() {}

    // State of one opening.
    Value userID, daoID;

  protected:
    void applySpeed(int step) override { setTimeScale(step); }
    // Every unit with a row is a hero of one side (role_D).
    bool heroRow(int id) const override { return batPk::isHero(id); }
    batTbMsg* unitStore() const override;
    pf::NodePtr showFreeze(int id) override;
    // A hero's pet tile is "petItem<hero + 10>" (the opponent's heroes 101-103 too).
    ComponentPtr petTile(int hero) const override { return childCom("petItem" + std::to_string(hero + 10)); }

  private:
    void reloadWnd();
    void setHeroPanle(int id);
    void setPetPanle(int heroId);
    void setHeadItemALlOne(int side);
    void lingyuText();
    void setHeroPanleMove();
    void heroAttack(int id, std::function<void()> hit, std::function<void()> end, bool allDodged, bool noEnd);

    double speedFactor_ = 1;
};
