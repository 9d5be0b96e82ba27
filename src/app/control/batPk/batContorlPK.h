// The player-versus-player battle controller g_batContorlPK: one fight of the player's
// team against another player's snapshot, for an arena challenge or an island raid,
// played once on the battle screen. It follows the dungeon replay (shared turn order,
// target sorts, status display, record store) with the differences of this variant named
// where they are: its battle ids (batPkIds.h), its formulas (g_batMathPK), its end test
// and its result messages.
//
// The fight is a loop: every screen callback (a hit, an animation's end, the watchdog)
// runs inside drive() (batFightLoop), and a frame and the outcome step only ask to run;
// drive() runs them once the callback's own work is over. A unit that dies in its own
// action ends it at the death and, while the fight goes on, the next action starts there
// (batFightLoop::actorFell). So an action ends exactly once whatever its animations do, and
// the outcome is decided and sent once, after the last effect of the strike that ended the
// fight.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/control/bat/batContorl.h"
#include "app/control/bat/batFightLoop.h"
#include "app/control/bat/batRoleInfo.h"
#include "app/control/bat/batWndContorl.h"
#include "platform/value/Value.h"

// The battle screen driver of this variant: the dungeon bridge's requests, plus opening the
// screen over the feature's window. The screen calls initGameMsg when its opening is over.
class batPkWndBridge : public batWndBridge {
  public:
    // Opens "B_batPKSence" with the island spot id (nil in the arena) and the opponent.
    virtual void openScreen(const Value& daoID, const Value& userID);
    // The effect of a skill or buff row over the target; `done` runs when it ends, at once
    // when nothing is shown.
    virtual void showSkillEffctItemPool(int /*caster*/, int64_t /*skillId*/, int /*target*/,
                                        std::function<void()> done) {
        if (done) done();
    }
};
batPkWndBridge& batPkWnd();
void setBatPkWndBridge(std::shared_ptr<batPkWndBridge> bridge);

// What the fight reads of the arena and island features; each is absent until the feature
// that keeps it installs it.
struct batPkLinks {
    // The domain id of the day (lingyuCfgID of the island store); 0 while unknown.
    std::function<int64_t()> lingyuCfgID;
    // The arena ban b (3 to 9, banning class kind b - 2), nullopt for none.
    std::function<std::optional<int64_t>()> arenaBan;
    // The arena's sparring flag (isQcuo) and the camp of the challenge (jjcPlayerZyin).
    std::function<bool()> sparring;
    std::function<Value()> camp;
    // The island kind the island window shows (showType).
    std::function<Value()> islandKind;
    // Whether a window exists (the window manager by default).
    std::function<bool(const std::string&)> windowOpen;
};

// The result requests (g_svSendMsgControl's request_jjcInfo and request_daoyuMsg by
// default; tests install a recorder). `extra` is tbClientMsg or value1.
using batPkRequest = std::function<void(const std::string& name, const Value& nType, const Value& id,
                                        const Value& value, const Value& extra)>;
void setBatPkRequest(batPkRequest request);
// The device clock in whole seconds that seeds a fight started without a seed (replaceable
// for tests and captures; empty: the device clock).
void setBatPkSeedClock(std::function<int64_t()> clock);

class batRoleSkillContorlPK;
class batPkSkillHooks;

class batContorlPK : public batFightLoop {
  public:
    // The live fight's controller, or (simulation) the silent one of batContorlMnPK.
    explicit batContorlPK(bool simulation = false) : sim_(simulation) {}
    virtual ~batContorlPK() = default;
    bool simulation() const { return sim_; }
    // This controller's screen (the simulation's shows nothing), skill instance and hooks.
    batWndBridge& w() const;
    batRoleSkillContorlPK& sk() const;
    batPkSkillHooks& hk() const;

    // ---- fight flow ----
    void initGameMsg(const Value& daoID, const Value& userID, std::optional<int64_t> seed = std::nullopt);
    bool pkNumber(int id) const;
    int64_t getzzDate() const;
    int64_t lingyuCfgID() const;
    void initHeroMsg();
    void initPlayerHeroMsg();
    void setHeroMsgOne(int id);
    void gameContorlFrame();
    void gameContorlFrameStart();
    void gameContorlOne(int id);
    void gameContorlOneEnd(int id, bool noNext = false, bool nothaveOpen = false);
    void isEnd() override;
    void isENdSendMsg() override;

