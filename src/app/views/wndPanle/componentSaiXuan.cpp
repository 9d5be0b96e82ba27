/*
 * Keeps the equipment filter switches and reports on closing whether one was clicked. The switches
 * live in the global G_saixuan, which the constructor resets, so a newly built panel object starts
 * with all of them on. Clicks lead to flip or switchSort, which set reloadEquList; openWnd clears
 * that flag and closeWnd hands it to callBack. The sort order is kept in the settings instead.
 */
#include "app/views/wndPanle/componentSaiXuan.h"

#include "app/common/vemo_GButton.h"
#include "app/views/shopViewParts.h"
#include "platform/settings/Settings.h"

using namespace shopView;

std::map<int64_t, int64_t> G_saixuan;

namespace {
using WidgetPtr = std::shared_ptr<pf::ui::Widget>;
bool isAll(int64_t n) { return n % 10 == 0; }
}  // namespace

componentSaiXuan::componentSaiXuan() {
    G_saixuan.clear();
    // The all-switches 0, 10 and 20 get no entry here and count as on through value().
    for (int64_t g : {0, 10, 20})
        for (int64_t i = 1; i <= 7; ++i) G_saixuan[g + i] = 1;
}

int64_t componentSaiXuan::value(int64_t n) {
    auto it = G_saixuan.find(n);
    return it == G_saixuan.end() ? 1 : it->second;
}

void componentSaiXuan::openWnd(const std::vector<Value>&) {
    reloadEquList = false;
    if (!rootLayout) return;
    rootLayout->setPosition(51, 183);
    std::weak_ptr<PanleObj> weak = weak_from_this();
    for (const char* name : {"item100", "item101"})
        if (rootLayout->getChild(name))
            g_SetBtnOne(rootLayout, name, Value(), [weak](const WidgetPtr&, const Value&) {
                if (auto self = std::static_pointer_cast<componentSaiXuan>(weak.lock())) self->switchSort();
            });
    // i = 0 is the group's all-switch, so group 10 binds item10 to item16, each passing its own
    // number to flip.
    for (int64_t g : {0, 10, 20})
        for (int64_t i = 0; i <= 6; ++i) {
            const std::string name = "item" + std::to_string(g + i);
            if (!rootLayout->getChild(name)) continue;
            g_SetBtnOne(rootLayout, name, Value(g + i), [weak](const WidgetPtr&, const Value& n) {
                if (auto self = std::static_pointer_cast<componentSaiXuan>(weak.lock())) self->flip(n.asInt());
            });
        }
}

void componentSaiXuan::closeWnd() {
    if (callBack) callBack(reloadEquList);
}

void componentSaiXuan::switchSort() {
    const int64_t order = (pf::settings().getInt("sortEquYanse", 0) + 1) % 2;
    pf::settings().setInt("sortEquYanse", order);
    setPage(rootLayout, "c1", static_cast<int>(order));
    reloadEquList = true;
}

void componentSaiXuan::show(int64_t n) {
    if (auto b = rootLayout ? rootLayout->getChild("item" + std::to_string(n)) : nullptr)
        b->setText(std::to_string(value(n)));
}

void componentSaiXuan::flip(int64_t n) {
    G_saixuan[n] = value(n) == 1 ? 0 : 1;
    show(n);
    // Set on every click, so a switch turned off and on again still reports a change.
    reloadEquList = true;
    // Integer division drops the last digit: 14 belongs to 10, and 3 to 0.
    const int64_t all = n / 10 * 10;
    if (isAll(n)) {
        // Either way the members end on: what turning an all-switch off should do to its
        // members is left as the older panels had it.
        for (int64_t m = all + 1; m <= all + 6; ++m) {
            G_saixuan[m] = 1;
            show(m);
        }
        return;
    }
    // One member off turns the all-switch off, and it comes back only with the last member. With
    // 13 and 15 off, clicking 13 leaves 10 off until 15 is on too.
    if (value(n) == 0) {
        G_saixuan[all] = 0;
    } else {
        bool every = true;
        for (int64_t m = all + 1; m <= all + 6; ++m) every = every && value(m) == 1;
        G_saixuan[all] = every ? 1 : 0;
    }
    show(all);
}

namespace {
const bool kRegistered = [] {
    registerPanleClass("componentSaiXuan", [] { return std::make_shared<componentSaiXuan>(); });
    return true;
}();
}  // namespace
