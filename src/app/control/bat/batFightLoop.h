// The fight loop of the controllers that step a fight by their animations' callbacks (the
// tower trial and the player-versus-player fight). A step never calls the next one: it
// flags what it asks for (the next frame step, the acting unit's death, the outcome test)
// and the drive that is running takes the flags one after another, so a long fight never
// deepens the stack. Each controller answers the loop's steps with its own code. The loop
// also holds what both do alike at a fight's end: the end-of-action callbacks and the end
// watchdog.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/control/bat/batContorl.h"
#include "app/control/bat/batRoundGuard.h"
#include "platform/engine/Callback.h"

class batWndBridge;

class batFightLoop {
  public:
    virtual ~batFightLoop() = default;
    // Runs fn, then what it asked for; a nested call joins the running drive.
    template <class F>
    void drive(F&& fn) {
        if (driving_) {
            fn();
            return;
        }
        driving_ = true;
        fn();
        runAsked();
        driving_ = false;
    }

    // The unit whose action the turn order started; absent during the first action of
    // every round (the round's opening starts it) and after the end. The screen reads it.
    std::optional<int> curPlayer;

    // An end-of-action callback under a key (again under the key: replaced); the id's
    // action end runs them all, once each.
    void registerGameFrameEndFunc(const std::string& key, std::function<void()> fn);
    void gameContorlOneEndFunc(int id = 0);
    // The outcome test, then what a found outcome sends.
    virtual void isEnd() = 0;
    virtual void isENdSendMsg() = 0;
    void isENdContorl();
    // The end watchdog: isENdContorl (in a drive) every tick while the fight's screen exists
    // (none for a controller without a watchdog); stopENd makes it inert.
    void scheduENd();
    void stopENd();

  protected:
    // The fight's screen bridge, and whether this controller keeps a watchdog.
    virtual batWndBridge& fightScreen() const = 0;
    virtual bool keepsWatchdog() const { return true; }

    // The loop's steps: the next frame; closing the action of unit id (noNext: no next
    // choice; the flag is the controller's own third argument); dropping the open skill of
    // an action cut short; the outcome test (asked for only by a controller that sets
    // outcomePending_).
    virtual void frameStep() = 0;
    virtual void closeAction(int id, bool noNext, bool flag) = 0;
    virtual void dropOpenSkill() = 0;
    virtual void outcomeStep() {}
    // The acting unit's own animation ended (before its end step runs).
    virtual void actorAnimationEnded() {}

    // The turn order chose unit `chosen` (0: nobody): curPlayer as the round's opening left
    // it. openRound: the next choice is the first of a new round.
    void choseActor(int chosen);
    void openRound() { roundOpening_ = true; }

    // The acting unit died inside its own action (the caller checked it is the actor of a
    // running action); goesOn: the fight is not decided by this death. The current
    // player's action ends now; a round's first actor either skips its end steps
    // (skipsUnendedEnd) or closes once the step that killed it is over. When the fight goes
    // on, the next frames run at the death, before the rest of the step that killed it.
    void actorFell(bool goesOn);
    virtual bool skipsUnendedEnd() const { return false; }

    // A step of the acting unit's animation; one of an ended (or earlier) action does nothing.
    template <class F>
    pf::Callback<void()> actionStep(F fn) {
        const uint64_t action = action_;
        return [this, action, fn = std::move(fn)] {
            if (action != action_ || actionEnded_) return;
            drive(fn);
        };
    }
    // The end step of that animation: closes the action with closeAction(id, noNext, flag).
    pf::Callback<void()> actionEndStep(int id, bool noNext, bool flag);

    // The drive's loop: what the steps asked for, one after another, until nothing is asked.
    void runAsked();

    // The frames asked for so far, run now (inside a drive: a death's next action).
    void runFrames();

    bool driving_ = false;
    bool roundOpening_ = false;
    bool framePending_ = false;
    bool outcomePending_ = false;
    bool actorDied_ = false;
    // The action in progress: its serial, its unit and whether its end steps have run.
    uint64_t action_ = 0;
    int actor_ = 0;
    bool actionEnded_ = true;

    batActionEndFuncs tbRoleActionEndFunc;
    // Ends, at a round's end, only a fight that cannot end by itself.
    batRoundGuard roundGuard_;
    batEndWatchdog watchdog_;
};