    // ---- actions ----
    std::optional<int64_t> isOpenSkill(int id);
    std::vector<int> getToPlayer(int id);
    std::vector<int> getMyPlayer(int sortKind = 1);
    std::vector<int> getEnemy(int sortKind = 1);
    std::optional<double> playerAttack(int attacker, int target, std::optional<double> base = std::nullopt,
                                       bool unused = false, bool sureHit = false,
                                       std::optional<double> extraPct = std::nullopt);
    std::optional<int> playerIsDuoshan(int attacker, int target);
    void playerIsDuoshanControl(int attacker, int target);
    void isXixue(int attacker, double damage = 0);
    void isFanji(int attacker, int target, double damage = 0);
    void playerAttackAnim(int unit, bool skill = false);
    void cleanplayerAttack() { beAttackMsg.clear(); }
    void playerAddChouhen(int id, double amount, std::optional<double> fixed = std::nullopt);
    void statusContorl(int id, int kind, int buffId = 0, double value = 0, const std::string& text = {});
    void zhiliaoContorl(int id, double amount, std::optional<int> healer = std::nullopt, bool crit = false,
                        bool noNumber = false, bool log = false);
    void hurtContorl(int id, double amount, int outcome = -1, std::optional<int> attacker = std::nullopt);
    void deadContorl(int id);
    void FuhuoContorl(int id, double hp);
    void huanxingContorl(int id);

    // ---- state ----
    Value daoID;
    Value userID;
    std::optional<int> batTrun;
    int batStatus = -1;
    int endStatus = 0;
    bool sendMsg = false;
    std::vector<int> beAttackMsg;
    int curPlayerID = 0;
    batPkLinks links;

  protected:
    // The fight's state before its units are set up (both controllers).
    void prepareFight(const Value& daoID, const Value& userID);
    // The simulation's end: what follows once its outcome is known.
    virtual void finishSimulation() {}
    const bool sim_;

  private:
    // The loop's steps (the third argument of closeAction is nothaveOpen); the outcome
    // step is the end test.
    void frameStep() override { gameContorlFrame(); }
    void closeAction(int id, bool noNext, bool nothaveOpen) override { gameContorlOneEnd(id, noNext, nothaveOpen); }
    void dropOpenSkill() override;
    void outcomeStep() override { isENdContorl(); }
    void actorAnimationEnded() override { actorAnimating_ = false; }
    // A round's first actor that dies in its own action skips its end steps (the live fight).
    bool skipsUnendedEnd() const override { return !sim_; }
    // Whether each side still has a hero standing (player, opponent).
    std::pair<bool, bool> sidesStanding() const;
    // The simulation's screen is silent and it keeps no watchdog.
    batWndBridge& fightScreen() const override { return w(); }
    bool keepsWatchdog() const override { return !sim_; }
    void normalAttack(int p, int hits);
    // getToPlayer into a list of the caller's.
    void toPlayer(int id, std::vector<int>& out);
    void attackHit(int p, std::optional<double> secondBase);
    void sendResult(int value);

    // Whether the acting unit's own animation is playing.
    bool actorAnimating_ = false;
    // Lists kept for their capacity: the targets of the action's attack, the units struck by
    // the running hit (and whether a hit is running).
    std::vector<int> attackList_, struck_;
    bool hitting_ = false;
    // Units chosen in the round so far, and the round in which the end test found a loser.
    int chosenInRound_ = 0;
    int endTrun_ = 0;
};

extern std::unique_ptr<batContorlPK> g_batContorlPK;

// The silent simulation g_batContorlMnPK: the same fight run to its end inside one call with
// no screen, on a seed from the device clock, then handed to g_batContorlPK on that seed
// (unless quick settlement applies). Its differences from the live fight are the branches
// on simulation() in batContorlPK and g_batRoleSkillContorlMnPK's engine. Nothing in the
// game starts it.
class batContorlMnPK : public batContorlPK {
  public:
    batContorlMnPK() : batContorlPK(true) {}
    // Sets both sides up from the records in the store and asks for the opponent's record;
    // the answer starts the fight.
    void initGameMsg(const Value& daoID, const Value& userID);
    // Seeds (the device clock without a seed) and runs the whole fight.
    void startBatContorl(std::optional<int64_t> seed = std::nullopt);

    std::optional<int64_t> randomseed;
    // The opponent's record request (request_rankInfo 2 by default): `answered` runs once
    // when its answer is in.
    std::function<void(const Value& userID, std::function<void()> answered)> rankRequest;
    // Quick settlement (no replay): a month card held and the account's yuekaFinishBat set.
    std::function<bool()> quickSettlement;

  protected:
    void finishSimulation() override;

  private:
    // The records as they were before the simulation, for the replay.
    std::map<int, batRoleInfo> before_;
};

extern std::unique_ptr<batContorlMnPK> g_batContorlMnPK;
