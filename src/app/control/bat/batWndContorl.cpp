/*
 * Keeps the battle's two replaceable outlets, the screen bridge and the dungeon-message sender, in
 * function-local statics, so each exists from its first use, even during static initialization.
 */
#include "app/control/bat/batWndContorl.h"

#include "app/control/bat/batTbMsg.h"
#include "app/serverContorl/svSendMsgControl.h"

namespace {
std::shared_ptr<batWndBridge>& bridge() {
    static std::shared_ptr<batWndBridge> b = std::make_shared<batWndBridge>();
    return b;
}
batFubenRequest& request() {
    static batFubenRequest r;
    return r;
}
}  // namespace

void batWndBridge::cleanTbTextMSg() {
    if (g_batTbMsg) g_batTbMsg->cleanTbTextMSg();
}

batWndBridge& batWnd() { return *bridge(); }

void setBatWndBridge(std::shared_ptr<batWndBridge> b) {
    // Gives up the previous bridge: a reference kept from batWnd() stays valid only while another
    // owner holds it.
    bridge() = b ? std::move(b) : std::make_shared<batWndBridge>();
}

void batSendFubenMsg(const Value& nType, const Value& id, const Value& value,
                     std::function<void()> callback, const Value& tbValue1, const Value& tbValue2) {
    if (request()) {
        request()(nType, id, value, std::move(callback), tbValue1, tbValue2);
        return;
    }
    // With neither a sender nor the control, the message is dropped and callback never runs.
    if (!g_svSendMsgControl) return;
    Cb cb;
    // The wrapper discards the reply's values; an empty callback stays an empty cb, since calling
    // an empty std::function throws.
    if (callback) cb = [callback](const std::vector<Value>&) { callback(); };
    g_svSendMsgControl->request_geFubenMsg(nType, id, value, cb, tbValue1, tbValue2);
}

void setBatFubenRequest(batFubenRequest r) { request() = std::move(r); }
