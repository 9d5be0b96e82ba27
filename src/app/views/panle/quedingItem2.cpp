/*
 * Shows a text on one reused panel and lets a single play of the panel's transition decide when
 * the caller's function runs and the notice closes.
 */
#include "app/views/panle/quedingItem2.h"

#include "app/common/errorHook.h"
#include "app/common/g_global.h"
#include "app/views/panle/popupParts.h"
#include "platform/module/Module.h"

std::unique_ptr<quedingItem2> g_quedingItem2;

void quedingItem2::openWnd(const std::string& text, std::function<void()> onEnd) {
    if (!panel_) panel_ = popup::make("queding_panle2", 375, 850, G_tishiLocalZOrder - 4);
    if (!panel_) return;
    if (auto t = panel_->getChild("text")) t->setText(text);
    auto t0 = panel_->getTransition("t0");
    if (!t0) return;
    // The end handler closes only the panel it was started on. If onEnd closed the notice and
    // opened another, the pointers differ and the new one stays.
    std::weak_ptr<pf::ui::Component> shown = panel_;
    t0->play([onEnd, shown] {
        if (onEnd) onEnd();
        if (g_quedingItem2 && g_quedingItem2->panel() && g_quedingItem2->panel() == shown.lock())
            g_quedingItem2->closeWnd();
    });
}

void quedingItem2::closeWnd() {
    g_erroStr.clear();
    popup::remove(panel_);
}

PF_REGISTER_MODULE("app.views.panle.quedingItem2",
                   [] { g_quedingItem2 = std::make_unique<quedingItem2>(); });
