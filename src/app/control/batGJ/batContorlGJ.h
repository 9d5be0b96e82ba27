// The idle battle controller g_batContorlGJ: the placed pets fight endless waves in real
// time. A tick of 0.05 s on the idle window's node advances every pet's attack timer, lets
// each pet whose timer is full act at once, and counts down to the next wave; enemies never
// act, they march on the window's field. A boss challenge puts the three bosses of the next
// level in place of the waves; the window's field decides and reports its end. Kills feed
// the kill statistics of g_batTbMsgGJ. Nothing is sent from here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/control/bat/batDefine.h"

struct gjRole;
class batGJView;

class batContorlGJ {
  public:
    static constexpr double kTick = 0.05;

    // (Re)starts the fight on the open idle window: statistics cleared, pets built, the
    // generator seeded, the first wave or the bosses, the tick.
    void initGameMsg(int64_t level, bool boss);
    // Pet records from the placement: 10 + slot, removed for an empty slot.
    void initHeroMsg();
    void isBossContorl();
    // Starts the tick on the window's node (replacing an earlier one).
    void gameContorlFrame();
    // One tick of dt seconds (the tick's body).
    void tick(double dt = kTick);
    void gameRoleAddCount(int id, double seconds);
    void showEnemyNext();
    void showEnemyBOSS();
    void isEnd();
    void deadContorl(int id, int killer);
    // One action of a pet.
    void gameContorlOne(int id);
    // Closes a pet's action: the pending second cast, the buff actions and countdown,
    // trigger 2, then (unless noNext) the end-of-action callbacks.
    void gameContorlOneEnd(int id, bool noNext = false);
    // A strike; the damage dealt, nullopt when dodged.
    std::optional<double> playerAttack(int attacker, int target, std::optional<double> damage, bool mustHit);
    // Damage to an enemy; the amount dealt (0 for a pet, or when nothing landed). The
    // outcome (batStatusTypes) picks the float's look and is shown over the source.
    double hurtContorl(int target, double damage, int source, int outcome = batStatusTypes::com);
    // A heal (never of a pet: ids 11 to 99), a revival, a wake-up, threat, and the status
    // floats of an outcome, a buff or an attribute buff.
    void zhiliaoContorl(int id, double amount, std::optional<int> source, bool crit);
    void FuhuoContorl(int id, double hp);
    void huanxingContorl(int id);
    void playerAddChouhen(int id, double damage, std::optional<double> added);
    void statusContorl(int id, int kind, int buf = 0, double value = 0, const std::string& text = {});
    // Candidates of a unit's attack, the enemy side sorted by a sort type (4 random). The
    // lists are the controller's own, valid until the next call.
    const std::vector<int>& getToPlayer(int id);
    const std::vector<int>& getEnemy(int sortType = 4);
    const std::vector<int>& getMyPlayer(int sortType = 1);
    // Whether the pet casts its active skill now, and which.
    std::optional<int64_t> isOpenSkill(int id);
    // Rebound of the struck target's attribute 27 (pets take no damage, so it changes nothing).
    void isFanji(int attacker, int target);
    // An action's end runs these once (registered by the skill engine).
    void registerGameFrameEndFunc(std::function<void()> fn) { tbRoleActionEndFunc.push_back(std::move(fn)); }

    bool isBoss = false;
    int curEnemyTeam = 0;
    int endStatus = 0;
    int batStatus = gameStatus::stop;
    // Boss victories reported in this fight (0: none).
    int sendMsg = 0;
    int batTrun = 0;
    std::vector<int> beAttackMsg;
    std::vector<std::function<void()>> tbRoleActionEndFunc;
    double waveCountdown() const { return countdown_; }
    // Actions done since the start (benchmarks and tests read it).
    uint64_t actions() const { return actions_; }

  private:
    // gameRoleAddCount on the unit's record in hand, with the window on top (or nullptr).
    void addCount(int id, gjRole* r, double seconds, batGJView* top);
    // The enemy of a place: a new record or the stored one with a bigger stack.
    void spawnPlace(int id, int n, bool boss);
    double countdown_ = 0;
    double period_ = 15;
    uint64_t actions_ = 0;
    std::vector<int> walk_;
    std::vector<gjRole*> walkRecs_;
    uint64_t walkSeen_ = 0;
    // The living enemies in ascending id, as of the store's livingVersion livingSeen_.
    std::vector<int> living_;
    uint64_t livingSeen_ = 0;
    std::vector<int> candidates_, struck_, enemies_, mine_;
    static inline const std::vector<int> none_{};
};

extern std::unique_ptr<batContorlGJ> g_batContorlGJ;
