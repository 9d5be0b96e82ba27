/*
 * Helpers that accept a missing component or child and then do nothing, so screens can draw
 * without checking each lookup.
 */
#include "app/views/activityParts.h"

#include <algorithm>

#include "platform/ui/UI.h"

namespace activity {

std::shared_ptr<pf::ui::Component> com(const std::shared_ptr<pf::ui::Widget>& w) {
    return w ? w->asCom() : nullptr;
}

void setText(const std::shared_ptr<pf::ui::Component>& c, const std::string& name,
             const std::string& text) {
    if (auto w = c ? c->getChild(name) : nullptr) w->setText(text);
}

void setPage(const std::shared_ptr<pf::ui::Component>& c, const std::string& controller, int page) {
    if (auto k = c ? c->getController(controller) : nullptr) k->setSelectedIndex(page);
}

void setBar(const std::shared_ptr<pf::ui::Widget>& w, double value, double max) {
    auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(w);
    if (!bar) return;
    // Must precede the clamp and the division, which need a positive max. With max 0 and value 30,
    // a bar 200 wide gets a fill of 200 * 30 / 100 = 60.
    if (max <= 0) max = 100;
    value = std::clamp(value, 0.0, max);
    bar->setMax(max);
    bar->setValue(value);
    if (auto fill = bar->getChild("bar")) fill->setSize(bar->width() * value / max, fill->height());
}

}  // namespace activity
