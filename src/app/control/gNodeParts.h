// Small lookups the fillers of g_gNodeConTrol share: a named child that may be missing, its
// text, visibility and controller page, and the text of a number or text field.
#pragma once

#include <memory>
#include <string>

#include "app/common/cclog.h"
#include "platform/ui/UI.h"
#include "platform/value/Value.h"

namespace gnode {

using WidgetPtr = std::shared_ptr<pf::ui::Widget>;
using ComponentPtr = std::shared_ptr<pf::ui::Component>;

inline WidgetPtr kid(const ComponentPtr& c, const std::string& name) {
    return c ? c->getChild(name) : nullptr;
}
inline ComponentPtr kidCom(const ComponentPtr& c, const std::string& name) {
    auto w = kid(c, name);
    return w ? w->asCom() : nullptr;
}
// A field as shown: a text as it stands, a number in its shortest form, nothing as "".
inline std::string txt(const Value& v) {
    if (v.isString()) return v.asString();
    if (v.isNumber()) return v.toString();
    return "";
}
inline void setText(const ComponentPtr& c, const std::string& name, const std::string& t) {
    if (auto w = kid(c, name)) w->setText(t);
}
inline void setShown(const ComponentPtr& c, const std::string& name, bool shown) {
    if (auto w = kid(c, name)) w->setVisible(shown);
}
inline void setPage(const ComponentPtr& c, const std::string& controller, int64_t index) {
    if (!c) return;
    if (auto ctl = c->getController(controller)) ctl->setSelectedIndex(static_cast<int>(index));
}
inline double numOf(const Value& v, double def = 0) { return v.isNumber() ? v.asNumber() : def; }

// A shared popup of "d_node" asked for again: true (and hidden) when it is on display.
inline bool hideIfShown(const ComponentPtr& popup) {
    if (!popup || popup->isDisposed() || !popup->visible() || !popup->parent()) return false;
    popup->setVisible(false);
    return true;
}
// The popup kept in the slot, created on first use (nullptr when "d_node" lacks it).
inline ComponentPtr keptPopup(ComponentPtr& slot, const std::string& component) {
    if (slot && !slot->isDisposed()) return slot;
    auto& reg = pf::ui::PackageRegistry::instance();
    if (!reg.hasPackage("d_node")) reg.addPackage("d_node");
    auto built = pf::ui::UIRoot::createObject("d_node", component);
    slot = built ? built->asCom() : nullptr;
    if (!slot) {
        cclog("popup: no component", component);
        return nullptr;
    }
    slot->setName(component);
    return slot;
}

}  // namespace gnode
