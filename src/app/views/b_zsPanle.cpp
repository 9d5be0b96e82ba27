/*
 * Draws four offer windows from configuration rows and the player's stored counters. Opening a
 * window fills its panels from chongzhi_D; the material and new-player windows also expand the
 * row's dropID through dropRows, which fixes the order in which goods appear. Buttons are bound in
 * initWnd, so openWnd deals with content alone. The material window is the one that keeps state:
 * setList stores the tab, the row number and the rows of its drop, and the list renderer then
 * reads that drop entry by entry.
 */
#include "app/views/b_zsPanle.h"

#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/common/vemo_GButton.h"
#include "app/control/gNodeConTrol.h"
#include "app/init/Feature.h"
#include "app/views/shopViewParts.h"
#include "config/Config.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

using namespace shopView;

namespace {

constexpr int64_t kNewPlayerPack = 801;

// The rows of a drop in position order.
std::vector<Value> dropRows(const Value& dropId) {
    // Keys are paired with their rows as numbers, because sorted as text 10 would come before 2.
    // The sort is stable, so rows with equal keys stay in the order they were read. A drop id
    // without a group gives an empty vector, which callers show as no goods.
    std::vector<std::pair<int64_t, Value>> rows;
    const Value group = getCfgMsg(Value("drop_index_D"), dropId);
    if (group.isTable())
        for (const auto& [k, row] : group.tablePtr()->entries()) rows.emplace_back(num(k), row);
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Value> out;
    for (auto& [k, row] : rows) out.push_back(row);
    return out;
}

// A missing id is looked up as 0, and an id without a known type counts as no equipment.
bool isEquipment(const Value& id) {
    const auto kind = g_getTypeByCfgID(id.toNumber().value_or(0));
    return kind && (*kind == g_cfgType.equ || *kind == g_cfgType.equss || *kind == g_cfgType.equT);
}

}  // namespace

// The clamp keeps a tab inside its own block of ten rows: tab 2 at stage 3 gives 900 + 10 + 3 + 1
// = 914, while tab 1 at stage 7 is held at 5 and gives 906.
int64_t materialPackRow(int64_t tab) {
    int64_t stage = achievement(g_TaskStatisticsType.Achivement_libao, tab);
    if (stage >= 6) stage = 5;
    if (stage < 0) stage = 0;
    return 900 + (tab - 1) * 10 + stage + 1;
}

// ---- top-up offers ----

void b_zsPanle::initWnd() { g_SetBtnOne(rootLayout, "closeBtn", Value(), bound([this] { close(); })); }

void b_zsPanle::openWnd(const std::vector<Value>&) { setList(); }

void b_zsPanle::setList() {
    for (int64_t i = 1; i <= 6; ++i) setListItemOne(i);
}

void b_zsPanle::setListItemOne(int64_t i) {
    auto item = com(rootLayout, "list/item" + std::to_string(i));
    if (!item) return;
    const Value row = getCfgMsg("chongzhi_D", 300 + i);
    setText(item, "title", str(row.get("name")));
    setText(item, "titleD", str(row.get("value")) + "元宝 + 额外" + str(row.get("value1")) + "元宝");
    // On Android the tiles of rows 305 and 306 are hidden; elsewhere nothing is.
    item->setVisible(!(g_Cfg.isAndroid() && i >= 5));
}

// ---- material packs ----

void b_clLibaoPanle::initWnd() {
    g_SetBtnOne(rootLayout, "closeBtn", Value(), bound([this] { close(); }));
    // The button hands its tab number back to the handler, so the same lambda body serves the four
    // tabs.
    for (int64_t t = 1; t <= 4; ++t)
        g_SetBtnOne(rootLayout, "btn" + std::to_string(t), Value(t), bound([this](const Value& v) { setList(num(v)); }));
    g_SetBtnOne(rootLayout, "btnCloseDec", Value(), bound([this] { page("c3", 0); }));
    if (auto l = list(rootLayout, "list")) {
        l->setVirtual();
        // The list counts entries from 0 and setListItem from 1, hence the + 1. A virtual list
        // reuses its entry widgets while scrolling, so setListItem must set whatever an entry
        // shows.
        l->setItemRenderer(whileAlive([this](int i, const WidgetPtr& e) { setListItem(e, i + 1); }));
    }
}

void b_clLibaoPanle::openWnd(const std::vector<Value>& args) {
    // No argument, or one outside 1 to 4, opens tab 1, so materialPackRow gets a tab that has a
    // block of rows: 3 stays 3, 7 becomes 1.
    const int64_t tab = !args.empty() && num(args[0]) >= 1 && num(args[0]) <= 4 ? num(args[0]) : 1;
    setList(tab);
}

