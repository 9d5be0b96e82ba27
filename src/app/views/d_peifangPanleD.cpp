/*
 * Shows the recipe book one tab at a time and hands the chosen recipe to the window that uses it.
 * The first open builds both sorted id lists; each open then fills the virtual list for its tab
 * and makes the stored recipe current. From there tag_ picks the list and curTouchKey_ the recipe:
 * setRow draws rows from both, a tap goes through touchRecipe to showDetails, and confirm reads
 * them last. A drawn row carries its recipe id as widget data, which is how builtRow finds it
 * again.
 */
#include "app/views/d_peifangPanleD.h"

#include <algorithm>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/vemo_GButton.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/liandanMsg.h"
#include "app/init/Feature.h"
#include "app/views/craftParts.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"

namespace {

// Used by openWnd while the tab's setting holds no recipe yet.
constexpr int64_t kAlchemyDefault = 10001;
constexpr int64_t kForgingBookDefault = 20001;

// A table that cannot be read gives an empty list, so its tab has no rows.
std::vector<int64_t> keysOf(const char* table, bool forging) {
    std::vector<int64_t> out;
    const Value all = getCfgMsg(Value(table));
    if (!all.isTable()) return out;
    for (const auto& [key, row] : all.tbl()->entries()) {
        if (!key.isNumber()) continue;
        // Forging rows with openLev -2 or lower stay out of the book; -1 and above are kept.
        if (forging && craftNum(row.get("openLev")) <= -2) continue;
        out.push_back(key.asInt());
    }
    return out;
}

void sortBook(std::vector<int64_t>& ids) {
    // An unlocked recipe with sort 9 stands before a locked one with sort 1. Without g_liandanMsg
    // both count as locked, so sort and then id decide.
    std::stable_sort(ids.begin(), ids.end(), [](int64_t a, int64_t b) {
        const bool ua = g_liandanMsg && g_liandanMsg->isJIhuo(a);
        const bool ub = g_liandanMsg && g_liandanMsg->isJIhuo(b);
        if (ua != ub) return ua;
        const double sa = craftNum(liandanMsg::getTbMsg(a).get("sort"));
        const double sb = craftNum(liandanMsg::getTbMsg(b).get("sort"));
        if (sa != sb) return sa < sb;
        return a < b;
    });
}

}  // namespace

void d_peifangPanleD::initWnd() {
    g_SetBtnOne(rootLayout, "btn", Value(1), bound([this] { confirm(); }));
}

void d_peifangPanleD::openWnd(const std::vector<Value>& args) {
    // Only the number 1 opens the forging tab; no argument or any other value gives alchemy.
    tag_ = !args.empty() && args[0].isNumber() && args[0].asInt() == 1 ? 1 : 0;
    page("c1", tag_);
    // Later opens reuse the lists, while setRow asks for the unlock state anew on each draw.
    if (!built_) buildLists();
    const auto& ids = list(tag_);
    if (auto l = rootLayout ? rootLayout->getChildAs<pf::ui::List>("peifList") : nullptr) {
        l->setVirtual();
        l->setItemRenderer(
            whileAlive([this](int index, const std::shared_ptr<pf::ui::Widget>& row) { setRow(index, row); }));
        l->setNumItems(static_cast<int>(ids.size()));
    }
    curTouchKey_ = 0;
    touchRecipe(tag_ == 0 ? pf::settings().getInt("curDYPeifan", kAlchemyDefault)
                          : pf::settings().getInt("curLQPeifan", kForgingBookDefault));
}

void d_peifangPanleD::buildLists() {
    alchemy_ = keysOf("daoyao_D", false);
    forging_ = keysOf("hecheng_D", true);
    sortBook(alchemy_);
    sortBook(forging_);
    built_ = true;
}

void d_peifangPanleD::setRow(int index, const std::shared_ptr<pf::ui::Widget>& row) {
    const auto& ids = list(tag_);
    auto item = craft::com(row);
    if (!item || index < 0 || index >= static_cast<int>(ids.size())) return;
    const int64_t id = ids[index];
    item->setText(liandanMsg::getTbMsg(id).get("name").toString());
    // builtRow matches on this id, so it must be renewed whenever the row widget is drawn for
    // another recipe.
    item->setData(Value(id));
    craft::setPage(item, "c1", id == curTouchKey_ ? 1 : 0);
    craft::setPage(item, "c2", g_liandanMsg && g_liandanMsg->isJIhuo(id) ? 1 : 0);
    // The tag carries the recipe id, so a tap does not depend on the row's index.
    g_SetBtnOne(item, "", Value(id), bound([this](const Value& tag) { touchRecipe(tag.asInt()); }),
                item);
}

