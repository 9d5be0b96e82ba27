// Button binding: every press plays the click sound, runs the handler with the button and
// its tag, then lets the tutorial continue; an optional debounce is shared by all buttons.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/value/Value.h"

namespace pf::ui {
class Widget;
class Component;
}  // namespace pf::ui

using BtnHandler =
    std::function<void(const std::shared_ptr<pf::ui::Widget>& button, const Value& tag)>;

// Device-clock second of the last press recorded by g_SetBtnOne / g_SetBtn2; 0 at load.
extern double g_BottonTime;

// Binds the handler as the only click handler of the button, or of the view's child of that
// name when no button is given. isGuideWnd keeps the tutorial out of its presses; sche
// switches the debounce on. A missing button is logged and nothing is bound.
void g_SetBtnOne(const std::shared_ptr<pf::ui::Component>& view, const std::string& name,
                 const Value& tag, BtnHandler handler,
                 const std::shared_ptr<pf::ui::Widget>& button = nullptr, bool isGuideWnd = false,
                 bool sche = false);
// Adds the handler beside the button's other handlers (no debounce, no tutorial flag).
void g_SetBtn(const std::shared_ptr<pf::ui::Component>& view, const std::string& name,
              const Value& tag, BtnHandler handler,
              const std::shared_ptr<pf::ui::Widget>& button = nullptr);
// Adds the handler with the debounce always on.
void g_SetBtn2(const std::shared_ptr<pf::ui::Widget>& button, const Value& tag, BtnHandler handler);
