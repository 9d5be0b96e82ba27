// The tower trial battle controller g_batContorlLY: one fight of the player's saved line-up
// (up to three heroes with their pets) against the five enemies of the current floor,
// played once on the trial battle screen. It builds the unit records, chooses who acts
// next (the dungeon's turn order), plays each action (skill or normal attack, target
// choice, hit resolution, rebound, counter-attack, combo), finds the end of the fight and
// reports it with request_shilianInfo (1 won, 3 lost).
//
// The fight is a loop: every screen callback (a hit, an animation's end, the watchdog)
// runs inside drive() (batFightLoop); the close of an action only asks for the next choice, and drive()
// makes it once the callback's own work is over, so a fight never deepens the stack. There
// is no round limit; a fight that cannot end by itself (batRoundGuard) ends as lost.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/control/bat/batContorl.h"
#include "app/control/bat/batDefine.h"
#include "app/control/bat/batFightLoop.h"
#include "app/control/batLY/batRoleSkillContorlLY.h"
#include "platform/value/Value.h"

// The trial request as the fight sends it (request_shilianInfo of g_svSendMsgControl by
// default; tests install a recorder).
using batLYRequest =
    std::function<void(const Value& nType, const Value& id, const Value& tbClientMsg, const Value& value)>;
void setBatLYRequest(batLYRequest request);

class batContorlLY : public batFightLoop {
  public:
    // ---- fight flow ----
    // Builds the heroes of the line-up (auras first) and their pets.
    void initHeroMsg();
    void setHeroMsgOne(int slot);
    // Builds enemies 1001..1005 of the current floor.
    void initEnemyMsg();
    void setEnemyMsgOne(int slot);
    // Starts the built fight on the seed (the device time in whole seconds).
    void initGameMsg(int64_t seed);
    void gameContorlFrame();
    void gameContorlFrameStart();
    void gameContorlOne(int id);
    // Closes the action of unit id (noNext: no next choice; recastDone: the close of a
    // second cast). An action closes once; a late close of an ended action does nothing.
    void gameContorlOneEnd(int id, bool noNext = false, bool recastDone = false);
    void isEnd() override;
    void isENdSendMsg() override;

    // ---- one action ----
    std::optional<int64_t> isOpenSkill(int id);
    std::vector<int> getToPlayer(int id);
    // Living heroes (ids below 10) / enemies (above 100) sorted by kind: 1 threat, 2 health
    // share, 3 health; nullopt for another kind.
    std::optional<std::vector<int>> getMyPlayer(int sortKind = 1);
    std::optional<std::vector<int>> getEnemy(int sortKind = 1);
    std::optional<int> playerIsDuoshan(int attacker, std::optional<int> target);
    void playerIsDuoshanControl(int attacker, int target);
    // The damage dealt, nullopt after a dodge or without attacker or target.
    std::optional<double> playerAttack(int attacker, int target, std::optional<double> hurt = std::nullopt,
                                       bool noReAttck = false, bool isMz = false,
                                       std::optional<double> addHurt = std::nullopt);
    void isXixue(int attacker, double damage = 0);
    void isFanji(int attacker, int target, double damage = 0);
    void playerAddChouhen(int id, double damage, std::optional<double> added = std::nullopt);
    void zhiliaoContorl(int id, double amount, std::optional<int> source = std::nullopt, bool crit = false,
                        bool noFloat = false);
    void hurtContorl(int id, double amount, int outcome = batStatusTypes::com, std::optional<int> source = std::nullopt,
                     bool noReAttck = false);
    void deadContorl(int id);
    void FuhuoContorl(int id, double hp);
    void huanxingContorl(int id);
    void statusContorl(int id, int outcome, int buffId = 0, double value = 0, const std::string& text = {});
    // The screen's hit moment of the attacker's animation (skill: a skill animation).
    void playerAttackAnim(std::optional<int> attacker, bool skill = false);
    void cleanplayerAttack() { beAttackMsg.clear(); }

    // A floor domain hook: asked of the skill seam only when the owner is an enemy whose
    // domain skill kind is that hook.
    batLYHookAnswer domainHook(int hook, int owner, int other = 0, double value = 0);


    // ---- state ----
    // The round: absent before the first fight of the run, 0 at a fight's start; it keeps
    // its value after the end until the next fight.
    std::optional<int> batTrun;
    int batStatus = gameStatus::stop;
    int endStatus = 0;
    bool sendMsg = false;
    std::vector<int64_t> deadHero;
    std::vector<int> beAttackMsg;

  private:
    // The loop's steps (the third argument of closeAction is recastDone).
    void frameStep() override { gameContorlFrame(); }
    void closeAction(int id, bool noNext, bool recastDone) override { gameContorlOneEnd(id, noNext, recastDone); }
    void dropOpenSkill() override;
    batWndBridge& fightScreen() const override;
    void normalAttack(int p, int hits);
    // getToPlayer into a list of the caller's.
    void toPlayer(int id, std::vector<int>& out);
    // Lists kept for their capacity: the targets of the action's attack, the units struck by
    // the running hit (and whether a hit is running).
    std::vector<int> attackList_, struck_;
    bool hitting_ = false;
    void attackHit(int p, std::optional<double> secondValue);
    int round() const { return batTrun.value_or(0); }

    int actedInRound_ = 0;
};

extern std::unique_ptr<batContorlLY> g_batContorlLY;
