/*
 * Lets the player view, buy and use avatars, frames and decorations, three kinds told apart by the
 * thousands of their headKuang_D id. openWnd hides the window and sends a request; reloadWnd,
 * reached through the port, fills the three lists, selects the first avatar and shows the window.
 * selectRow marks a row and passes its id to showDecPanle, whose button sends the purchase or use
 * request with a callback that redraws the detail and the affected rows. The free functions above
 * the class methods work out ownership and state for both the rows and the detail.
 */
#include "app/views/b_headSence.h"

#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/common/vemo_GButton.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/headMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/shopViewParts.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

using namespace shopView;

namespace {

const char* listName(int64_t kind) { return kind == 1 ? "headList" : kind == 2 ? "kuangList" : "spList2"; }

std::string headIcon(const Value& row, const char* col) { return iconConTrol::getHeadIcon(str(row.get(col))); }

void placeDecoration(const std::shared_ptr<pf::ui::Widget>& sp, const Value& row) {
    if (!sp) return;
    sp->setVisible(true);
    sp->setIcon(headIcon(row, "icon"));
    sp->setPosition(row.get("posX").asNumber(0), row.get("posY").asNumber(0));
    sp->setSize(row.get("sizeW").asNumber(0), row.get("sizeH").asNumber(0));
}

}  // namespace

// Integer division: 2004 is kind 2.
int64_t headKind(int64_t id) { return id / 1000; }

// Rows with an orderD of 0 or less are left out. The pairs sort by orderD first and by id on a
// tie, so the order does not depend on how the table is walked.
std::vector<int64_t> headListOf(int64_t kind) {
    std::vector<std::pair<double, int64_t>> rows;
    const Value all = getCfgMsg("headKuang_D");
    if (all.isTable())
        for (const auto& [key, row] : all.tbl()->entries()) {
            const int64_t id = num(key);
            if (headKind(id) != kind || row.get("orderD").asNumber(0) <= 0) continue;
            rows.emplace_back(row.get("orderD").asNumber(0), id);
        }
    std::sort(rows.begin(), rows.end());
    std::vector<int64_t> ids;
    for (const auto& r : rows) ids.push_back(r.second);
    return ids;
}

std::pair<int64_t, int64_t> headProgress(int64_t id) {
    const int64_t need = num(getCfgMsg("headKuang_D", id).get("num"));
    // An entry that needs nothing counts as complete: 1 of 1 fills the bar, avoids a maximum of 0
    // and makes headOwned true.
    if (need == 0) return {1, 1};
    return {g_headMsg ? num(g_headMsg->getheadMsg(Value(id))) : 0, need};
}

bool headOwned(int64_t id) {
    const auto [held, need] = headProgress(id);
    return held >= need;
}

int64_t headEquipped(int64_t kind) {
    const int64_t key = kind == 1 ? otherDBMsgID.headID : kind == 2 ? otherDBMsgID.headKuangID : otherDBMsgID.headSP;
    const Value v = g_baseMsg ? g_baseMsg->getOther(Value(key)) : Value();
    // With nothing stored, an avatar and a frame still count as equipped. Kind 3 gets 0, meaning
    // no decoration.
    if (v.isNil()) return kind == 1 ? 1001 : kind == 2 ? 2004 : 0;
    return num(v);
}

// Returns 2 for equipped, 0 for owned, 3 for sold at a price and 1 for neither. Equipped is tested
// first, so the default avatar counts as in use whatever its progress.
int headStatePage(int64_t id) {
    if (headEquipped(headKind(id)) == id) return 2;
    if (headOwned(id)) return 0;
    return getCfgMsg("headKuang_D", id).get("isYuanbao").asNumber(0) > 0 ? 3 : 1;
}

// Returns a reference, so selectRow can store the new selection through it.
int64_t& b_headSence::touched(int64_t kind) {
    return kind == 1 ? touchHeadCfgID : kind == 2 ? touchKuangCfgID : touchSpCfgID;
}
int64_t& b_headSence::equippedRow(int64_t kind) {
    return kind == 1 ? curHeadID : kind == 2 ? curHeadKuangID : curHeadSP;
}

