/*
 * Groups the talents once at each opening and draws one group at a time in a virtual list. openWnd
 * goes back to tab 1, fills tbTjmsg and calls setList. The tab buttons change curTouchType and
 * call setList again, reusing those groups.
 */
#include "app/views/tujianPanle.h"

#include "app/common/cfgMsg.h"
#include "app/common/vemo_GButton.h"
#include "app/control/iconConTrol.h"
#include "app/views/shopViewParts.h"
#include "platform/module/Module.h"

using namespace shopView;

namespace {
using WidgetPtr = std::shared_ptr<pf::ui::Widget>;
}

// Keys are read in rising order, so each group keeps them sorted. A row without a usable tjType
// lands in group 0, which has no tab.
std::map<int64_t, std::vector<int64_t>> tujianPanle::groupRows() {
    std::map<int64_t, std::vector<int64_t>> groups;
    for (int64_t key = 1;; ++key) {
        const Value row = getCfgMsg("tianfu_D", Value(key));
        if (!row.isTable()) break;
        groups[num(row.get("tjType"))].push_back(key);
    }
    return groups;
}

void tujianPanle::initWnd() {
    for (int64_t tab = 1; tab <= 5; ++tab)
        g_SetBtn(rootLayout, "btn" + std::to_string(tab), Value(tab), [this](const WidgetPtr&, const Value& t) {
            curTouchType = t.asInt();
            setList();
        });
}

void tujianPanle::openWnd(const std::vector<Value>&) {
    curTouchType = 1;
    tbTjmsg = groupRows();
    setList();
}

void tujianPanle::setList() {
    if (!rootLayout) return;
    if (auto head = rootLayout->getChild("textNameDD")) {
        // Each tab heads two consecutive numbers: tab 1 gives 1 and 2, tab 3 gives 5 and 6.
        const double first = static_cast<double>((curTouchType - 1) * 2 + 1);
        head->setVar("index1", first);
        head->setVar("index2", first + 1);
        head->flushVars();
    }
    auto l = list(rootLayout, "tjList");
    if (!l) return;
    // count comes first because operator[] would insert an empty group. The renderer holds its own
    // copy of the keys, so its bounds check and its rows stay in step.
    const std::vector<int64_t> rows = tbTjmsg.count(curTouchType) ? tbTjmsg[curTouchType] : std::vector<int64_t>{};
    l->setVirtual();
    l->setItemRenderer([rows](int i, const WidgetPtr& w) {
        auto c = w ? w->asCom() : nullptr;
        if (!c || i < 0 || static_cast<size_t>(i) >= rows.size()) return;
        const Value row = getCfgMsg("tianfu_D", Value(rows[static_cast<size_t>(i)]));
        c->setData(Value(rows[static_cast<size_t>(i)]));
        setText(c, "title", str(row.get("name")));
        setText(c, "textDec", str(row.get("dec")));
        setText(c, "textNum", str(row.get("number")) + "个");
        if (auto icon = c->getChild("icon")) icon->setIcon(iconConTrol::getTianfuIcon(str(row.get("icon"))));
    });
    l->setNumItems(static_cast<int>(rows.size()));
    l->refreshVirtualList();
}

PF_REGISTER_MODULE("app.views.tujianPanle", [] {
    registerWndClass("app.views.tujianPanle", [] { return std::make_shared<tujianPanle>(); });
});
