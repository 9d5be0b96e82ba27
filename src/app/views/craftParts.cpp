/*
 * Small helpers for the crafting screens that put up with missing widgets: the setters do nothing
 * when the view or the named part is absent, so callers can chain lookups without checks.
 */
#include "app/views/craftParts.h"

#include <cmath>
#include <cstdio>

#include "app/gData/tbMsg/bagMsg.h"
#include "public/define/define.h"

namespace craft {

void setText(const std::shared_ptr<pf::ui::Component>& view, const std::string& name,
             const std::string& text) {
    if (auto w = view ? view->getChild(name) : nullptr) w->setText(text);
}

void setBar(const std::shared_ptr<pf::ui::Component>& view, const std::string& name, double max,
            double value) {
    if (auto bar = view ? view->getChildAs<pf::ui::ProgressBar>(name) : nullptr) {
        bar->setMax(max);
        bar->setValue(value);
    }
}

void setPage(const std::shared_ptr<pf::ui::Component>& view, const std::string& controller,
             int index) {
    if (auto c = view ? view->getController(controller) : nullptr) c->setSelectedIndex(index);
}

// A missing controller gives -1, which differs from page 0, so a test for other than 0 is true for
// it.
int pageOf(const std::shared_ptr<pf::ui::Component>& view, const std::string& controller) {
    auto c = view ? view->getController(controller) : nullptr;
    return c ? c->selectedIndex() : -1;
}

std::shared_ptr<pf::ui::Component> com(const std::shared_ptr<pf::ui::Widget>& w) {
    return w ? w->asCom() : nullptr;
}

double heldCount(int64_t cfgId) {
    if (!g_bagMsg) return 0;
    const auto kind = g_getTypeByCfgID(static_cast<double>(cfgId));
    // Runes are counted in a table of their own; every other kind is looked up among the goods.
    const Value n = kind && *kind == g_cfgType.mingwen ? g_bagMsg->getRuneTbMsg(Value(cfgId))
                                                       : g_bagMsg->getGoodsTbMsg(Value(cfgId));
    return n.isNumber() ? n.asNumber() : 0;
}

std::string numberText(double v) {
    if (std::floor(v) == v) return std::to_string(static_cast<long long>(v));
    char buf[32];
    // Cuts to one decimal instead of rounding, so 1.96 becomes 1.9 and a positive amount is not
    // shown too high.
    std::snprintf(buf, sizeof buf, "%.1f", std::floor(v * 10) / 10);
    return buf;
}

}  // namespace craft
