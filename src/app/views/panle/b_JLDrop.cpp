/*
 * Opens a popup with its backdrop, writes the offline time and the coins, and lists the items in
 * sorted order. The entries are kept in a member because the virtual list's renderer runs through
 * the global pointer and reads them by row index, also after openWnd has returned.
 */
#include "app/views/panle/b_JLDrop.h"

#include <algorithm>

#include "app/common/errorHook.h"
#include "app/common/g_Function.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_numData.h"
#include "app/control/gNodeConTrol.h"
#include "app/views/shopViewParts.h"
#include "platform/module/Module.h"

using namespace shopView;

std::unique_ptr<b_JLDrop> g_b_JLDrop;

// Works on its own copy and compares ids as numbers, a missing one counting as 0. Given as id and
// amount, (5, 2), (3, 1), (5, 9) becomes (3, 1), (5, 9), (5, 2).
std::vector<Value> b_JLDrop::sorted(std::vector<Value> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Value& a, const Value& b) {
        const double ia = a.get("id").toNumber().value_or(0), ib = b.get("id").toNumber().value_or(0);
        if (ia != ib) return ia < ib;
        return a.get("addNumber").toNumber().value_or(0) > b.get("addNumber").toNumber().value_or(0);
    });
    return entries;
}

void b_JLDrop::openWnd(double secondsOffline, double coins, std::vector<Value> entries) {
    if (!pair_.open("g_node", "ButtonCloseBg", "b_jitanSence", "b_JLDrop", [] {
            if (g_b_JLDrop) g_b_JLDrop->closeWnd();
        }))
        return;
    g_SetBtnOne(pair_.panel, "btn", Value(), [](const auto&, const Value&) {
        if (g_b_JLDrop) g_b_JLDrop->closeWnd();
    });
    setText(pair_.panel, "nTime", getStrTimeByS(secondsOffline) + "(离线)");
    setText(pair_.panel, "jinbi", g_numberData ? g_numberData->numberToUnit(Value(coins)).toString() : "");
    // Must be stored before setNumItems, since the renderer skips any row beyond the end of
    // entries_.
    entries_ = sorted(std::move(entries));
    auto l = list(pair_.panel, "list");
    if (!l) return;
    l->setVirtual();
    l->setItemRenderer([](int i, const std::shared_ptr<pf::ui::Widget>& r) {
        auto row = r ? r->asCom() : nullptr;
        if (!row || !g_b_JLDrop || i >= static_cast<int>(g_b_JLDrop->entries_.size())) return;
        const Value& e = g_b_JLDrop->entries_[i];
        row->setData(e.get("id"));
        if (g_gNodeConTrol) g_gNodeConTrol->setGoodsItem(e.get("id"), row, e.get("addNumber"));
    });
    l->setNumItems(static_cast<int>(entries_.size()));
}

// entries_ stays as it is; the next successful open replaces it.
void b_JLDrop::closeWnd() {
    g_erroStr.clear();
    pair_.close();
}

PF_REGISTER_MODULE("app.views.panle.b_JLDrop", [] { g_b_JLDrop = std::make_unique<b_JLDrop>(); });
