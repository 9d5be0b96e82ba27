// Reads of an open window for the battle screens' tests: a widget by its path under the
// window's root, a controller's page, and the director stepped in frames.
#pragma once

#include <memory>
#include <string>

#include "app/common/WndMgr.h"
#include "platform/engine/Director.h"
#include "platform/ui/UI.h"

namespace screenProbe {

inline std::shared_ptr<pf::ui::Widget> at(const std::shared_ptr<WndObj>& s, const std::string& path) {
    return s && s->rootLayout ? s->rootLayout->getChildByPath(path) : nullptr;
}
// The page of a controller of the widget at `path` (the root itself for an empty path); -1
// without the widget or the controller.
inline int pageOf(const std::shared_ptr<WndObj>& s, const std::string& path, const std::string& controller) {
    auto w = path.empty() ? std::static_pointer_cast<pf::ui::Widget>(s->rootLayout) : at(s, path);
    auto c = w && w->asCom() ? w->asCom()->getController(controller) : nullptr;
    return c ? c->selectedIndex() : -1;
}
inline void step(double seconds, double dt = 0.05) {
    for (double t = 0; t < seconds - 1e-9; t += dt) pf::director().step(dt);
}

}  // namespace screenProbe
