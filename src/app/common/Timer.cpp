/*
 * Holds the frame timers as records in a map ordered by id and moves each one forward once per
 * scheduler tick. The push and create functions fill a record for one of three kinds and hand it
 * to add(), which gives out the id and, for a panel, both watches it and lists the id under its
 * address. Update() walks a snapshot of the ids and erases a timer when advance() reports its end,
 * so callbacks may add or destroy timers meanwhile.
 */
#include "app/common/Timer.h"

#include "platform/engine/Director.h"
#include "platform/module/Module.h"

std::unique_ptr<CTimer> g_Timer;

namespace {

std::shared_ptr<CTimerRecord> makeRecord(CTimerRecord::Kind kind, double interval, TimerFunc func,
                                         Value data) {
    auto rec = std::make_shared<CTimerRecord>();
    rec->kind = kind;
    rec->fInterval = interval;
    rec->func = std::move(func);
    rec->tbData = std::move(data);
    return rec;
}

}  // namespace

int CTimer::add(std::shared_ptr<CTimerRecord> rec, const TimerPanel& panel) {
    rec->nID = ++lastId_;
    // An empty panel leaves bound false. advance() needs that flag, because the weak pointer of a
    // timer that never had a panel also counts as expired.
    if (panel) {
        rec->bound = true;
        rec->panel = panel;
    }
    tbTimer_[rec->nID] = rec;
    if (panel) setTimerAutoRelease(rec->nID, panel.get());
    return rec->nID;
}

int CTimer::pushLimtCountTimer(int64_t count, double interval, TimerFunc func, Value tbData) {
    auto rec =
        makeRecord(CTimerRecord::Kind::LimitCount, interval, std::move(func), std::move(tbData));
    rec->nCount = count;
    return add(std::move(rec), nullptr);
}

int CTimer::pushTimer(double interval, TimerFunc func, Value tbData) {
    return pushLimtCountTimer(1, interval, std::move(func), std::move(tbData));
}

int CTimer::pushLimtTimeTimer(double totalTime, double interval, TimerFunc func, Value tbData) {
    auto rec =
        makeRecord(CTimerRecord::Kind::LimitTime, interval, std::move(func), std::move(tbData));
    rec->nTime = totalTime;
    return add(std::move(rec), nullptr);
}

int CTimer::pushLoopTimer(double interval, TimerFunc func, Value tbData) {
    return add(makeRecord(CTimerRecord::Kind::Loop, interval, std::move(func), std::move(tbData)),
               nullptr);
}

int CTimer::createTimer(double interval, const TimerPanel& panel, TimerFunc func, Value tbData) {
    return createLimtCountTimer(1, interval, panel, std::move(func), std::move(tbData));
}

int CTimer::createLimtCountTimer(int64_t count, double interval, const TimerPanel& panel,
                                 TimerFunc func, Value tbData) {
    auto rec =
        makeRecord(CTimerRecord::Kind::LimitCount, interval, std::move(func), std::move(tbData));
    rec->nCount = count;
    return add(std::move(rec), panel);
}

int CTimer::createLimtTimeTimer(double totalTime, double interval, const TimerPanel& panel,
                                TimerFunc func, Value tbData) {
    auto rec =
        makeRecord(CTimerRecord::Kind::LimitTime, interval, std::move(func), std::move(tbData));
    rec->nTime = totalTime;
    return add(std::move(rec), panel);
}

int CTimer::createLoopTimer(double interval, const TimerPanel& panel, TimerFunc func,
                            Value tbData) {
    return add(makeRecord(CTimerRecord::Kind::Loop, interval, std::move(func), std::move(tbData)),
               panel);
}

void CTimer::destroyTimerByID(std::optional<int> id) {
    if (!id || *id < 0) return;
    // An id that has already ended is simply not found. Ids keep rising, even over
    // clearAllTimer(), so a stale one in a panel's list does not hit a newer timer.
    tbTimer_.erase(*id);
}

const CTimerRecord* CTimer::getTimerByID(std::optional<int> id) const {
    if (!id || *id < 0) return nullptr;
    auto it = tbTimer_.find(*id);
    return it == tbTimer_.end() ? nullptr : it->second.get();
}