void b_headSence::initWnd() {
    on(ports::b_headSence.reloadWnd, [this] { reloadWnd(); });
    // The package has no tab binding of its own: the tab buttons select c2.
    for (int tab = 0; tab < 3; ++tab)
        g_SetBtn(rootLayout, "btn" + std::to_string(tab + 1), Value(tab), bound([this, tab] { page("c2", tab); }));
    g_SetBtnOne(rootLayout, "closeBtn", Value(), bound([this] { close(); }));
    for (int64_t kind = 1; kind <= 3; ++kind)
        if (auto l = list(rootLayout, listName(kind))) {
            l->setVirtual();
            l->setItemRenderer(whileAlive([this, kind](int i, const WidgetPtr& r) {
                const auto& ids = headKuangMsg[kind];
                // Rows look their id up at draw time; the check covers an index beyond the current
                // list.
                if (i >= 0 && static_cast<size_t>(i) < ids.size()) drawRow(kind, r, ids[i]);
            }));
        }
}

void b_headSence::openWnd(const std::vector<Value>&) {
    if (rootLayout) rootLayout->setVisible(false);
    if (g_svSendMsgControl) g_svSendMsgControl->request_headShop(Value(1));
}

void b_headSence::reloadWnd() {
    for (int64_t kind = 1; kind <= 3; ++kind) {
        // The ids are stored before the item count is set, because the row renderer reads them
        // from here.
        headKuangMsg[kind] = headListOf(kind);
        if (auto l = list(rootLayout, listName(kind))) {
            l->setNumItems(static_cast<int>(headKuangMsg[kind].size()));
            l->refreshVirtualList();
        }
    }
    if (!headKuangMsg[1].empty()) selectRow(1, headKuangMsg[1].front());
    if (rootLayout) rootLayout->setVisible(true);
}

void b_headSence::drawRow(int64_t kind, const WidgetPtr& w, int64_t id) {
    auto row = w ? w->asCom() : nullptr;
    if (!row) return;
    row->setData(Value(id));
    const Value cfg = getCfgMsg("headKuang_D", id);
    setText(row, "title", str(cfg.get("name")));
    const auto [held, need] = headProgress(id);
    if (auto bar = row->getChildAs<pf::ui::ProgressBar>("barExp")) {
        bar->setMax(static_cast<double>(need));
        bar->setValue(static_cast<double>(held));
    }
    if (auto count = row->getChild(kind == 1 ? "textSP" : "textSp")) {
        count->setVar("nums", Value(held));
        count->setVar("max", Value(need));
        count->flushVars();
    }
    // These c1 pages differ from headStatePage: here 1 is equipped, 2 owned and 0 not owned. The
    // equipped id is remembered so that its row can be redrawn once another entry replaces it.
    if (headEquipped(kind) == id) {
        setPage(row, "c1", 1);
        equippedRow(kind) = id;
    } else if (headOwned(id)) {
        setPage(row, "c1", 2);
    } else {
        setPage(row, "c1", 0);
        setPage(row, "c3", cfg.get("isYuanbao").asNumber(0) > 0 ? 1 : 0);
    }
    // The mark is worked out from the stored selection, so a row that scrolls into view or is
    // reused for another id shows the right state.
    setPage(row, "c2", touched(kind) == id ? 1 : 0);
    if (kind == 1) {
        if (auto sm = row->getChild("smIcon")) sm->setIcon(headIcon(cfg, "icon2"));
        if (auto icon = row->getChild("icon")) icon->setIcon(headIcon(cfg, "icon"));
    } else if (auto head = com(row, "headItem")) {
        if (auto icon = head->getChild("icon")) icon->setVisible(false);
        setText(head, "textLev", std::to_string(static_cast<int64_t>(roleLev())));
        if (kind == 2) {
            if (auto sp = head->getChild("spIcon")) sp->setVisible(false);
            if (auto k = head->getChild("btnHeadKuang")) k->setIcon(headIcon(cfg, "icon"));
        } else {
            placeDecoration(head->getChild("spIcon"), cfg);
        }
    }
    g_SetBtnOne(row, "", Value(id), bound([this, kind, id] { selectRow(kind, id); }), row);
}

