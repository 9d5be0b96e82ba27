/*
 * Draws a piece's gem sockets beside the bag's gems and turns taps into requests. setRuneList
 * takes a sorted snapshot of gem ids into runes, and the virtual list draws its cells from that by
 * index. Tapping a gem stores touchGoodsID and opens the detail, whose buttons inlay or merge it;
 * tapping a filled socket takes its gem out. Replies to inlay and removal lead to afterChange,
 * which redraws list, detail and sockets, while the port setRuneList redraws the first two.
 */
#include "app/views/zbChuangePanleFW.h"

#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/common/vemo_GButton.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/gNodeParts.h"
#include "app/control/uiPorts.h"
#include "app/control/zbContorl.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/playerMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/zbChuangePanleParts.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"

namespace {
constexpr const char* kWndId = "zbChuangePanleFW";
// Sockets are numbered 1 to 6 in the record and in requests, but their views are named itemBS0 to
// itemBS5.
constexpr int kSockets = 6;
// Gems from this id on take the second look of the detail.
constexpr int64_t kSecondLookFrom = 81002001;

using ComPtr = std::shared_ptr<pf::ui::Component>;
ComPtr com(const std::shared_ptr<pf::ui::Widget>& w) { return w ? w->asCom() : nullptr; }
// Accepts two layouts: bagList as a component holding a child "list", or bagList being the list
// itself. The result is null when neither is a list, and callers test for that.
std::shared_ptr<pf::ui::List> runeList(const ComPtr& root) {
    auto bag = root ? root->getChild("bagList") : nullptr;
    auto inner = bag && bag->asCom() ? bag->asCom()->getChild("list") : nullptr;
    return std::dynamic_pointer_cast<pf::ui::List>(inner ? inner : bag);
}
}  // namespace

std::vector<int64_t> zbChuangePanleFW::runeIds() {
    std::vector<int64_t> ids;
    const Value table = g_bagMsg ? g_bagMsg->getRuneTbMsg() : Value();
    if (table.isTable())
        for (const auto& [key, rec] : table.tbl()->entries()) {
            (void)rec;
            ids.push_back(key.asInt());
        }
    // The order of the table's entries is not relied on; sorting gives each gem a steady place
    // between refreshes.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void zbChuangePanleFW::initWnd() {
    // The list comes first so that runes is fresh; setDecPanle then leaves a hidden detail alone.
    on(ports::zbChuangePanleFW.setRuneList, [this] {
        setRuneList();
        setDecPanle();
    });
    // The tag carries the socket number, one above the view's index: itemBS0 sends 1. Views the
    // layout lacks are skipped.
    for (int i = 0; i < kSockets; ++i)
        if (child("itemBS" + std::to_string(i)))
            g_SetBtnOne(rootLayout, "itemBS" + std::to_string(i), Value(i + 1),
                        bound([this](const Value& tag) { touchSocket(static_cast<int>(tag.asInt())); }));
    if (auto l = runeList(rootLayout)) {
        l->setVirtual();
        l->setItemRenderer(whileAlive([this](int i, const auto& w) { renderRune(i, com(w)); }));
    }
}

void zbChuangePanleFW::openWnd(const std::vector<Value>& args) {
    euqID = args.empty() ? Value() : args[0];
    workshop::fillHeader(rootLayout, euqID);
    workshop::bindLock(rootLayout, euqID, whileAlive([this] { reload = true; }));
    setSockets();
    // touchGoodsID survives from an earlier opening, but setDecPanle stops while the detail is
    // hidden, so the old gem's detail does not reappear.
    if (auto d = child("decPanle")) d->setVisible(false);
    setRuneList();
}

void zbChuangePanleFW::closeWnd() { workshop::closed(kWndId, reload); }

void zbChuangePanleFW::setSockets() {
    const Value rec = g_zbMsg ? g_zbMsg->getEuqTbMsg(euqID) : Value();
    // The number of open sockets is computed from the record. With 3, itemBS0 to itemBS2 are shown
    // and the other three hidden.
    const int64_t usable = zbContorl::mathZbKongNums(rec);
    const Value gems = rec.get("runeMsg");
    int filled = 0;
    for (int i = 1; i <= kSockets; ++i) {
        auto socket = childCom("itemBS" + std::to_string(i - 1));
        if (!socket) continue;
        socket->setVisible(i <= usable);
        if (i > usable) continue;
        // An absent entry reads as 0, the same as an empty socket.
        const double gem = gems.get(i).asNumber(0);
        gnode::setShown(socket, "textLY1", false);
        if (gem > 0) {
            const Value row = getCfgMsg(Value("rune_D"), Value(gem));
            const int64_t lev = row.get("lev").asInt(0);
            gnode::setText(socket, "textBSIcon1", std::to_string(lev));
            gnode::setText(socket, "textBS1", g_playerMsg ? g_playerMsg->mathFWValueStr(gem) : "");
            // The gem's level picks the page as well as the text, with page 0 kept for an empty
            // socket, so the view needs a page for each gem level in use.
            gnode::setPage(socket, "c1", lev);
            ++filled;
        } else {
            gnode::setText(socket, "textBSIcon1", "0");
            gnode::setText(socket, "textBS1", "无");
            gnode::setPage(socket, "c1", 0);
        }
    }
    // Both variables are set before the single flush, so the label changes in one go: two gems in
    // three sockets give Num 3 and count 2.
    if (auto kong = child("textBsKong")) {
        kong->setVar("Num", Value(usable));
        kong->setVar("count", Value(filled));
        kong->flushVars();
    }
}

