/*
 * Resolves widgets by path and turns counters and table cells into plain numbers and texts, so
 * that screens can chain the calls without checks of their own. The widget helpers first view the
 * parent as a component and do nothing, or give back nullptr, when the parent or the child is
 * absent.
 */
#include "app/views/shopViewParts.h"

#include "app/common/svNumber.h"
#include "app/common/shellHooks.h"
#include "app/control/taskConTrol.h"
#include "app/gData/tbMsg/baseMsg.h"

namespace shopView {

int64_t achievement(int64_t type, int64_t level) {
    return g_taskConTrol ? g_taskConTrol->getAchivementFinishNum(Value(type), Value(level)) : 0;
}

int64_t daily(int64_t id, int64_t level) {
    return g_taskConTrol ? num(g_taskConTrol->getTaskFinishNum(Value(id), Value(level))) : 0;
}

double other(int64_t key) {
    return g_baseMsg ? g_baseMsg->getOther(Value(key)).toNumber().value_or(0) : 0;
}

// Without the hook the level reads 1, not 0. With it, the first member of the result is taken.
double roleLev() {
    const auto& hook = shellHooks().getRoleLev;
    return hook ? static_cast<double>(hook().first) : 1;
}

std::shared_ptr<pf::ui::Component> com(const std::shared_ptr<pf::ui::Widget>& parent, const std::string& path) {
    auto c = parent ? parent->asCom() : nullptr;
    auto w = c ? c->getChildByPath(path) : nullptr;
    return w ? w->asCom() : nullptr;
}

std::shared_ptr<pf::ui::List> list(const std::shared_ptr<pf::ui::Widget>& parent, const std::string& path) {
    auto c = parent ? parent->asCom() : nullptr;
    return std::dynamic_pointer_cast<pf::ui::List>(c ? c->getChildByPath(path) : nullptr);
}

void setText(const std::shared_ptr<pf::ui::Widget>& parent, const std::string& path, const std::string& text) {
    auto c = parent ? parent->asCom() : nullptr;
    if (auto w = c ? c->getChildByPath(path) : nullptr) w->setText(text);
}

void setPage(const std::shared_ptr<pf::ui::Widget>& w, const std::string& controller, int page) {
    auto c = w ? w->asCom() : nullptr;
    if (auto ctrl = c ? c->getController(controller) : nullptr) ctrl->setSelectedIndex(page);
}

// A failed conversion gives 0, so a caller can't tell a stored 0 from an unusable cell.
int64_t num(const Value& v) { return svNumber(v, SvKind::Id, "reward screen number", 0).value_or(0); }

// Neither text nor number gives "", so a label joined from several cells keeps its other parts.
std::string str(const Value& v) { return v.isString() ? v.asString() : v.isNumber() ? v.toString() : ""; }

std::shared_ptr<pf::ui::Widget> shownChild(const std::shared_ptr<pf::ui::List>& l, int64_t data) {
    if (!l) return nullptr;
    for (const auto& row : l->children())
        if (row && num(row->data()) == data) return row;
    return nullptr;
}

}  // namespace shopView