void b_headSence::selectRow(int64_t kind, int64_t id) {
    auto l = list(rootLayout, listName(kind));
    // The old row is unmarked while touched still holds its id, and before the new one is marked,
    // so selecting the same row twice leaves it marked. A row that is not on display is skipped
    // here and gets its mark in drawRow.
    if (l && touched(kind) != 0)
        if (auto prev = shownChild(l, touched(kind))) setPage(prev, "c2", 0);
    if (l)
        if (auto row = shownChild(l, id)) setPage(row, "c2", 1);
    touched(kind) = id;
    showDecPanle(id);
}

void b_headSence::redrawRow(int64_t kind, int64_t id) {
    auto l = list(rootLayout, listName(kind));
    if (!l || id == 0) return;
    if (auto row = shownChild(l, id)) drawRow(kind, row, id);
}

void b_headSence::showDecPanle(int64_t id) {
    const int64_t kind = headKind(id);
    const Value cfg = getCfgMsg("headKuang_D", id);
    const auto [held, need] = headProgress(id);
    if (auto bar = rootLayout ? rootLayout->getChildAs<pf::ui::ProgressBar>("batSp") : nullptr) {
        bar->setMax(static_cast<double>(need));
        bar->setValue(static_cast<double>(held));
    }
    auto head = com(rootLayout, "headItem");
    setPage(head, "c1", static_cast<int>(kind));
    if (kind == 1) {
        page("c3", 0);
        if (auto sm = child("smIcon")) sm->setIcon(headIcon(cfg, "icon2"));
        if (head) {
            if (auto icon = head->getChild("icon")) icon->setIcon(headIcon(cfg, "icon"));
            // An avatar is previewed in a fixed frame; without this the frame selected before
            // would stay around it.
            if (auto k = head->getChild("btnHeadKuang")) k->setIcon(iconConTrol::getHeadIcon("touxKuang3"));
        }
    } else if (kind == 2) {
        page("c3", 1);
        if (head)
            if (auto k = head->getChild("btnHeadKuang")) k->setIcon(headIcon(cfg, "icon"));
    } else if (kind == 3) {
        page("c3", 1);
        if (head) {
            if (auto k = head->getChild("btnHeadKuang")) k->setIcon(iconConTrol::getHeadIcon("touxKuang3"));
            placeDecoration(head->getChild("spIcon"), cfg);
        }
    }
    const int state = headStatePage(id);
    page("c1", state);
    if (state == 3) setText(rootLayout, "textRes", std::to_string(num(cfg.get("isYuanbao"))));
    setText(rootLayout, "btn", state == 3 ? "购买" : "使用");
    setText(rootLayout, "textName", str(cfg.get("name")));
    setText(rootLayout, "textLy", "获得来源：" + str(cfg.get("open")));
    setText(rootLayout, "textAdd", "属性：" + str(cfg.get("attIDDec")));
    // Runs with the answer. The row equipped so far is redrawn before the selected one: drawing
    // the newly equipped row overwrites equippedRow, and in the reverse order the old row would
    // keep its equipped mark. The kind comes from the open tab, where 0 means kind 1.
    auto after = whileAlive([this, id](const std::vector<Value>&) {
        showDecPanle(id);
        auto tab = rootLayout ? rootLayout->getController("c2") : nullptr;
        const int64_t k = tab ? tab->selectedIndex() + 1 : headKind(id);
        redrawRow(k, equippedRow(k));
        redrawRow(k, touched(k));
    });
    // State 0 sends request 3 to use the entry and state 3 sends request 2 to buy it; states 1 and
    // 2 send nothing. The state is captured, so the button must be bound again whenever it
    // changes, which the callback does through showDecPanle.
    g_SetBtnOne(rootLayout, "btn", Value(id), bound([state, id, after] {
                    if (!g_svSendMsgControl) return;
                    if (state == 0) g_svSendMsgControl->request_headShop(Value(3), Value(id), Value(), after);
                    if (state == 3) g_svSendMsgControl->request_headShop(Value(2), Value(id), Value(), after);
                }));
}

void registerAvatarScreen() { registerFeature("avatarScreen").screen<b_headSence>("app.views.b_headSence"); }

PF_REGISTER_MODULE("app.views.b_headSence", [] { registerAvatarScreen(); });
