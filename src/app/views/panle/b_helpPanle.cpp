/*
 * Shows one help_D row as a popup over a dimmed backdrop. openWnd replaces a shown popup, builds
 * both layers and writes the row's text and name into the panel; the backdrop and the close
 * buttons share closeHelp, which ends in closeWnd.
 */
#include "app/views/panle/b_helpPanle.h"

#include "app/common/cfgMsg.h"
#include "app/common/errorHook.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GButton.h"
#include "app/views/panle/popupParts.h"
#include "platform/module/Module.h"

std::unique_ptr<b_helpPanle> g_b_helpPanle;

namespace {
void closeHelp(const std::shared_ptr<pf::ui::Widget>&, const Value&) {
    if (g_b_helpPanle) g_b_helpPanle->closeWnd();
}
}  // namespace

void b_helpPanle::openWnd(const Value& helpId) {
    if (panel_) {
        popup::remove(panel_);
        popup::remove(backdrop_);
    }
    backdrop_ = popup::make("ComFrame", 0, 0, G_tishiLocalZOrder - 5);
    if (backdrop_) {
        backdrop_->setAlpha(50.0 / 255.0);
        g_SetBtnOne(backdrop_, "", 1, closeHelp, backdrop_);
    }
    panel_ = popup::make("b_helpPanle", 0, 0, G_tishiLocalZOrder + 4);
    if (!panel_) return;
    g_SetBtnOne(panel_, "closeBtn", 1, closeHelp);
    if (panel_->getChild("closeBg")) g_SetBtnOne(panel_, "closeBg", 1, closeHelp);
    // A text id is turned into a number before the lookup: "12" becomes 12, and a text that isn't
    // a number becomes 0.
    const Value key =
        helpId.isString() ? Value(textToNumber(helpId.asString()).value_or(0)) : helpId;
    const Value helpRow = getCfgMsg("help_D", key);
    if (auto list = panel_->getChild("ggDecList"))
        if (auto com = list->asCom())
            if (auto item = com->getChild("item1"))
                item->setText(helpRow["des"].isNil() ? "" : helpRow["des"].toString());
    // Like the text above, a name that is nil is written as an empty string, so the placeholder of
    // the layout doesn't show.
    if (auto t = panel_->getChild("textName"))
        t->setText(helpRow["name"].isNil() ? "" : helpRow["name"].toString());
}

void b_helpPanle::closeWnd() {
    g_erroStr.clear();
    popup::remove(panel_);
    popup::remove(backdrop_);
}

PF_REGISTER_MODULE("app.views.panle.b_helpPanle",
                   [] { g_b_helpPanle = std::make_unique<b_helpPanle>(); });
