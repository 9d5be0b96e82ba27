// The dungeon battle controller: one implementation, two instances. g_batContorl replays a
// fight on the battle screen, one step per animation callback; g_batContorlMn simulates it
// silently, whole, from one seed. Where they differ, the code asks a named question of the
// instance (see the "instance differences" block) and both answers are written side by
// side. The fight runs as a loop: an action's end asks for the next frame step and the
// driver runs it, so a long fight never deepens the stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <type_traits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class batRoleSkillContorl;
class batTbMsg;
struct batRoleInfo;
class batWndBridge;

// The end watchdog of a fight: `tick` every 4 s of engine time through the screen bridge
// (while a screen exists); a later start or a stop makes an earlier watchdog inert.
class batEndWatchdog {
  public:
    void start(batWndBridge& w, std::function<void()> tick);
    void stop(batWndBridge& w);

  private:
    uint64_t generation_ = 0;
};

// A list of unit ids lent for the length of a call: taken from a pool with the capacity an
// earlier call gave it and given back, so that the turn loop's target lists allocate
// nothing once warm. Safe at any depth of nesting.
class batIdLease {
  public:
    batIdLease() {
        if (depth_ < kKept) {
            v_ = &kept_[depth_];
            v_->clear();
        } else {
            own_.reserve(8);
            v_ = &own_;
        }
        ++depth_;
    }
    ~batIdLease() { --depth_; }
    batIdLease(const batIdLease&) = delete;
    batIdLease& operator=(const batIdLease&) = delete;
    std::vector<int>& operator*() { return *v_; }
    std::vector<int>* operator->() { return v_; }

  private:
    // One kept list per depth of nesting (leases end in the reverse order they began);
    // deeper than that a list of its own.
    static constexpr size_t kKept = 32;
    static inline size_t depth_ = 0;
    static inline std::vector<int> kept_[kKept];
    std::vector<int>* v_;
    std::vector<int> own_;
};

// An end-of-action callback: a small callable that copies as plain bytes is held inline,
// any other in a std::function.
class batEndFunc {
  public:
    batEndFunc() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, batEndFunc>>>
    batEndFunc(F&& f) {  // NOLINT: implicit, as std::function's
        using Fn = std::decay_t<F>;
        if constexpr (sizeof(Fn) <= sizeof(buf_) && alignof(Fn) <= alignof(std::max_align_t) &&
                      std::is_trivially_copyable_v<Fn> && !std::is_same_v<Fn, std::function<void()>>) {
            ::new (static_cast<void*>(buf_)) Fn(std::forward<F>(f));
            call_ = [](void* p) { (*static_cast<Fn*>(p))(); };
        } else {
            big_ = std::function<void()>(std::forward<F>(f));
        }
    }
    explicit operator bool() const { return call_ != nullptr || static_cast<bool>(big_); }
    void operator()() {
        if (call_)
            call_(buf_);
        else if (big_)
            big_();
    }

  private:
    alignas(std::max_align_t) unsigned char buf_[48];
    void (*call_)(void*) = nullptr;
    std::function<void()> big_;
};

// The end-of-action callbacks of a fight: one entry per key (registering a key again
// replaces its function) or of its own, run once each in the order registered, then
// forgotten; those they register wait for the next action end. Emptied lists keep their
// capacity, so a warm fight allocates nothing here.
class batActionEndFuncs {
  public:
    void add(const std::string& key, std::function<void()> fn);
    void addOnce(batEndFunc fn);
    void runAll() {
        if (!funcs_.empty()) runRegistered();
    }
    void clear() { funcs_.clear(); }

  private:
    void runRegistered();
    struct EndFunc {
        std::string key;
        bool own = false;  // under a key of its own
        batEndFunc fn;
    };
    std::vector<EndFunc> funcs_;
    std::vector<std::vector<EndFunc>> pool_;
};

