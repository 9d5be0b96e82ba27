// The frame timers g_Timer: callbacks after an interval, a number of times, for a total
// time or until stopped, driven by the engine's per-frame entry under the time scale.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/value/Value.h"

// A timer callback gets the user value, the frame time of the update and, on the final
// call of a limited timer, true. Returning true from a call other than the final one ends
// the timer.
using TimerFunc = std::function<bool(const Value& tbData, double dt, bool isFinal)>;

// A panel is any object that stands for a screen; it is known by identity and, where the
// caller hands it over as a shared pointer, watched: a bound timer whose panel is gone
// never calls back again.
using TimerPanel = std::shared_ptr<void>;

struct CTimerRecord {
    enum class Kind { LimitCount, LimitTime, Loop };
    Kind kind = Kind::Loop;
    int nID = 0;
    double fInterval = 0;
    double nCurInterval = 0;
    TimerFunc func;
    Value tbData;
    int64_t nCount = 0;  // LimitCount: calls left
    double nTime = 0;    // LimitTime: seconds left
    bool bound = false;
    std::weak_ptr<void> panel;
};

class CTimer {
  public:
    int pushLimtCountTimer(int64_t count, double interval, TimerFunc func, Value tbData = {});
    int pushTimer(double interval, TimerFunc func, Value tbData = {});
    int pushLimtTimeTimer(double totalTime, double interval, TimerFunc func, Value tbData = {});
    int pushLoopTimer(double interval, TimerFunc func, Value tbData = {});

    // As the push operations; with a panel the callback's return value is ignored (the
    // timer ends by its limit, by id or with its panel) and the id is registered for the
    // panel's release.
    int createTimer(double interval, const TimerPanel& panel, TimerFunc func, Value tbData = {});
    int createLimtCountTimer(int64_t count, double interval, const TimerPanel& panel,
                             TimerFunc func, Value tbData = {});
    int createLimtTimeTimer(double totalTime, double interval, const TimerPanel& panel,
                            TimerFunc func, Value tbData = {});
    int createLoopTimer(double interval, const TimerPanel& panel, TimerFunc func,
                        Value tbData = {});

    void destroyTimerByID(std::optional<int> id);
    // The live record, or nullptr (also for an absent or negative id).
    const CTimerRecord* getTimerByID(std::optional<int> id) const;
    void setTimerAutoRelease(int id, const void* panel);
    // Registers the id most recently created anywhere for the panel.
    void setCurTimerAutoRelease(const void* panel);
    // Destroys the timers listed for the panel, in list order, and forgets the list.
    void onPanelClose(const void* panel);
    void releasePanelAllTime(const void* panel) { onPanelClose(panel); }
    void clearAllTimer();
    void destroy() { clearAllTimer(); }

    // Advances every timer live when the update starts once.
    void Update(double dt);

    // Registers the per-frame entry unless it is registered (a reset Director drops it).
    void ensureFrameEntry();
    size_t liveCount() const { return tbTimer_.size(); }
    int lastId() const { return lastId_; }

  private:
    int add(std::shared_ptr<CTimerRecord> rec, const TimerPanel& panel);
    // True when the timer has ended.
    static bool advance(CTimerRecord& rec, double dt);

    std::map<int, std::shared_ptr<CTimerRecord>> tbTimer_;
    std::map<const void*, std::vector<int>> tbAutoReleasePanelID_;
    int lastId_ = 0;
    uint64_t entryId_ = 0;
};

// Lives for the whole program: loading the module again keeps it.
extern std::unique_ptr<CTimer> g_Timer;

// classfunc(object, f): a callable that calls f with the object first; returns nothing.
template <class T, class F>
auto classfunc(T* object, F f) {
    return [object, f](auto&&... args) { f(object, std::forward<decltype(args)>(args)...); };
}
