// The dungeon battle screen "B_batSence": the line-up, its pets and the floor's monsters,
// their animations (the hit and end callbacks the replay advances by), the read-outs (head
// items, round counter, log rows, description panel) and the end views. The replay reaches
// it only through the bridge (batWndBridge); the screen never draws a random number.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/container/flat_map.hpp>

#include "app/common/WndBase.h"
#include "app/views/batUnitParts.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Node.h"

class B_batSence : public batUnitWnd {
  public:
    static constexpr const char* kWndId = "B_batSence";
    B_batSence();

    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;

    // Global time scale of a speed step (1 + 0.4 x step); nothing counts as 0.
    static void setTimeScale(std::optional<int> step);

    // ---- unit panels and animations ----
    ComponentPtr getItem(int id) const override;
    std::shared_ptr<pf::ui::Widget> getItemAnimaClip(int id) const;
    void getItemAnimaAttackMove1(int id, pf::Callback<void()> hit, pf::Callback<void()> end,
                                 int firstTarget, int mode, bool allDodged);
    void getItemAnimaAttack(int id, pf::Callback<void()> hit, pf::Callback<void()> end,
                            int firstTarget, bool allDodged, bool noReturn);
    void getItemAnimaSkill(int id, pf::Callback<void()> hit, pf::Callback<void()> end);
    void getItemAnimaIdle(int id) override;
    void getItemAnimaDead(int id);
    void getItemAnimaHurt(int id);

    // ---- set-up ----

    // ---- read-outs and end views ----
    void setHeroHeadItemAll();
    void setHeroHeadItemOne(int slot, bool setUp);
    void setHeroHeadItemOneMaxDps();
    void setHeroHeadItemOneMaxChuohen();
    void setHeroChouhenItemOne(int id);
    void setBatHuihe(std::optional<int> round = std::nullopt);
    void setTitlePanle();
    void setGoodsNum();
    void showBossMsgDecIndex(int place);
    void setmsgList();
    void showEnd(int status);
    void setEndDrop();
    // The floating tips of the drops, one per drop (the texts are returned too).
    std::vector<std::string> showmsgListTS();
    void setPetPanleDrop(int64_t petInstanceId);

    // State (Part of the screen's record of one fight).
    int64_t fubenID = 0, ceng = 0;
    bool isBoss = false;
    std::vector<int64_t> enemyCfg;
    std::map<int, std::string> heroMovieClipAnima;
    std::map<int, std::shared_ptr<pf::ui::Widget>> EnemyMovieClip, EnemyMovieClipAttck,
        EnemyMovieSkill;

  protected:
    void applySpeed(int step) override { setTimeScale(step); }
    batTbMsg* unitStore() const override;
    pf::NodePtr showFreeze(int id) override;
    // The return move is the transition of the unit's panel by name (a monster's by slot).
    ComponentPtr movePanel(int id) const override;
    // A stunned hero plays "stun" at half speed (and it is recorded as its animation).
    void stunLook(int id) override;
    std::shared_ptr<pf::ui::Widget> reviveClip(int id) const override;

  private:
    // Starts a request on a unit: an unfinished earlier one of that unit is cut short (its
    // pending callbacks run on the next frame, hit then end).
    ActionPtr begin(int id, pf::Callback<void()> hit, pf::Callback<void()> end);
    void cutShort(int id);

    void reloadWnd();
    void initHeroPanle();
    void setBatType();
    void setMonsterPanel(int battleId, const std::string& panelName, int64_t monsterId,
                         const std::string& package, bool boss);
    void initPetPanle();
    void startSimulation();
    void strikeReactions(std::optional<int> caster, bool healing);
    void attackWith(int id, const ActionPtr& a, int firstTarget, bool allDodged, bool noReturn);
    void heroAttack(int id, const ActionPtr& a, bool allDodged, bool noReturn);
    void monsterAttack(int id, const ActionPtr& a, bool noReturn);
    // A monster's strike of request `a`, once: its hit, the strike reactions and the sound.
    void monsterStrike(const ActionPtr& a, int64_t music);
    void heroSkill(int id, const ActionPtr& a);
    void monsterSkill(int id, const ActionPtr& a);

    // The unit's request in play; a flat map, its room kept from fight to fight.
    boost::container::flat_map<int, ActionPtr> acting_;
    std::map<std::string, std::vector<int64_t>> bossMsg_;
};

// The bridge the battle screen installs: the road of the replay to this screen.
void installBatScreenBridge();