// The turn choice of one controller's frames, batChooseNext's answer from a kept order: the
// store's units of a speed above 0, fastest first and, between equal speeds, in the store's
// order, made at the first choice that finds it stale; a choice takes the first unit of it
// that is living and has not acted in the round (so a revived or woken unit is found as by
// the walk). It holds while batDetail::turnSerial stands (a drive begins or ends, a record
// is stored, a record is touched, a speed's kept value is dropped, a slow buff is given,
// changed or gone) and, where a unit holds an attribute buff of the speed, the running-round
// state is the one it was made at; outside a drive, and for a store of more than kMax
// records, the choice walks the store. With walksPerDrive, a drive's first choices that find
// the order stale walk the store too, that many of them: a drive begins with a stale order,
// and a replay's drive (one per animation callback) makes one choice, or two at a round's
// end, so an order made there would serve no other choice.
class batTurnOrder {
  public:
    batTurnOrder() = default;
    explicit batTurnOrder(int walksPerDrive) : walksPerDrive_(walksPerDrive) {}
    // It keeps a place in its own list.
    batTurnOrder(const batTurnOrder&) = delete;
    batTurnOrder& operator=(const batTurnOrder&) = delete;
    int next(const batTbMsg& st, int round);

  private:
    friend class batContorl;
    // next() inline in the controller's frame (defined beside it).
    inline int pick(const batTbMsg& st, int round);
    int remade(const batTbMsg& st, int round);
    bool make(const batTbMsg& st);
    static constexpr size_t kMax = 32;
    const batTbMsg* store_ = nullptr;
    // The drive of the last stale choice and how many stale choices walked in it.
    int walksPerDrive_ = 0, walks_ = 0;
    uint64_t walkDrive_ = 0;
    uint64_t serial_ = 0, rewinds_ = 0;
    bool byRunning_ = false, running_ = false;
    // Ends with a unit that is always living and never acted, of id 0.
    const batRoleInfo* units_[kMax + 1] = {};
    // The first unit that had not acted in round_ at the last choice: the ones before it had.
    const batRoleInfo* const* at_ = units_;
    int round_ = 0;
};

class batContorl {
  public:
    enum class Instance { Replay, Simulation };
    explicit batContorl(Instance instance);

    Instance instance() const { return instance_; }
    batRoleSkillContorl& skill() const;

    // ---- instance differences ----
    bool isReplay() const { return instance_ == Instance::Replay; }
    // Screen requests (animations, floats, bars, log lines): the replay only.
    bool screenCalls() const { return isReplay(); }
    // The end test after every choice of the next unit and at every death (replay), or only
    // when no unit is left to act in the round (simulation).
    bool endTestEveryChoice() const { return isReplay(); }
    bool endTestAtDeath() const { return isReplay(); }
    // Hits and action ends at the animation's callbacks (replay) or at once (simulation).
    bool waitsForAnimation() const { return isReplay(); }
    // A counter-attack at the counter-attacker's animation (replay) or at once.
    bool counterAtAnimation() const { return isReplay(); }

    // ---- fight flow ----
    // Simulation: starts a fight (seed from the device clock, records, operation 7).
    void initGameMsg(int64_t mapId, int64_t floor, bool boss);
    // Replay: starts the same fight on the given seed.
    void initGameMsg(int64_t mapId, int64_t floor, bool boss, int64_t seed);
    // Simulation: the first frame step, from the answer to operation 7.
    void startBatContorl();
    void gameContorlFrame();
    void gameContorlOne(int id);
    void gameContorlFrameStart();
    void isEnd();
    // Replay: the end test, then the result step when the fight has ended.
    void isENdContorl();
    void isENdSendMsg();
    void scheduENd();
    // Replay: stops the end watchdog (the screen closes; a new fight starts).
    void stopENd();
    // Replay: the battle screen went away; a replay still running is abandoned (state
    // `stop`, watchdog stopped), so no step of it runs on the records of a later fight.
    void stopReplay();

    // ---- record builds ----
    void initHeroMsg();
    void setHeroMsgOne(int slot);
    void initEnemyMsg();
    void setEnemyMsgOne(int pos, int64_t enemyId);