std::shared_ptr<pf::ui::Component> d_peifangPanleD::builtRow(int64_t recipe) const {
    auto l = rootLayout ? rootLayout->getChildAs<pf::ui::List>("peifList") : nullptr;
    if (!l) return nullptr;
    // A virtual list holds widgets for only part of its recipes, so one that is scrolled out gives
    // null.
    for (const auto& c : l->children())
        if (c && c->data().isNumber() && c->data().asInt() == recipe) return craft::com(c);
    return nullptr;
}

void d_peifangPanleD::touchRecipe(int64_t recipe) {
    // The old highlight goes first, while curTouchKey_ still names its row.
    if (auto prev = builtRow(curTouchKey_)) craft::setPage(prev, "c1", 0);
    curTouchKey_ = recipe;
    auto row = builtRow(recipe);
    // Without a built row the recipe is current all the same: confirm uses it and setRow
    // highlights it once drawn, but the details stay as they were.
    if (!row) return;
    craft::setPage(row, "c1", 1);
    showDetails();
}

void d_peifangPanleD::showDetails() {
    const Value row = liandanMsg::getTbMsg(curTouchKey_);
    if (!row.isTable() || !g_liandanMsg) return;
    craft::setText(rootLayout, "textTitle", row.get("name").toString());
    craft::setText(rootLayout, "textDec", row.get("dec").toString());
    if (tag_ == 0) {
        // Up to three materials, each read from its numbered pair of cells: tile clItem2 takes
        // needCl2 and needNum2.
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            if (auto tile = childCom("clItem" + n); tile && g_gNodeConTrol)
                g_gNodeConTrol->setGoodsItem(row.get("needCl" + n), tile, row.get("needNum" + n));
        }
        craft::setText(rootLayout, "textNtime",
                       "炼丹时间：" + getStrTimeByS(g_liandanMsg->getLianDanTime(curTouchKey_), 2));
    } else {
        craft::setText(rootLayout, "textType", "使用类型：" + row.get("nTypeStr").toString());
        craft::setText(rootLayout, "textClDec", row.get("clName1").toString());
    }
    const auto [maxNum, made] = g_liandanMsg->getShuLD(curTouchKey_);
    craft::setBar(rootLayout, "bar1", maxNum, made);
    // The id, not the tab, decides whether the second bar is filled; from kForgingRecipeFirst on,
    // page 1 is chosen and bar2 is left alone.
    if (curTouchKey_ < kForgingRecipeFirst) {
        page("c2", 0);
        const auto [m, s] = g_liandanMsg->getRation(curTouchKey_);
        craft::setBar(rootLayout, "bar2", m, s);
    } else {
        page("c2", 1);
    }
    // The nDec text shows only while the recipe is locked.
    craft::setText(rootLayout, "textStatus",
                   g_liandanMsg->isJIhuo(curTouchKey_) ? std::string() : row.get("nDec").toString());
}

void d_peifangPanleD::confirm() {
    if (!g_liandanMsg || !g_liandanMsg->isJIhuo(curTouchKey_)) {
        uiTip("配方未获得");
        return;
    }
    // Copied before close(), so nothing below reads the window's members after it has closed.
    const int64_t recipe = curTouchKey_;
    const int tab = tag_;
    if (close) close();
    // The choice is stored and passed on only while the matching window is open; otherwise it is
    // dropped.
    if (tab == 0 && uiIsWndOpen("c_liandan")) {
        // Stored before the reload here, the reverse of the forging branch.
        pf::settings().setInt("curDYPeifan", recipe);
        ports::c_liandan.reloadWnd(Value(recipe), false);
    } else if (tab == 1 && uiIsWndOpen("c_lianqi")) {
        // Forging compares the recipe with the stored one before it is replaced.
        ports::c_lianqi.reloadWnd(Value(recipe), true, false);
        pf::settings().setInt("curLQPeifan", recipe);
    }
}

void registerRecipeBook() {
    registerFeature("recipeBook").screen<d_peifangPanleD>("app.views.d_peifangPanleD");
}

PF_REGISTER_MODULE("app.views.d_peifangPanleD", [] { registerRecipeBook(); });
