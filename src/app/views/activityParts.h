// Small drawing steps the daily-activity screens share: a named child's text or controller
// page, and a bar filled to a value.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Widget.h"

namespace activity {

std::shared_ptr<pf::ui::Component> com(const std::shared_ptr<pf::ui::Widget>& w);
// Nothing when the component or its child is missing.
void setText(const std::shared_ptr<pf::ui::Component>& c, const std::string& name,
             const std::string& text);
void setPage(const std::shared_ptr<pf::ui::Component>& c, const std::string& controller, int page);
// The bar's value within 0..max (100 when max is not above 0); its "bar" child is drawn
// as wide as that share.
void setBar(const std::shared_ptr<pf::ui::Widget>& w, double value, double max);

}  // namespace activity
