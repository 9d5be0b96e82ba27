/*
 * Wraps button handlers so that each accepted press follows the same sequence in press(). The
 * three binders differ in how they attach to the widget and in which flags they pass: debounce,
 * stamping and the tutorial exemption. The stamp g_BottonTime is shared by all buttons, so a press
 * on one can hold back a debounced press on another.
 */
#include "app/common/vemo_GButton.h"

#include <cmath>

#include "app/common/cclog.h"
#include "app/common/gameMusic.h"
#include "app/common/shellHooks.h"
#include "platform/engine/Director.h"
#include "platform/module/Module.h"
#include "platform/ui/Widget.h"

double g_BottonTime = 0;

namespace {

constexpr int kClickSound = 28;

double deviceSecond() { return std::floor(pf::director().getDeviceTime()); }

std::shared_ptr<pf::ui::Widget> findButton(const std::shared_ptr<pf::ui::Component>& view,
                                           const std::string& name,
                                           const std::shared_ptr<pf::ui::Widget>& button) {
    // A button passed in wins; view and name are then not looked at.
    if (button) return button;
    auto found = view ? view->getChild(name) : nullptr;
    if (!found) cclog("g_SetBtn: no button", name);
    return found;
}

// One press: the debounce (when asked), the stamp (when stamping), the click sound, the
// handler, then the tutorial's pending continuation as it stands after the handler.
void press(const std::shared_ptr<pf::ui::Widget>& sender, const Value& tag,
           const BtnHandler& handler, bool debounce, bool stamp, bool isGuideWnd) {
    // Both times are whole seconds, so the gap is not a full second of real time: after a press at
    // 10.9 (stamp 10), one at 10.95 gives 0 and is dropped, while one at 11.0 gives 1 and passes.
    // A dropped press makes no sound and leaves the stamp alone.
    if (debounce && deviceSecond() - g_BottonTime < 1) return;
    if (stamp) g_BottonTime = deviceSecond();
    if (g_gameMusic) g_gameMusic->playEffect(kClickSound);
    handler(sender, tag);
    if (isGuideWnd) return;
    if (auto next = shellHooks().guideContinuation()) next();
}

}  // namespace

void g_SetBtnOne(const std::shared_ptr<pf::ui::Component>& view, const std::string& name,
                 const Value& tag, BtnHandler handler,
                 const std::shared_ptr<pf::ui::Widget>& button, bool isGuideWnd, bool sche) {
    if (!handler) return;
    auto btn = findButton(view, name, button);
    if (!btn) return;
    btn->setClick([tag, handler = std::move(handler), isGuideWnd,
                   sche](const std::shared_ptr<pf::ui::Widget>& sender) {
        // Stamps even with the debounce off, so this press can still block a debounced button.
        press(sender, tag, handler, sche, true, isGuideWnd);
    });
}

void g_SetBtn(const std::shared_ptr<pf::ui::Component>& view, const std::string& name,
              const Value& tag, BtnHandler handler, const std::shared_ptr<pf::ui::Widget>& button) {
    if (!handler) return;
    auto btn = findButton(view, name, button);
    if (!btn) return;
    btn->onClick(
        [tag, handler = std::move(handler)](const std::shared_ptr<pf::ui::Widget>& sender) {
            press(sender, tag, handler, false, false, false);
        });
}

void g_SetBtn2(const std::shared_ptr<pf::ui::Widget>& button, const Value& tag,
               BtnHandler handler) {
    if (!handler || !button) return;
    button->onClick(
        [tag, handler = std::move(handler)](const std::shared_ptr<pf::ui::Widget>& sender) {
            press(sender, tag, handler, true, true, false);
        });
}

PF_REGISTER_MODULE("app.common.vemo_GButton", [] { g_BottonTime = 0; });