void CTimer::setTimerAutoRelease(int id, const void* panel) {
    if (!panel) return;
    tbAutoReleasePanelID_[panel].push_back(id);
}

void CTimer::setCurTimerAutoRelease(const void* panel) { setTimerAutoRelease(lastId_, panel); }

void CTimer::onPanelClose(const void* panel) {
    if (!panel) return;
    auto it = tbAutoReleasePanelID_.find(panel);
    if (it == tbAutoReleasePanelID_.end()) return;
    // Taken out of the map before the first timer goes, so that the loop does not depend on an
    // entry that a destroyed callback's captures could change.
    const std::vector<int> ids = std::move(it->second);
    tbAutoReleasePanelID_.erase(it);
    for (int id : ids) destroyTimerByID(id);
}

void CTimer::clearAllTimer() {
    tbTimer_.clear();
    tbAutoReleasePanelID_.clear();
}

bool CTimer::advance(CTimerRecord& rec, double dt) {
    // A bound timer whose panel is gone ends without a call.
    if (rec.bound && rec.panel.expired()) return true;
    auto call = [&rec, dt](bool isFinal) {
        const bool r = rec.func ? rec.func(rec.tbData, dt, isFinal) : false;
        return rec.bound ? false : r;
    };
    switch (rec.kind) {
        case CTimerRecord::Kind::LimitCount:
            rec.nCurInterval += dt;
            if (rec.nCurInterval < rec.fInterval) return false;
            rec.nCount -= 1;
            // Reset to 0 instead of reduced by the interval: with an interval of 0.1 and a dt of
            // 0.25 there is one call in this update, and the extra 0.15 is dropped.
            rec.nCurInterval = 0;
            // With a count of 3 the callback sees isFinal false, false, then true. A count of 0
            // still gives one final call, as the test follows the decrement.
            if (rec.nCount <= 0) {
                call(true);
                return true;
            }
            return call(false);
        case CTimerRecord::Kind::LimitTime:
            rec.nCurInterval += dt;
            rec.nTime -= dt;
            // Tested before the interval, so an update in which both run out makes the final call
            // alone. A total of 1 with interval 0.4 and dt 0.25 calls once at 0.5 and finally at
            // 1.
            if (rec.nTime <= 0) {
                call(true);
                return true;
            }
            if (rec.nCurInterval >= rec.fInterval) {
                rec.nCurInterval = 0;
                return call(false);
            }
            return false;
        case CTimerRecord::Kind::Loop:
            rec.nCurInterval += dt;
            if (rec.nCurInterval < rec.fInterval) return false;
            rec.nCurInterval = 0;
            return call(false);
    }
    return false;
}

void CTimer::Update(double dt) {
    // Timers added by a callback are not in the snapshot and first advance in the next update.
    std::vector<int> ids;
    ids.reserve(tbTimer_.size());
    for (const auto& [id, rec] : tbTimer_) ids.push_back(id);
    for (int id : ids) {
        auto it = tbTimer_.find(id);
        if (it == tbTimer_.end()) continue;              // destroyed earlier in this update
        std::shared_ptr<CTimerRecord> rec = it->second;  // survives its own destruction
        // Erased by id, as the callback may have removed its own entry and left the iterator
        // invalid.
        if (advance(*rec, dt)) tbTimer_.erase(id);
    }
}

void CTimer::ensureFrameEntry() {
    auto& sched = pf::director().getScheduler();
    if (entryId_ != 0 && sched.isScheduled(entryId_)) return;
    entryId_ = sched.scheduleUpdate(
        [](double dt) {
            // Looks the global up on each tick, so the scheduled entry holds no pointer to a timer
            // object.
            if (g_Timer) g_Timer->Update(dt);
        },
        "createGloablTimer");
}

// Loading again while g_Timer exists keeps every timer, the ids and the frame entry.
PF_REGISTER_MODULE("app.common.Timer", [] {
    if (!g_Timer) g_Timer = std::make_unique<CTimer>();
    g_Timer->ensureFrameEntry();
});