    // ---- unit actions ----
    void statusContorl(int id, int kind, int buffId = 0, double value = 0,
                       const std::string& text = {});
    void zhiliaoContorl(int id, double amount, std::optional<int> source = std::nullopt,
                        int outcome = -1);
    void hurtContorl(int id, double amount, int outcome = -1,
                     std::optional<int> source = std::nullopt);
    void deadContorl(int id);
    void FuhuoContorl(int id, double hp);
    void huanxingContorl(int id);
    void playerAddChouhen(int id, double damage, std::optional<double> amount = std::nullopt);
    std::optional<int> playerIsDuoshan(int attacker, std::optional<int> target);
    void playerIsDuoshanControl(int attacker, int target);
    std::optional<double> playerAttack(int attacker, int target,
                                       std::optional<double> base = std::nullopt,
                                       bool noCounter = false, bool dodgeRolled = false);
    void isXixue(int attacker, double damage = 0);
    void isFanji(int attacker, int target, double damage = 0);
    std::optional<int64_t> isOpenSkill(int id);
    // Sort kind 1 (or 0) threat, 2 health ratio, 3 health; nullopt for another kind.
    std::optional<std::vector<int>> getMyPlayer(int sortKind = 0);
    std::optional<std::vector<int>> getEnemy(int sortKind = 0);
    std::vector<int> getToPlayer(int id);
    // The same lists into `out` (false where the optional forms give nullopt).
    bool getMyPlayerInto(int sortKind, std::vector<int>& out);
    bool getEnemyInto(int sortKind, std::vector<int>& out);
    void getToPlayerInto(int id, std::vector<int>& out);
    // Callbacks for the end of the current action; one entry per key, run in the order
    // they were first registered.
    void registerGameFrameEndFunc(const std::string& key, std::function<void()> fn);
    // A callback under a key of its own (no other registration replaces it).
    void registerGameFrameEndFuncOnce(batEndFunc fn);
    void gameContorlOneEndFunc(int id = 0);
    void gameContorlOneEnd(int id, bool noNext = false, bool recastDone = false);
    // The hand-on of an action end: the registered end functions, then the next step (a
    // skill that ended an action without handing on passes the turn with it).
    void gameContorlOneEndNext(int id);
    void cleanplayerAttack() { beAttackMsg.clear(); }
    // Replay: the screen's strike of an attack or skill animation.
    void playerAttackAnim(std::optional<int> caster, bool healing);

    // Runs fn and then every frame step it asked for, unless a drive is already running
    // (then the running one takes them up).
    void drive(const std::function<void()>& fn);

    // ---- state ----
    int batStatus = -1;
    int endStatus = 0;
    std::optional<int> batTrun;
    int64_t mapID = 0, ceng = 0;
    bool isBoss = false;
    std::vector<int> beAttackMsg;
    std::vector<int64_t> enemyCfgTb;
    // Replay.
    bool sendMsg = false;
    bool isinit = false;
    // Simulation.
    int64_t randomseed = 0;
    // Action ends so far (a trigger-1 skill that ended the action is told by it).
    uint64_t actionEnds = 0;
    // The player's role level as the fight's loop started: the armour formula of every hit
    // reads it, and an answer that changes the level while a replay plays must not make
    // the replay part from its simulation.
    double roleLev = 1;

  private:
    // An active skill's cast: the replay runs its hit and its end from the skill animation
    // and floats its name over the caster; the simulation runs both at once.
    template <class Hit>
    void castSkill(int p, Hit&& hit, const std::string& name);

