// The guide panel (the player groups and a join button), the customer-service form, and
// the panels whose class binds nothing (ComponentHeishi, ComponentHunPo,
// ComponentLevReward, ComponentMainRw: they show what their component holds).
#include "app/views/wndPanle/guidePanles.h"

#include "app/common/g_global.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/control/uiLink.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/shopViewParts.h"
#include "app/views/wndPanle/panleCommon.h"

using namespace shopView;

// Pre-increment makes the first group number 1: two groups with the numbers 55 and 66 give
// "QQ1群：55" and "QQ2群：66" on separate lines. No groups give an empty text.
std::string ComponentGonglue::groupsText() {
    std::string t;
    int i = 0;
    for (const auto& g : g_getQQqun()) t += "QQ" + std::to_string(++i) + "群：" + g.number + "\n";
    return t;
}

void ComponentGonglue::openWnd(const std::vector<Value>&) {
    setText(rootLayout, "qqQuntext", groupsText());
    g_SetBtnOne(rootLayout, "touchQQ", Value(), [](const auto&, const Value&) { g_AddQQqun(); });
}

// Moves b and e inwards until both ends rest on a non-blank character: " a b " ends with b = 1 and
// e = 4 and gives "a b", so inner blanks stay. A text of blanks alone ends with b == e and gives
// "". The b < e tests also keep s[e - 1] from being read on an empty text.
std::string ComponentKefu::trimmed(const std::string& s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

void ComponentKefu::openWnd(const std::vector<Value>&) {
    setPage(rootLayout, "c1", GshenheTyep.isNumber() && GshenheTyep.asInt() == 2 ? 1 : 0);
    auto root = rootLayout;
    // The handler keeps a weak pointer because it belongs to a button inside this same root; a
    // strong one could keep the whole tree alive. If the root is gone at the click, the text
    // counts as empty.
    std::weak_ptr<pf::ui::Component> weak = root;
    g_SetBtnOne(root, "btnMain3", Value(), [weak](const auto&, const Value&) {
        auto root = weak.lock();
        auto input = root ? root->getChild("textName") : nullptr;
        const std::string text = trimmed(input ? input->text() : "");
        if (g_svSendMsgControl) g_svSendMsgControl->request_msgString(Value(1), Value(text));
        uiTip("提交完成");
    });
}

namespace {

class PlainPanle : public PanleObj {};

const bool kGonglue = wndPanle::registerPanle<ComponentGonglue>("ComponentGonglue");
const bool kKefu = wndPanle::registerPanle<ComponentKefu>("ComponentKefu");
const bool kPlain = [] {
    for (const char* id : {"ComponentHeishi", "ComponentHunPo", "ComponentLevReward", "ComponentMainRw"})
        wndPanle::registerPanle<PlainPanle>(id);
    return true;
}();

}  // namespace
