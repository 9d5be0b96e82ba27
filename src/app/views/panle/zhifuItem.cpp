/*
 * Shows three choices read from the blessing store and the zhufu_D table, and sends the chosen
 * slot to the server. Sending does not close the popup; selectItem() does that, after playing the
 * slot's transition.
 */
#include "app/views/panle/zhifuItem.h"

#include "app/common/cfgMsg.h"
#include "app/common/errorHook.h"
#include "app/common/vemo_GButton.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/gData/tbMsg/legacyStores.h"
#include "app/views/shopViewParts.h"
#include "platform/module/Module.h"

using namespace shopView;

std::unique_ptr<zhifuItem> g_zhifuItem;

std::string zhifuItem::getZhufuIcon(const std::string& icon, const std::string& iconPath) {
    return "ui://" + iconPath + "/" + icon;
}

void zhifuItem::openWnd() {
    if (!pair_.open("g_node", "ButtonCloseBg", "a_mainSence", "ComponentZFPanle", [] {
            if (g_zhifuItem) g_zhifuItem->closeWnd();
        }))
        return;
    for (int slot = 1; slot <= 3; ++slot) {
        auto item = com(pair_.panel, "zfItem" + std::to_string(slot));
        if (!item) continue;
        // Two lookups: the store gives the blessing id held in this slot, and that id picks the
        // configuration row.
        const Value row = getCfgMsg("zhufu_D", Value(legacy().getzhufuMsg(slot)));
        setText(item, "title", str(row.get("name")));
        setText(item, "dec", str(row.get("dec")));
        if (auto icon = item->getChild("icon")) icon->setIcon(getZhufuIcon(str(row.get("icon")), str(row.get("iconPath"))));
        // The button carries the slot number 1 to 3, not the blessing id, and that number is what
        // the request sends.
        g_SetBtnOne(item, "btn", Value(slot), [](const auto&, const Value& tag) {
            if (g_svSendMsgControl) g_svSendMsgControl->request_getZhufuMsg(tag, Value(1));
        });
    }
}

// Slot 2 plays "t2". Without a panel or such a transition there is no end to wait for, so the
// popup closes at once.
void zhifuItem::selectItem(int slot) {
    auto t = pair_.panel ? pair_.panel->getTransition("t" + std::to_string(slot)) : nullptr;
    if (!t) return closeWnd();
    t->play([] {
        if (g_zhifuItem) g_zhifuItem->closeWnd();
    });
}

void zhifuItem::closeWnd() {
    g_erroStr.clear();
    pair_.close();
}

PF_REGISTER_MODULE("app.views.panle.zhifuItem", [] { g_zhifuItem = std::make_unique<zhifuItem>(); });
