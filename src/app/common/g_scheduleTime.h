// Node schedulers g_scheduleTime: repeated calls that live on a node as engine actions
// tagged 100 (counted), 101 (time-bounded) and 102 (endless), ending with their node.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Action.h"
#include "platform/engine/Node.h"

namespace pf::ui {
class Widget;
}

inline constexpr int kScheduleTagTimes = 100;
inline constexpr int kScheduleTagTime = 101;
inline constexpr int kScheduleTagForever = 102;

class scheduleTime {
  public:
    // The callback after each interval, count times; a count of 0 or less schedules
    // nothing. Without a node a temporary node under the running scene carries it and is
    // removed after the last call.
    void scheduleByTimes(const pf::NodePtr& node, double interval, int count,
                         std::function<void()> callback);
    // The same on a component's display node.
    void scheduleByTimes(const std::shared_ptr<pf::ui::Widget>& component, double interval,
                         int count, std::function<void()> callback);
    void stopScheduleByTimes(const pf::NodePtr& node);

    // The callback after each interval for the whole intervals in the total time; without
    // a callback the action only waits.
    void scheduleByOverallTime(const pf::NodePtr& node, double interval, double totalTime,
                               std::function<void()> callback);
    void stopScheduleByTime(const std::shared_ptr<pf::ui::Widget>& component);

    // The callback with the node after each interval until stopped; without a node it
    // logs and does nothing.
    void scheduleForever(const pf::NodePtr& node, double interval,
                         std::function<void(const pf::NodePtr&)> callback, bool reload = false);
    void stopScheduleForever(const pf::NodePtr& node);
    pf::ActionPtr isScheduleForever(const pf::NodePtr& node) const;
};

extern std::unique_ptr<scheduleTime> g_scheduleTime;