// Runs when an inlay or a removal is answered, since either changes both the bag and the sockets.
void zbChuangePanleFW::afterChange() {
    setRuneList();
    setDecPanle();
    setSockets();
}

void zbChuangePanleFW::touchSocket(int socket) {
    const Value rec = g_zbMsg ? g_zbMsg->getEuqTbMsg(euqID) : Value();
    // The socket count is worked out again at the tap, because the record may have changed since
    // the sockets were drawn.
    if (socket < 1 || socket > zbContorl::mathZbKongNums(rec)) return;
    // An empty socket has nothing to remove, so no request goes out for it.
    if (rec.get("runeMsg").get(socket).asNumber(0) <= 0 || !g_svSendMsgControl) return;
    g_svSendMsgControl->request_getEquMsg(Value(201), euqID, Value(socket), Value(),
                                          whileAlive([this](const std::vector<Value>&) { afterChange(); }));
}

void zbChuangePanleFW::setRuneList() {
    // runes has to be replaced before the item count is set, as renderRune looks up its ids there.
    runes = runeIds();
    if (auto l = runeList(rootLayout)) {
        // Three gems still give 20 cells, 17 of them blank; 25 gems give 25 cells.
        l->setNumItems(std::max(kRuneCells, static_cast<int>(runes.size())));
    }
}

void zbChuangePanleFW::renderRune(int index, const ComPtr& tile) {
    if (!tile) return;
    // Indexes past the snapshot yield 0, the mark of a blank cell that touchRune ignores.
    const int64_t id = index >= 0 && index < static_cast<int>(runes.size()) ? runes[static_cast<size_t>(index)] : 0;
    tile->setData(Value(id));
    if (auto m = tile->getChild("selectMark")) m->setVisible(id != 0 && id == touchGoodsID);
    // The cell's gem is read at the tap: a pooled cell shows another gem, or none, later.
    g_SetBtnOne(tile, "", Value(), bound([this](const std::shared_ptr<pf::ui::Widget>& w, const Value&) {
        touchRune(w ? w->data().asInt(0) : 0);
    }), tile);
    // A reused cell would otherwise go on showing the gem it held before.
    if (id == 0) {
        tile->setIcon("");
        tile->setText("");
        gnode::setText(tile, "textNum", "");
        return;
    }
    if (g_gNodeConTrol && g_bagMsg) g_gNodeConTrol->setGoodsItem(Value(id), tile, g_bagMsg->getRuneTbMsg(Value(id)));
}

void zbChuangePanleFW::touchRune(int64_t runeId) {
    if (runeId <= 0) return;
    touchGoodsID = runeId;
    // Only existing cells are touched here; renderRune sets the mark on the others from
    // touchGoodsID as they are drawn.
    if (auto l = runeList(rootLayout))
        for (const auto& w : l->children())
            if (auto m = com(w) ? com(w)->getChild("selectMark") : nullptr)
                m->setVisible(w->data().asInt(0) == runeId);
    // Must come before setDecPanle, which returns at once for a hidden detail.
    if (auto d = child("decPanle")) d->setVisible(true);
    setDecPanle();
}

void zbChuangePanleFW::setDecPanle() {
    auto p = childCom("decPanle");
    if (!p || !p->visible() || touchGoodsID <= 0 || !g_gNodeConTrol || !g_bagMsg) return;
    const Value id(touchGoodsID);
    // The shared drawing goes first; the pages, buttons and labels set after it adapt the detail
    // to this panel.
    g_gNodeConTrol->setGoodsDecPanle(id, p, g_bagMsg->getRuneTbMsg(id));
    // A gem with no nextKey is the last of its line, so the merge button, which is btnSell with a
    // new label, is hidden for it.
    const bool merge = getCfgMsg(Value("rune_D"), id).get("nextKey").asNumber(0) > 0;
    gnode::setPage(p, "c4", merge ? 1 : 0);
    gnode::setPage(p, "c5", touchGoodsID >= kSecondLookFrom ? 1 : 0);
    for (const char* c : {"c3"}) gnode::setPage(p, c, 0);
    gnode::setShown(p, "btnCF", false);
    gnode::setShown(p, "btnUse", true);
    gnode::setShown(p, "btnSell", merge);
    gnode::setText(p, "btnUse", "镶嵌");
    gnode::setText(p, "btnSell", "五合一");
    // The gem is fixed as the button's tag at each redraw, while euqID is read at the press.
    g_SetBtnOne(p, "btnUse", id, bound([this](const Value& rune) {
        if (g_svSendMsgControl)
            g_svSendMsgControl->request_getEquMsg(Value(200), euqID, rune, Value(),
                                                  whileAlive([this](const std::vector<Value>&) { afterChange(); }));
    }));
    // Unlike the inlay, this request carries no reply callback; sockets are not affected by a
    // merge.
    g_SetBtnOne(p, "btnSell", id, [](const auto&, const Value& rune) {
        if (g_svSendMsgControl) g_svSendMsgControl->request_getBagMsg(Value(4), rune);
    });
    // Hiding keeps touchGoodsID, so the gem stays marked in the list.
    g_SetBtnOne(p, "closeBtn", Value(1), bound([this] {
        if (auto d = child("decPanle")) d->setVisible(false);
    }));
}

// The screen name given here is repeated in the module registration that calls this.
void registerRunePanel() {
    registerFeature("runePanel").screen<zbChuangePanleFW>("app.views.zbChuangePanleFW");
}

PF_REGISTER_MODULE("app.views.zbChuangePanleFW", [] { registerRunePanel(); });
