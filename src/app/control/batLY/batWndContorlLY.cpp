/*
 * Holds the one display bridge of the trial and the default answers of a fight without a screen,
 * which reach the window manager and the store only if they exist.
 */
#include "app/control/batLY/batWndContorlLY.h"

#include "app/common/WndMgr.h"
#include "app/control/batLY/batTbMsgLY.h"

namespace {
std::shared_ptr<batLYWndBridge>& holder() {
    // Made on first use, so a caller gets a bridge even before a module has installed one.
    static std::shared_ptr<batLYWndBridge> b = std::make_shared<batLYWndBridge>();
    return b;
}
}  // namespace

bool batLYWndBridge::screenExists() const { return g_WndMgr && g_WndMgr->getWnd("B_wujinBatSence") != nullptr; }

void batLYWndBridge::openScreen() {
    if (g_WndMgr) g_WndMgr->showWnd("B_wujinBatSence");
}

void batLYWndBridge::cleanTbTextMSg() {
    if (g_batTbMsgLY) g_batTbMsgLY->cleanTbTextMSg();
}

batLYWndBridge& batLYWnd() { return *holder(); }
void setBatLYWndBridge(std::shared_ptr<batLYWndBridge> b) { holder() = b ? std::move(b) : std::make_shared<batLYWndBridge>(); }