void b_clLibaoPanle::setList(int64_t tab) {
    nType = tab;
    page("c2", static_cast<int>(tab - 1));
    // Closes the goods detail, which would otherwise still show an item of the previous tab.
    page("c3", 0);
    key = materialPackRow(tab);
    const Value row = getCfgMsg("chongzhi_D", key);
    setText(rootLayout, "title", str(row.get("name")));
    const std::string dec = str(row.get("decDD"));
    if (!dec.empty()) setText(rootLayout, "n303D", dec);
    // Must be replaced before the list learns its new count, because the renderer indexes dropMsg
    // by entry.
    dropMsg = dropRows(row.get("dropID"));
    if (auto l = list(rootLayout, "list")) {
        l->setNumItems(static_cast<int>(dropMsg.size()));
        l->refreshVirtualList();
    }
}

void b_clLibaoPanle::setListItem(const WidgetPtr& entry, int64_t position) {
    auto c = entry ? entry->asCom() : nullptr;
    if (!c || position < 1 || position > static_cast<int64_t>(dropMsg.size())) return;
    const Value row = dropMsg[static_cast<size_t>(position - 1)];
    c->setData(Value(position));
    if (g_gNodeConTrol) g_gNodeConTrol->setGoodsItem(row.get("value4"), com(c, "item"), row.get("value8"));
    setText(c, "text", str(row.get("name2")));
    const Value id = row.get("value4"), count = row.get("value8");
    // The tap holds its own copies of id and count, so it stays right for this entry without
    // reading dropMsg again.
    g_SetBtnOne(c, "", Value(position), bound([this, id, count] { touchItem(id, count); }), c);
}

void b_clLibaoPanle::touchItem(const Value& itemId, const Value& count) {
    if (g_gNodeConTrol) g_gNodeConTrol->setGoodsDecPanle(itemId, childCom("panledec"), count);
    page("c3", 1);
}

// ---- welfare packs ----

void b_flkPanle::initWnd() { g_SetBtnOne(rootLayout, "closeBtn", Value(), bound([this] { close(); })); }

void b_flkPanle::openWnd(const std::vector<Value>&) { setPanleAll(); }

void b_flkPanle::setPanleAll() {
    for (int64_t i = 1; i <= 4; ++i) setPanleOne(i);
    page("c2", 1);
}

void b_flkPanle::setPanleOne(int64_t i) {
    auto panel = childCom("npanle" + std::to_string(i));
    if (!panel) return;
    // Panels 1 to 4 take rows 601 to 604.
    const Value row = getCfgMsg("chongzhi_D", 600 + i);
    setText(panel, "title", str(row.get("name")));
    setText(panel, "textDec", str(row.get("decDD")));
    if (g_gNodeConTrol) g_gNodeConTrol->setDropIDList(row.get("dropID"), list(panel, "listView"));
    setPage(panel, "c1", achievement(g_TaskStatisticsType.Achivement_FLLB, i) > 0 ? 1 : 0);
}

// ---- new-player pack ----

void b_xinshuoCzPanle::initWnd() { g_SetBtnOne(rootLayout, "closeBtn", Value(), bound([this] { close(); })); }

void b_xinshuoCzPanle::openWnd(const std::vector<Value>&) {
    setBtn();
    setList();
}

void b_xinshuoCzPanle::setBtn() { page("c1", other(otherDBMsgID.newPlayerLibao) > 0 ? 1 : 0); }

void b_xinshuoCzPanle::setList() {
    const Value row = getCfgMsg("chongzhi_D", kNewPlayerPack);
    // One pass splits the drop in two and keeps the row order within both halves.
    std::vector<DropEntry> equ, rest;
    for (const Value& r : dropRows(row.get("dropID"))) {
        DropEntry e;
        e.id = r.get("value4");
        e.addNumber = r.get("value7");
        e.name = r.get("name");
        (isEquipment(e.id) ? equ : rest).push_back(e);
    }
    // Shows at most the first three entries and hides tiles left over: with two pieces of
    // equipment and five other goods, list1 hides its third tile and list2 shows the first three
    // of the five.
    auto fill = [](const std::vector<DropEntry>& entries, const std::shared_ptr<pf::ui::Component>& l) {
        for (size_t i = 0; i < 3; ++i) {
            auto tile = com(l, "item" + std::to_string(i + 1));
            if (!tile) continue;
            tile->setVisible(i < entries.size());
            if (i < entries.size() && g_gNodeConTrol) g_gNodeConTrol->setGoodsListViewItem1(entries[i], tile);
        }
    };
    fill(equ, childCom("list1"));
    fill(rest, childCom("list2"));
}

void registerOfferScreens() {
    registerFeature("offerScreens")
        .screen<b_zsPanle>("app.views.b_zsPanle")
        .screen<b_clLibaoPanle>("app.views.b_clLibaoPanle")
        .screen<b_flkPanle>("app.views.b_flkPanle")
        .screen<b_xinshuoCzPanle>("app.views.b_xinshuoCzPanle");
}

// The four module names run the same registration, so loading any one of them makes all four
// windows known.
PF_REGISTER_MODULE("app.views.b_zsPanle", [] { registerOfferScreens(); });
PF_REGISTER_MODULE("app.views.b_clLibaoPanle", [] { registerOfferScreens(); });
PF_REGISTER_MODULE("app.views.b_flkPanle", [] { registerOfferScreens(); });
PF_REGISTER_MODULE("app.views.b_xinshuoCzPanle", [] { registerOfferScreens(); });
