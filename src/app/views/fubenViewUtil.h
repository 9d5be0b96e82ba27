// Small readers shared by the world map, dungeon-run and battle screens: numbers, texts and
// id lists of configuration cells, and controllers, transitions and children of widgets that
// may be absent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <vector>

#include "app/common/svNumber.h"
#include "app/control/bat/batCfg.h"
#include "platform/ui/UI.h"
#include "platform/value/Value.h"

namespace fubenView {

// A number of a cell or of the run record as an integer: `def` when it holds none or is
// out of an id's range (which every id, count, position and code lies in).
inline int64_t num(const Value& v, int64_t def = 0) {
    return svNumber(v, SvKind::Id, "run screen number", def).value_or(def);
}
inline std::string str(const Value& v) {
    return v.isString() ? v.asString() : v.isNumber() ? v.toString() : "";
}
// The ids of a "_"-joined cell ("1001_1002").
inline std::vector<int64_t> idList(const Value& cell) { return batSplitIds(str(cell)); }
inline void setPage(const std::shared_ptr<pf::ui::Widget>& w, const std::string& controller, int page) {
    auto c = w ? w->asCom() : nullptr;
    if (auto ctrl = c ? c->getController(controller) : nullptr) ctrl->setSelectedIndex(page);
}
inline std::shared_ptr<pf::ui::Controller> ctrl(const std::shared_ptr<pf::ui::Widget>& w, const std::string& name) {
    auto c = w ? w->asCom() : nullptr;
    return c ? c->getController(name) : nullptr;
}
inline std::shared_ptr<pf::ui::Transition> trans(const std::shared_ptr<pf::ui::Widget>& w, const std::string& name) {
    auto c = w ? w->asCom() : nullptr;
    return c ? c->getTransition(name) : nullptr;
}
// A number of a cell as a double: a number as it stands, a text read as a number, else `def`.
inline double real(const Value& v, double def = 0) {
    if (v.isNumber()) return v.asNumber(def);
    if (v.isString()) return textToNumber(v.asString()).value_or(def);
    return def;
}
inline int pageOf(const std::shared_ptr<pf::ui::Widget>& w, const std::string& controller) {
    auto c = w ? w->asCom() : nullptr;
    auto ctrl = c ? c->getController(controller) : nullptr;
    return ctrl ? ctrl->selectedIndex() : -1;
}
inline std::shared_ptr<pf::ui::Widget> sub(const std::shared_ptr<pf::ui::Widget>& w, const std::string& name) {
    auto c = w ? w->asCom() : nullptr;
    return c ? c->getChild(name) : nullptr;
}

}  // namespace fubenView
