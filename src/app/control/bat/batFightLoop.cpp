#include "app/control/bat/batFightLoop.h"

#include "app/control/bat/batWndContorl.h"

void batFightLoop::runAsked() {
    for (;;) {
        if (actorDied_) {
            // The acting unit died during its own action: the action closes now, once,
            // without waiting for its animation, whose end step then finds it closed.
            actorDied_ = false;
            if (!actionEnded_) {
                dropOpenSkill();
                closeAction(actor_, false, true);
            }
        } else if (framePending_) {
            framePending_ = false;
            frameStep();
        } else if (outcomePending_) {
            outcomePending_ = false;
            outcomeStep();
        } else {
            break;
        }
    }
}

void batFightLoop::choseActor(int chosen) {
    if (!chosen) {
        curPlayer.reset();
        return;
    }
    if (roundOpening_)
        curPlayer.reset();
    else
        curPlayer = chosen;
    roundOpening_ = false;
}

void batFightLoop::actorFell(bool goesOn) {
    if (!actionEnded_) {
        if (curPlayer && *curPlayer == actor_) {
            // The current player's action ends at its death: its end steps, the end-of-action
            // callbacks, then the next frame.
            dropOpenSkill();
            closeAction(actor_, false, true);
        } else if (skipsUnendedEnd()) {
            // A round's first actor: its end steps are skipped and the callbacks registered
            // for its action wait for the next action's end; the next frame runs.
            dropOpenSkill();
            actionEnded_ = true;
            framePending_ = true;
        } else {
            // It closes once the step that killed it is over.
            actorDied_ = true;
        }
    }
    if (goesOn && framePending_) runFrames();
}

void batFightLoop::runFrames() {
    if (!driving_) {
        drive([] {});
        return;
    }
    // Only the frames: a death found on the way and the outcome wait for the running step.
    while (framePending_) {
        framePending_ = false;
        frameStep();
    }
}

pf::Callback<void()> batFightLoop::actionEndStep(int id, bool noNext, bool flag) {
    const uint64_t action = action_;
    return [this, action, id, noNext, flag] {
        if (action != action_ || actionEnded_) return;
        actorAnimationEnded();
        drive([=, this] { closeAction(id, noNext, flag); });
    };
}

void batFightLoop::registerGameFrameEndFunc(const std::string& key, std::function<void()> fn) {
    tbRoleActionEndFunc.add(key, std::move(fn));
}

void batFightLoop::gameContorlOneEndFunc(int) { tbRoleActionEndFunc.runAll(); }

void batFightLoop::isENdContorl() {
    isEnd();
    isENdSendMsg();
}

void batFightLoop::scheduENd() {
    if (!keepsWatchdog() || !fightScreen().screenExists()) return;
    watchdog_.start(fightScreen(), [this] { drive([this] { isENdContorl(); }); });
}

void batFightLoop::stopENd() { watchdog_.stop(fightScreen()); }
