/*
 * Runs repeated callbacks as engine actions on a node, each a delay followed by a call inside a
 * repeat. The three kinds carry separate tags: starting one stops the earlier action of its own
 * kind on that node and leaves the other kinds running. The scheduler object holds no state of its
 * own, since the actions live on the nodes.
 */
#include "app/common/g_scheduleTime.h"

#include <cmath>

#include "app/common/cclog.h"
#include "platform/engine/Director.h"
#include "platform/module/Module.h"
#include "platform/ui/Widget.h"

std::unique_ptr<scheduleTime> g_scheduleTime;

void scheduleTime::scheduleByTimes(const pf::NodePtr& node, double interval, int count,
                                   std::function<void()> callback) {
    // Tested before anything is touched: no temporary node is created, and a counted schedule
    // already on the node keeps running.
    if (count <= 0) return;
    pf::NodePtr target = node;
    const bool temporary = !target;
    if (temporary) {
        target = pf::Node::create();
        pf::director().getRunningScene()->addChild(target);
    }
    target->stopActionByTag(kScheduleTagTimes);
    // The count is shared because the step may be copied; every copy must advance the same number.
    auto calls = std::make_shared<int>(0);
    // Held weakly because the node owns the action and the action owns this step; a strong pointer
    // would close a cycle and keep the node alive.
    pf::NodeWeak weak = target;
    auto step = pf::callFunc([callback, calls, count, temporary, weak] {
        if (callback) callback();
        // With a count of 3, calls one and two return here and the third goes on to remove a
        // temporary node.
        if (++*calls < count) return;
        if (!temporary) return;
        if (auto n = weak.lock()) {
            n->stopActionByTag(kScheduleTagTimes);
            n->removeFromParent(true);
        }
    });
    auto action = pf::repeat(pf::sequence({pf::delayTime(interval), step}), count);
    action->setTag(kScheduleTagTimes);
    target->runAction(action);
}

void scheduleTime::scheduleByTimes(const std::shared_ptr<pf::ui::Widget>& component,
                                   double interval, int count, std::function<void()> callback) {
    scheduleByTimes(component ? component->node() : pf::NodePtr(), interval, count,
                    std::move(callback));
}

void scheduleTime::stopScheduleByTimes(const pf::NodePtr& node) {
    if (node) node->stopActionByTag(kScheduleTagTimes);
}

void scheduleTime::scheduleByOverallTime(const pf::NodePtr& node, double interval, double totalTime,
                                         std::function<void()> callback) {
    if (!node) return;
    // Stopped before the number of calls is known, so a total shorter than one interval still
    // cancels the earlier schedule.
    node->stopActionByTag(kScheduleTagTime);
    // A total of 10 with an interval of 3 gives 3 calls, the last after about 9 seconds. An
    // interval of 0 or less gives none and avoids the division.
    const int times = interval > 0 ? static_cast<int>(std::floor(totalTime / interval)) : 0;
    if (times <= 0) return;
    auto step = pf::callFunc([callback] {
        if (callback) callback();
    });
    auto action = pf::repeat(pf::sequence({pf::delayTime(interval), step}), times);
    action->setTag(kScheduleTagTime);
    node->runAction(action);
}

void scheduleTime::stopScheduleByTime(const std::shared_ptr<pf::ui::Widget>& component) {
    if (component) component->node()->stopActionByTag(kScheduleTagTime);
}

void scheduleTime::scheduleForever(const pf::NodePtr& node, double interval,
                                   std::function<void(const pf::NodePtr&)> callback, bool) {
    if (!node) {
        cclog("scheduleForever: no node");
        return;
    }
    node->stopActionByTag(kScheduleTagForever);
    pf::NodeWeak weak = node;
    auto step = pf::callFunc([callback, weak] {
        // The locked pointer keeps the node alive while the callback runs, even if the callback
        // removes it from its parent.
        auto n = weak.lock();
        if (n && callback) callback(n);
    });
    auto action = pf::repeatForever(pf::sequence({pf::delayTime(interval), step}));
    action->setTag(kScheduleTagForever);
    node->runAction(action);
}

void scheduleTime::stopScheduleForever(const pf::NodePtr& node) {
    if (node) node->stopActionByTag(kScheduleTagForever);
}

pf::ActionPtr scheduleTime::isScheduleForever(const pf::NodePtr& node) const {
    if (!node) return nullptr;
    return node->getActionByTag(kScheduleTagForever);
}

PF_REGISTER_MODULE("app.common.g_scheduleTime",
                   [] { g_scheduleTime = std::make_unique<scheduleTime>(); });
