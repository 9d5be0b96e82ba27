// What the three equipment workshop panels (quench, gems, appraisal) share: the piece's
// header and lock button, and the close that hands the panel's reload flag back to the
// equipment card that opened it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/value/Value.h"

namespace pf::ui {
class Component;
class Widget;
}

namespace workshop {

// Name with the appraisal prefix in the quality colour (the level tier's name and icon for
// world pieces above their row), icon with the quality, lock mark, level, grade, slot and
// "(+n)" quench level.
void fillHeader(const std::shared_ptr<pf::ui::Component>& panel, const Value& equId);
// Shows the lock mark from the record: "1" locked, "0" otherwise.
void showLock(const std::shared_ptr<pf::ui::Component>& panel, const Value& equId);
// "touchClock" sends the lock toggle; its answer redraws the mark and runs onToggled.
void bindLock(const std::shared_ptr<pf::ui::Component>& panel, const Value& equId,
              std::function<void()> onToggled);
// The value text of an equipment main attribute i (1, 2) of the piece: short name, "："
// and the effective value as the rules give it, coloured by its quench tier.
void fillMainAtt(const std::shared_ptr<pf::ui::Widget>& line, const Value& equId, int i);
// The card that opened the panel gets it back (filled again when changed).
void closed(const std::string& wndId, bool reload);
// A count of an item as the bag holds it: gems from the gem table, others as goods.
double held(double cfgId);

}  // namespace workshop
