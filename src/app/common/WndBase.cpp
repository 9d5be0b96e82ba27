/*
 * Looks up named children and controllers of a window's view, giving nullptr or doing nothing when
 * the view is absent.
 */
#include "app/common/WndBase.h"

#include "platform/ui/UI.h"

WndBase::WidgetPtr WndBase::child(const std::string& name) const {
    return rootLayout ? rootLayout->getChild(name) : nullptr;
}

WndBase::ComponentPtr WndBase::childCom(const std::string& name) const {
    const WidgetPtr w = child(name);
    return w ? w->asCom() : nullptr;
}

void WndBase::page(const std::string& controller, int index) const {
    if (!rootLayout) return;
    if (auto c = rootLayout->getController(controller)) c->setSelectedIndex(index);
}

// Compared by address, since a reopened window can have the same id in a new object.
bool WndBase::held() const { return g_WndMgr && g_WndMgr->getWnd(wndId).get() == this; }
