/*
 * Shows a message and counts seconds on a timer tied to the window's node, then closes the window
 * through its close function.
 */
#include "app/views/panle/connectItem.h"

#include "app/common/g_scheduleTime.h"
#include "app/init/Feature.h"
#include "platform/module/Module.h"
#include "platform/ui/Widget.h"

void connectItem::setText(const Value& text) {
    if (text.isNil() || !rootLayout) return;
    if (auto t = rootLayout->getChild("text")) t->setText(text.toString());
}

void connectItem::proText(double percent) {
    if (!rootLayout) return;
    if (auto t = rootLayout->getChild("proText")) t->setText(numberToText(percent) + "%");
}

void connectItem::openWnd(const std::vector<Value>& args) {
    const Value message = args.size() > 0 ? args[0] : Value();
    const Value secondsArg = args.size() > 1 ? args[1] : Value();
    const int64_t seconds = secondsArg.isNumber() ? secondsArg.asInt() : kConnectItemSeconds;
    setText(message);
    if (!rootLayout || !g_scheduleTime) return;
    // The counter is shared because the callback is a copyable function that must keep one count
    // across its ticks.
    auto count = std::make_shared<int64_t>(0);
    // A copy of the close function is captured, so the timer does not need this object.
    std::function<void()> closeMe = close;
    g_scheduleTime->scheduleForever(rootLayout->node(), 1,
                                    [count, seconds, closeMe](const pf::NodePtr& node) {
                                        *count += 1;
                                        // The count is 1 on the first tick, so the default closes
                                        // on the twentieth. Zero or a negative number is never
                                        // reached, and the window then stays until something else
                                        // closes it.
                                        if (*count != seconds) return;
                                        if (g_scheduleTime)
                                            g_scheduleTime->stopScheduleForever(node);
                                        if (closeMe) closeMe();
                                    });
}

void closeConnectItemWnd() {
    if (!g_WndMgr) return;
    if (auto wnd = g_WndMgr->getWnd("connectItem"); wnd && wnd->close) wnd->close();
}

void registerConnectItem() {
    registerFeature("connectItem").screen<connectItem>("app.views.panle.connectItem");
}

PF_REGISTER_MODULE("app.views.panle.connectItem", [] { registerConnectItem(); });