    void hitStep(int p);
    // The replay's normal attack after its targets: hit and end at the animation.
    [[gnu::cold, gnu::noinline]] void attackAtAnimation(int p, int first);
    // The hit step with more than one target (n of them).
    void hitStepMany(int p, size_t n);
    // One hit on target t: the hooks' asks around the strike and the counter step.
    void hitOn(batRoleSkillContorl& sk, int p, int t, const double* base);
    // isFanji's reflect, counter and combo, inline in the hit.
    void counterStep(int attacker, int target);
    // setHeroMsgOne for the hero of the line-up's slot, read by the caller.
    void setHeroMsgOne(int slot, int64_t heroId);
    // getToPlayerInto on the unit's record (nullptr: none).
    void targetsOf(const batRoleInfo* r, int id, std::vector<int>& out);
    // The action end's recast of the open skill (then the end again, recastDone), out of line.
    [[gnu::cold, gnu::noinline]] void recastAndEnd(batRoleSkillContorl& sk, int id, bool noNext);
    // gameContorlOneEndNext's work, inline in the action's end; a drive of the frames it
    // asks for when none runs.
    inline void handOn();
    // gameContorlOne's body, inline in the simulation's frame step; replay: the instance is
    // the replay's (its skill instance, the screen's calls, the animations).
    inline void actionStep(int p, bool replay);
    // gameContorlOneEnd's body, inline at the end of the simulation's normal attack; replay:
    // the instance is the replay's (its skill instance, the screen's calls).
    inline void actionEnd(int id, bool noNext, bool recastDone, bool replay);
    void driveFrames();
    void simulationEnd();
    // Ends the fight as lost when the round cap is reached; true when it did.
    inline bool roundCapReached();
    // roundCapReached's end of the fight (true), out of line.
    bool roundCapEnd();
    inline int chooseNext();
    // gameContorlFrame's body, inline in the drive's loop.
    inline void frameStep();
    // isEnd's body, inline in the frame step.
    inline void endTest();
    void sendWinReport(std::optional<int> round);

    Instance instance_;
    // The replay's drives make one or two choices each: their first two walk the store.
    batTurnOrder turnOrder_{isReplay() ? 2 : 0};
    batActionEndFuncs tbRoleActionEndFunc;
    bool driving_ = false;
    bool framePending_ = false;
    batEndWatchdog watchdog_;
};

extern std::unique_ptr<batContorl> g_batContorl;
extern std::unique_ptr<batContorl> g_batContorlMn;

// Rules of the turn loop shared with the other battle variants, over a given store:
// the next unit to act in the round (the fastest living unit that has not acted, speed
// halved while slowed, ties to the first in the store's order; 0 for none)...
int batChooseNext(const batTbMsg& st, int round);
// ...a target list sorted in kind 1 (or 0) threat, 2 health ratio, 3 health (false, and
// the list left as it is, for another kind)...
bool batSortTargets(batTbMsg& st, std::vector<int>& ids, int sortKind);
// ...fn(id) for every unit living now, in the store's order, skipping one that has died
// before its call (the round start's trigger)...
template <class Store, class Fn>
void batEachLiving(Store& st, Fn fn) {
    const auto& roles = st.roles();
    const auto each = [&](const int* ids, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const auto* r = st.getBatInfo(ids[i]);
            if (r && !r->dead()) fn(ids[i]);
        }
    };
    // The ids on the stack for a store of up to 32 records, else in a lent list.
    if (roles.size() <= 32) {
        int ids[32];
        size_t n = 0;
        for (const auto* r : roles)
            if (!r->dead()) ids[n++] = r->id;
        each(ids, n);
        return;
    }
    batIdLease lease;
    std::vector<int>& ids = *lease;
    for (const auto* r : roles)
        if (!r->dead()) ids.push_back(r->id);
    each(ids.data(), ids.size());
}
// ...the pet the hero of a slot carries, built at 10 + slot with the hero's status and
// stored (nullptr when the hero carries none)...
const batRoleInfo* batStorePet(batTbMsg& st, int slot, int64_t heroId, int heroStatus);
// ...the end from who stands: nobody of the player's side, lost (isEnd, 2); else nobody of
// the enemies', won (isEnd, 1); otherwise nothing changes...
void batEndFromSides(bool playerSide, bool enemySide, int& batStatus, int& endStatus);
// ...the outcome shown over a unit (kind of batStatusTypes) on a screen bridge...
void batShowStatus(batWndBridge& w, int id, int kind, int buffId, double value, const std::string& text);
// ...a revival (living, with the health given) and a wake-up (a living unit acts again
// this round); `w` null: nothing shown.
void batRevive(batTbMsg& st, batWndBridge* w, int id, double hp);
void batWakeUp(batTbMsg& st, batWndBridge* w, int id, int round);

// The device clock in whole seconds that seeds a simulation (replaceable for tests).
void setBatSeedClock(std::function<int64_t()> clock);
// The check offset of the win report (the setting "batCheckOffset", else the constant).
int64_t batCheckOffset();
