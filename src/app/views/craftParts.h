// Small helpers the crafting screens share: texts, bars and held counts.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/UI.h"
#include "platform/value/Value.h"

namespace craft {

void setText(const std::shared_ptr<pf::ui::Component>& view, const std::string& name,
             const std::string& text);
void setBar(const std::shared_ptr<pf::ui::Component>& view, const std::string& name, double max,
            double value);
void setPage(const std::shared_ptr<pf::ui::Component>& view, const std::string& controller,
             int index);
int pageOf(const std::shared_ptr<pf::ui::Component>& view, const std::string& controller);
std::shared_ptr<pf::ui::Component> com(const std::shared_ptr<pf::ui::Widget>& w);
// How many of an item the bag holds: gems by the gem count, anything else by the goods
// count; 0 when absent.
double heldCount(int64_t cfgId);
// A number as the screens write it: whole numbers without decimals, else at most one.
std::string numberText(double v);

}  // namespace craft
