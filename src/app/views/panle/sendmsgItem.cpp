/*
 * Opens a text box over a backdrop, wires its send and close buttons, and passes typed text to
 * g_svSendMsgControl. The handlers go through the global g_sendmsgItem, and send() reads the input
 * from the panel at the moment of the press.
 */
#include "app/views/panle/sendmsgItem.h"

#include "app/common/vemo_GButton.h"
#include "app/control/uiLink.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/shopViewParts.h"
#include "platform/module/Module.h"

std::unique_ptr<sendmsgItem> g_sendmsgItem;

void sendmsgItem::openWnd() {
    auto& reg = pf::ui::PackageRegistry::instance();
    if (!reg.hasPackage("Common_Node")) reg.addPackage("Common_Node");
    if (!pair_.open("B_01_bag", "Component_frame", "A1_main", "Component_sendGMMsg", [] {
            if (g_sendmsgItem) g_sendmsgItem->closeWnd();
        }))
        return;
    // Reached only when the pair opened, so the panel exists for the wiring below.
    g_SetBtnOne(pair_.panel, "Button", Value(), [](const auto&, const Value&) {
        if (g_sendmsgItem) g_sendmsgItem->send();
    });
    if (auto frame = shopView::com(pair_.panel, "frame"))
        g_SetBtnOne(frame, "closeBtn", Value(), [](const auto&, const Value&) {
            if (g_sendmsgItem) g_sendmsgItem->closeWnd();
        });
}

void sendmsgItem::send() {
    auto input = pair_.panel ? pair_.panel->getChild("dec") : nullptr;
    if (!input) return;
    const std::string text = input->text();
    // Empty text only shows a tip, and the box stays open for another try.
    if (text.empty()) return uiTip("请输入信息");
    input->setText("");
    if (g_svSendMsgControl) g_svSendMsgControl->request_msgString(Value(2), Value(text));
}

void sendmsgItem::closeWnd() { pair_.close(); }

PF_REGISTER_MODULE("app.views.panle.sendmsgItem", [] { g_sendmsgItem = std::make_unique<sendmsgItem>(); });
