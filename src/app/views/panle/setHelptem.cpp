/*
 * Opens a help popup over a backdrop and fills its list's item1 with the text of one configuration
 * row. Both the backdrop and the close button end in closeWnd(), which also clears g_erroStr.
 */
#include "app/views/panle/setHelptem.h"

#include "app/common/cfgMsg.h"
#include "app/common/errorHook.h"
#include "app/common/vemo_GButton.h"
#include "app/views/shopViewParts.h"
#include "platform/module/Module.h"

using namespace shopView;

std::unique_ptr<setHelptem> g_setHelptem;

void setHelptem::openWnd(std::optional<int64_t> helpId) {
    if (!pair_.open("g_node", "ComFrame", "f_item", "help_item", [] {
            if (g_setHelptem) g_setHelptem->closeWnd();
        }))
        return;
    if (auto closeItem = com(pair_.panel, "closeItem"))
        g_SetBtnOne(closeItem, "closeBtn", Value(), [](const auto&, const Value&) {
            if (g_setHelptem) g_setHelptem->closeWnd();
        });
    auto l = list(pair_.panel, "list");
    if (!l) return;
    l->setScrollItemToViewOnClick(false);
    // An absent id reads row 1, but an id given as 0 is looked up as row 0.
    setText(l, "item1", str(getCfgMsg("help_D", Value(helpId.value_or(1))).get("des")));
}

void setHelptem::closeWnd() {
    g_erroStr.clear();
    pair_.close();
}

PF_REGISTER_MODULE("app.views.panle.setHelptem", [] { g_setHelptem = std::make_unique<setHelptem>(); });
