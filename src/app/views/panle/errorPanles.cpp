/*
 * Shows error text in two independent popups: one sized to the visible area, the other a framed
 * box above a dimmed backdrop. Each openWnd builds its component and fills the text, and closeWnd
 * takes it down through the shared popup helpers. The click handlers look the popup up through its
 * global pointer at click time, so a click after that global is gone does nothing.
 */
#include "app/views/panle/errorPanles.h"

#include "app/common/errorHook.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GButton.h"
#include "app/init/Feature.h"
#include "app/views/panle/popupParts.h"
#include "app/views/shopViewParts.h"
#include "config/Startup.h"
#include "platform/module/Module.h"

std::unique_ptr<A_Error> g_A_Error;
std::unique_ptr<erro_panle> g_erro_panle;

namespace {
using WidgetPtr = std::shared_ptr<pf::ui::Widget>;
constexpr double kPopupX = 355, kPopupY = 683;
// About 0.196, because the alpha is given as a fraction of one.
constexpr double kBackdropAlpha = 50.0 / 255.0;
}  // namespace

void A_Error::openWnd(const std::string& str) {
    panel_ = popup::makeFrom("A_main", "A_Error", 0, 0, std::nullopt);
    if (!panel_) return;
    panel_->setSize(g_visibleSize.width, g_visibleSize.height);
    g_SetBtnOne(panel_, "closeBtn", Value(1), [](const WidgetPtr&, const Value&) {
        if (g_A_Error) g_A_Error->closeWnd();
    });
    shopView::setText(panel_, "testDec", str);
}

void A_Error::closeWnd() { popup::remove(panel_); }

void erro_panle::openWnd(const std::string& dec, const std::optional<std::string>& titleD) {
    // The backdrop sits one order below the panel, so the panel is drawn above it and a click
    // beside the panel closes the popup.
    backdrop_ = popup::make("ComFrame", 0, 0, G_tishiLocalZOrder - 5);
    if (backdrop_) {
        backdrop_->setAlpha(kBackdropAlpha);
        backdrop_->addClickListener([](const WidgetPtr&) {
            if (g_erro_panle) g_erro_panle->closeWnd();
        });
    }
    panel_ = popup::make("erro_panle", kPopupX, kPopupY, G_tishiLocalZOrder - 4);
    if (!panel_) return;
    shopView::setText(panel_, "dec1", dec);
    if (titleD) shopView::setText(panel_, "text", *titleD);
    g_SetBtnOne(panel_, "colseBtn", Value(1), [](const WidgetPtr&, const Value&) {
        if (g_erro_panle) g_erro_panle->closeWnd();
    });
}

void erro_panle::closeWnd() {
    g_erroStr.clear();
    popup::remove(panel_);
    popup::remove(backdrop_);
}

namespace {
void registerAError() { registerFeature("A_Error").panel(g_A_Error); }
void registerErroPanle() { registerFeature("erro_panle").panel(g_erro_panle); }
}  // namespace

PF_REGISTER_MODULE("app.views.panle.A_Error", [] { registerAError(); });
PF_REGISTER_MODULE("app.views.panle.erro_panle", [] { registerErroPanle(); });
