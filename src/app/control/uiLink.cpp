// The shared services, through the entries their modules install.
#include "app/control/uiLink.h"

#include "app/common/WndMgr.h"
#include "app/common/gAction.h"
#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/common/gameMusic.h"
#include "app/control/getNameConTrol.h"
#include "app/views/panle/quedingItem.h"
#include "app/views/panle/quedingItem2.h"
#include "platform/ui/Widget.h"

// The static is built on the first call, so modules can install entries during start-up whatever
// their order.
UiLink& uiLink() {
    static UiLink link;
    return link;
}

bool uiIsWndOpen(const std::string& wndId) {
    return g_WndMgr && g_WndMgr->getWnd(wndId) != nullptr;
}

std::optional<std::string> uiTopWndId() {
    return g_WndMgr ? g_WndMgr->getTopWndID() : std::nullopt;
}

// Null when the manager, the window or its root layout is missing, so callers test one result for
// all three.
pf::NodePtr uiWndRootNode(const std::string& wndId) {
    if (!g_WndMgr) return nullptr;
    const WndObjPtr wnd = g_WndMgr->getWnd(wndId);
    return wnd && wnd->rootLayout ? wnd->rootLayout->node() : nullptr;
}

// An installed entry wins over g_action, and the log takes the text when neither is there. The
// other tips and dialogs here follow the same order.
void uiTip(const std::string& text, int colour) {
    if (uiLink().tip)
        uiLink().tip(text, colour);
    else if (g_action)
        g_action->ts_hszz_antion(text, colour);
    else
        cclog("tip:", text);
}

void uiEquTip(const std::string& text, int colour) {
    if (uiLink().equTip)
        uiLink().equTip(text, colour);
    else if (g_action)
        g_action->ts_hszz_antionEqu(text, Value::object({{"colorID", colour}}));
    else
        cclog("equipment tip:", text);
}

// The action is handed to whichever dialog shows the text. When only the log is left, it is
// dropped and does not run.
void uiConfirmDialog(const std::string& text, std::function<void()> onConfirm) {
    if (uiLink().confirmDialog) {
        uiLink().confirmDialog(text, std::move(onConfirm));
    } else if (g_quedingItem) {
        tbQDMsg msg;
        msg.dec = text;
        // Only text1 is set here; uiAskDialog also fills text2 for its second button.
        msg.text1 = "确定";
        msg.qdFunc = std::move(onConfirm);
        g_quedingItem->openWnd(msg);
    } else {
        cclog("dialog (no confirm dialog loaded):", text);
    }
}

void uiAskDialog(const std::string& text, std::function<void()> onConfirm) {
    if (uiLink().askDialog) {
        uiLink().askDialog(text, std::move(onConfirm));
    } else if (g_quedingItem) {
        tbQDMsg msg;
        msg.dec = text;
        msg.text1 = "确定";
        msg.text2 = "取消";
        msg.qdFunc = std::move(onConfirm);
        g_quedingItem->openWnd(msg);
    } else {
        cclog("dialog (no confirm dialog loaded):", text);
    }
}

void uiNotice(const std::string& text) {
    if (uiLink().notice)
        uiLink().notice(text);
    else if (g_quedingItem2)
        g_quedingItem2->openWnd(text);
    else
        cclog("notice (no notice dialog loaded):", text);
}

// True means that the entry was called, not that the screen is already on display;
// uiIsLoadingScreenShown answers that.
bool uiOpenLoadingScreen() {
    if (!uiLink().openLoadingScreen) {
        cclog("no loading screen registered");
        return false;
    }
    uiLink().openLoadingScreen();
    return true;
}

bool uiIsLoadingScreenShown() {
    return uiLink().isLoadingScreenShown && uiLink().isLoadingScreenShown();
}

// Without an entry or g_gameMusic the sound is skipped, and unlike the tips nothing is logged.
void uiPlayEffect(int soundId) {
    if (uiLink().playEffect)
        uiLink().playEffect(soundId);
    else if (g_gameMusic)
        g_gameMusic->playEffect(Value(soundId));
}

// An installed entry's answer is final. Otherwise getAllMsg is used only if it found a row; if
// not, the goods_D row is read directly, even when g_getNameConTrol is loaded. A row without name
// and yanse gives an empty name and quality 1.
std::pair<std::string, int> uiItemNameQuality(double cfgId) {
    if (uiLink().itemNameQuality) return uiLink().itemNameQuality(cfgId);
    if (g_getNameConTrol) {
        const CfgItemInfo info = g_getNameConTrol->getAllMsg(cfgId);
        if (info.row.isTable()) return {info.name, static_cast<int>(info.quality.asInt(1))};
    }
    const Value row = getCfgMsg("goods_D", cfgId);
    const Value name = row.get("name");
    return {name.isNil() ? std::string() : name.toString(),
            static_cast<int>(row.get("yanse").asInt(1))};
}
