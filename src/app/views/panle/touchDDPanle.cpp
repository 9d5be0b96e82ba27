/*
 * Lays one component over the UI and schedules a single timed call that takes it away again.
 * Opening again replaces the layer, so the wait starts anew.
 */
#include "app/views/panle/touchDDPanle.h"

#include "app/common/errorHook.h"
#include "app/common/g_scheduleTime.h"
#include "app/views/panle/popupParts.h"
#include "platform/module/Module.h"

std::unique_ptr<touchDDPanle> g_touchDDPanle;

void touchDDPanle::openWnd(double seconds) {
    popup::remove(layer_);
    layer_ = popup::make("ComFrame1", 0, 0, std::nullopt);
    if (!layer_ || !g_scheduleTime) return;
    // Held weakly so that the pending timer does not keep a removed layer alive; an expired
    // pointer matches no shown layer.
    std::weak_ptr<pf::ui::Component> shown = layer_;
    g_scheduleTime->scheduleByTimes(pf::NodePtr(), seconds, 1, [shown] {
        // Only the layer this open showed; a later open brings its own count-down.
        if (g_touchDDPanle && g_touchDDPanle->layer() && g_touchDDPanle->layer() == shown.lock())
            g_touchDDPanle->closeWnd();
    });
}

void touchDDPanle::closeWnd() {
    g_erroStr.clear();
    popup::remove(layer_);
}

PF_REGISTER_MODULE("app.views.panle.touchDDPanle",
                   [] { g_touchDDPanle = std::make_unique<touchDDPanle>(); });
