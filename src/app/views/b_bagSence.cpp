/*
 * Runs the bag window: a virtual grid of equipment with filter, sort and bulk decompose, and item
 * tabs for goods, runes, materials and pet skill books. Each list is rebuilt from the message
 * tables into a vector of ids, and the cell renderers read that vector by index. Clicks find their
 * id through the cell's stored data, remember it in touchEuqEuqID or touchGoodsID and open a
 * detail panel, with controller c3 telling which overlay is up. Changes go out as server requests,
 * and other code refreshes the window through the ports connected in initWnd.
 */
#include "app/views/b_bagSence.h"

#include <algorithm>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/control/baseConTrol.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/control/zbContorl.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/shopMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {

using pf::ui::Component;
using pf::ui::List;
using WidgetPtr = std::shared_ptr<pf::ui::Widget>;
using ComPtr = std::shared_ptr<Component>;

constexpr const char* kSortKey = "sortEquYanse";
constexpr int kExpansionRow = 3;
constexpr int kTipColour = 1;
// Exclusive bound: tabIds drops this id itself, so 88000100 is the highest book listed.
constexpr int64_t kLastListedBook = 88000101;

ComPtr com(const WidgetPtr& w) { return w ? w->asCom() : nullptr; }
double num(const Value& v) { return v.isNumber() ? v.asNumber() : 0; }
// Tick boxes here carry their state as the text "1" or "0".
std::string mark(bool on) { return on ? "1" : "0"; }

// Quality buttons 1..6 stand for these qualities (quality 5 has no button).
constexpr int kQualityKeys[7] = {0, 1, 2, 3, 4, 6, 7};

// A stored value outside 0 to 2 falls back to 0, so the result can serve as a controller page and
// as the start of the cycle in pressSort.
int64_t sortMode() {
    const int64_t m = pf::settings().getInt(kSortKey, 0);
    return m >= 0 && m <= 2 ? m : 0;
}

void setMark(const ComPtr& view, const std::string& name, bool on) {
    if (auto w = view ? view->getChild(name) : nullptr) w->setText(mark(on));
}

// Loads the d_node package on first use, then centres the new panel in its parent and adds it. The
// result is null when creation fails; without a parent the component comes back unnamed and
// unplaced.
ComPtr makeDNode(const std::string& component, const ComPtr& parent) {
    auto& reg = pf::ui::PackageRegistry::instance();
    if (!reg.hasPackage("d_node")) reg.addPackage("d_node");
    auto c = com(pf::ui::UIRoot::createObject("d_node", component));
    if (!c || !parent) return c;
    c->setName(component);
    c->setPosition((parent->width() - c->width()) / 2, (parent->height() - c->height()) / 2);
    parent->addChild(c);
    return c;
}

// The disposed test comes before visible(), because the window keeps its panel pointers after a
// panel may have been disposed.
bool shownPanel(const ComPtr& p) { return p && !p->isDisposed() && p->visible(); }

// Ids of type mingwen are looked up in the rune table and all others in the general bag count;
// without bag data the result is 0.
Value count(int64_t id) {
    if (!g_bagMsg) return Value(0);
    return g_getTypeByCfgID(static_cast<double>(id)) == g_cfgType.mingwen
               ? g_bagMsg->getRuneTbMsg(Value(id))
               : g_bagMsg->getNumbersBycfgID(Value(id));
}

}  // namespace

// ---- the filter map ----------------------------------------------------------------------

BagFilter::BagFilter() {
    // The groups' all keys start ticked with their members, so pieces of a value without a
    // button (no usable socket, quality or grade 0) show in a new bag until the player
    // narrows that group.
    for (int base : {0, 10, 20})
        for (int k = 0; k <= 7; ++k) keys_[base + k] = 1;
}

// The caller chooses what a missing key means: passes treats it as unticked, while shown and press
// treat it as ticked.
int BagFilter::get(int key, int unset) const {
    auto it = keys_.find(key);
    return it == keys_.end() ? unset : it->second;
}

// Only the quality group is remapped: button 5 becomes key 6 and button 6 becomes key 7, while 0,
// 12 or 23 stay as they are. Key 5 thus has no button and keeps the tick from the constructor, so
// pieces of quality 5 pass the quality test.
int BagFilter::keyOf(int button) {
    if (button >= 1 && button <= 6) return kQualityKeys[button];
    return button;
}

// A piece must pass all three groups. Quality 3 with 2 sockets and grade 0 needs keys 3, 12 and
// 20; a value of 0 lands on the group's all key. A key never stored, such as quality 8, hides the
// piece.
bool BagFilter::passes(int64_t quality, int64_t sockets, int64_t grade) const {
    auto on = [this](int64_t key) { return get(static_cast<int>(key), 0) == 1; };
    return on(quality) && on(10 + sockets) && on(20 + grade);
}

int BagFilter::shown(int button) const { return get(keyOf(button), 1); }

// Tens separate the groups: button 12 has base 10, button 5 has base 0. The all button flips its
// own key and ticks its six members in either case.
void BagFilter::press(int button) {
    const int base = button / 10 * 10;
    if (button == base) {
        keys_[base] = get(base, 1) == 1 ? 0 : 1;
        for (int m = 1; m <= 6; ++m) keys_[keyOf(base + m)] = 1;
        return;
    }
    const int key = keyOf(button);
    keys_[key] = get(key, 1) == 1 ? 0 : 1;
    // One unticked member means the group is no longer complete, so the all key goes off too.
    if (keys_[key] == 0) {
        keys_[base] = 0;
        return;
    }
    // The all key comes back by itself once the last of the six members is ticked again. The
    // members are walked as buttons through keyOf, so in the quality group keys 1, 2, 3, 4, 6 and
    // 7 are tested.
    bool all = true;
    for (int m = 1; m <= 6; ++m) all = all && get(keyOf(base + m), 0) == 1;
    keys_[base] = all ? 1 : 0;
}

// ---- window ------------------------------------------------------------------------------

std::shared_ptr<List> b_bagSence::list(const std::string& name) const {
    return std::dynamic_pointer_cast<List>(child(name));
}

int b_bagSence::overlay() const {
    auto c = rootLayout ? rootLayout->getController("c3") : nullptr;
    return c ? c->selectedIndex() : 0;
}
int b_bagSence::tab() const {
    auto c = rootLayout ? rootLayout->getController("c2") : nullptr;
    return c ? c->selectedIndex() : 0;
}
// Page 0 means no overlay, 1 the equipment detail, and 2 the filter, goods or skill panel.
void b_bagSence::setOverlay(int p) { page("c3", p); }

// Without bag data the capacity is 0, and the grids then show only as many cells as they have
// entries.
int b_bagSence::capacity() const {
    return g_bagMsg ? static_cast<int>(g_bagMsg->getBagMaxNum()) : 0;
}

// Starts with a fresh filter and selection mode off, then wires the buttons, the ports and the
// cell renderers. No list is filled here; openWnd does that through setEquList and setGoodsList.
void b_bagSence::initWnd() {
    saixuan = BagFilter();
    showCheckBtn = false;
    bindButtons();
    connectPorts();
    if (auto l = list("euqList")) {
        l->setVirtual();
        l->setItemRenderer(whileAlive([this](int i, const WidgetPtr& w) { renderEquCell(i, com(w)); }));
    }
    const std::pair<const char*, int> grids[] = {{"goodsList", 1}, {"runeList", 2}, {"goodsListCl", 3}};
    for (const auto& [name, kind] : grids) {
        auto l = list(name);
        if (!l) continue;
        l->setVirtual();
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        const int k = kind;
        l->setItemRenderer(whileAlive([this, k](int i, const WidgetPtr& w) {
            // goodsListCl serves two tabs, materials (3) and skill books (4), so its kind is read
            // from clKind_ at each drawing and not fixed at binding.
            const int shownKind = k == 3 ? clKind_ : k;
            renderGoodsCell(goodsIds_[shownKind], shownKind, i, com(w));
        }));
    }
}

void b_bagSence::bindButtons() {
    for (int i = 1; i <= 5; ++i) {
        g_SetBtnOne(rootLayout, "btnType" + std::to_string(i), Value(i), bound([this](const Value& tag) {
            const int n = static_cast<int>(tag.asInt());
            // Buttons count from 1 and pages from 0. Tabs 4 and 5 share one list, so each press
            // refills it with kind 3 or 4; the first three tabs have lists of their own and just
            // play the transition.
            page("c2", n - 1);
            if (n == 4) setGoodsList(3);
            if (n == 5) setGoodsList(4);
            if (n <= 3)
                if (auto t = rootLayout->getTransition("t0")) t->play();
        }));
    }
    g_SetBtnOne(rootLayout, "btnSx", Value(1), bound([this] {
        // The same button opens and closes the filter panel. Closing it this way passes true,
        // which drops the selection and leaves a changed filter or sort waiting.
        if (shownPanel(saixuanPanle))
            closeSaixuan(true);
        else
            openSaixuan();
    }));
    g_SetBtnOne(rootLayout, "btnFj", Value(1), bound([this] { toggleSelectMode(); }));
    g_SetBtnOne(rootLayout, "btnSelectAll", Value(1), bound([this] { pressSelectAll(); }));
    g_SetBtnOne(rootLayout, "btnQding", Value(1), bound([this] { pressDecompose(); }));
    g_SetBtnOne(rootLayout, "btnBuy", Value(1), bound([this] { buyBagSpace(); }));
    g_SetBtnOne(rootLayout, "btnBg", Value(1), bound([this] {
        // The panel shown last is the one on top of the shared background.
        if (shownPanel(saixuanPanle)) {
            // Closing the filter by the background passes false, so a changed filter or sort is
            // applied to the grid now.
            closeSaixuan(false);
            return;
        }
        for (auto* p : {&decPanle, &goodsDecPanle, &petDecPanle})
            if (shownPanel(*p)) (*p)->setVisible(false);
        setOverlay(0);
    }));
}

// The optional arguments are, in order, the page of c4, the page of c2 and the main button
// visibility that closeWnd restores. A c4 page hides the main buttons through hitMainBtn; without
// one the page is 0 and they are shown.
void b_bagSence::openWnd(const std::vector<Value>& args) {
    const Value c4Index = args.size() > 0 ? args[0] : Value();
    const Value c2Index = args.size() > 1 ? args[1] : Value();
    clearSelection();
    setTextBagNum();
    setEquList(false);
    setGoodsList(1);
    setGoodsList(2);
    if (!c4Index.isNil()) {
        page("c4", static_cast<int>(num(c4Index)));
        if (g_WndMgr) g_WndMgr->hitMainBtn();
    } else {
        page("c4", 0);
        if (g_WndMgr) g_WndMgr->showMainBtn();
    }
    if (!c2Index.isNil()) page("c2", static_cast<int>(num(c2Index)));
    mainBtnIsVislbe = args.size() > 2 ? args[2] : Value();
}

void b_bagSence::closeWnd() {
    // Leaving selection mode through the toggle also clears the selection, hides the bulk buttons
    // and redraws the cells, so the next opening starts without tick boxes.
    if (showCheckBtn) toggleSelectMode();
    // Lets the full-bag hint appear again at the next opening.
    bagTs = false;
    if (g_gNodeConTrol) g_gNodeConTrol->cleanEuqNew();
    page("c4", 0);
    // Only a caller that passed a third argument to openWnd gets its main button state set here,
    // and the head panel is hidden along with it.
    if (!mainBtnIsVislbe.isNil() && g_WndMgr) {
        if (g_WndMgr->mainBtn) g_WndMgr->mainBtn->setVisible(mainBtnIsVislbe.truthy());
        if (g_WndMgr->headPanle) g_WndMgr->headPanle->setVisible(false);
    }
}

// ---- equipment grid ----------------------------------------------------------------------

void b_bagSence::setEquList(bool noAnima) {
    // Does nothing while the window is hidden, so a refresh through the port is skipped then;
    // openWnd rebuilds the grid anyway.
    if (!rootLayout || !rootLayout->visible() || !g_bagMsg || !g_zbMsg) return;
    std::vector<int64_t> ids;
    std::vector<Value> gone;
    const Value bag = g_bagMsg->getBagEuqTbMsg();
    if (bag.isTable())
        for (const auto& [key, entry] : bag.tbl()->entries()) {
            (void)entry;
            const Value rec = g_zbMsg->getEuqTbMsg(key);
            if (!rec.isTable()) {
                // Bag entries without an equipment record are gathered here and deleted after the
                // loop, so the table does not change while it is being walked.
                gone.push_back(key);
                continue;
            }
            if (saixuan.passes(rec.get("yanse").asInt(0), zbContorl::mathZbKongNums(rec),
                               rec.get("pinjie").asInt(0)))
                ids.push_back(key.asInt());
        }
    for (const Value& id : gone) g_bagMsg->delBagEuqTbMsg(id);
    switch (sortMode()) {
        case 1: g_zbMsg->sortEuqMsg2(ids); break;
        case 2: g_zbMsg->sortEuqMsg3(ids); break;
        default: g_zbMsg->sortEuqMsg1(ids); break;
    }
    tbEquMsg = std::move(ids);
    if (auto l = list("euqList")) {
        // Empty cells fill the grid up to the capacity, and pieces beyond it still get a cell.
        // With room for 50, 20 pieces give 50 cells and 53 pieces give 53.
        l->setNumItems(std::max(capacity(), static_cast<int>(tbEquMsg.size())));
    }
    if (!noAnima)
        if (auto t = rootLayout->getTransition("t0")) t->play();
}

// Draws one cell from tbEquMsg by position. Visibility is set on both the filled and the empty
// path, because a virtual list reuses its cells and the last entry's state would otherwise show
// through.
void b_bagSence::renderEquCell(int index, const ComPtr& cell) {
    if (!cell) return;
    const bool has = index >= 0 && index < static_cast<int>(tbEquMsg.size());
    // An empty cell stores its position plus 1 in place of an id; equOfCell tells the two apart.
    const int64_t value = has ? tbEquMsg[static_cast<size_t>(index)] : index + 1;
    cell->setData(Value(value));
    auto tile = com(cell->getChild("touchItem"));
    auto box = cell->getChild("selectBtn");
    if (tile) tile->setVisible(has);
    if (!has) {
        if (box) box->setVisible(false);
        return;
    }
    if (g_gNodeConTrol) g_gNodeConTrol->setEuqItem(Value(value), tile);
    const Value rec = g_zbMsg ? g_zbMsg->getEuqTbMsg(Value(value)) : Value();
    // A piece with isClock 1 gets no tick box, and pressSelectAll skips it as well.
    const bool unlocked = num(rec.get("isClock")) != 1;
    if (box) {
        box->setVisible(showCheckBtn && unlocked);
        box->setText(mark(selectEquMsgID.count(value) != 0));
    }
    g_SetBtnOne(cell, "touchItem", Value(1), bound([this](const WidgetPtr& w, const Value&) {
        // The id is read from the cell at click time, not captured, since the cell may be showing
        // another piece by then.
        const int64_t id = equOfCell(w ? w->parent() : nullptr);
        if (id == 0) return;
        touchEuqEuqID = Value(id);
        showEquDecPanle();
    }));
    g_SetBtnOne(cell, "selectBtn", Value(1), bound([this](const WidgetPtr& w, const Value&) {
        if (const int64_t id = equOfCell(w ? w->parent() : nullptr)) toggleSelect(id);
    }));
}

// Returns the equipment id behind a cell, or 0 for an empty cell, a null pointer or a cell whose
// stored id no longer matches the list at its position, as after a reorder without a redraw.
int64_t b_bagSence::equOfCell(const pf::ui::Widget* cell) const {
    auto l = list("euqList");
    if (!l || !cell) return 0;
    const int index = l->childIndexToItemIndex(l->getChildIndex(cell));
    if (index < 0 || index >= static_cast<int>(tbEquMsg.size())) return 0;
    // The cell's value: an equipment id where the shown list has one (ids are above 1000;
    // the position tells it apart from an empty cell whatever the id).
    const int64_t id = cell->data().asInt(0);
    return id == tbEquMsg[static_cast<size_t>(index)] ? id : 0;
}

// Redraws the cell of one piece if it is built at the moment. A piece scrolled out of view needs
// nothing, because its cell is drawn from current data when it comes back.
void b_bagSence::setEquListItemOne(const Value& equId) {
    auto l = list("euqList");
    if (!l || !equId.isNumber()) return;
    for (const auto& w : l->children())
        if (auto cell = com(w); cell && equOfCell(cell.get()) == equId.asInt()) {
            renderEquCell(l->childIndexToItemIndex(l->getChildIndex(cell.get())), cell);
            return;
        }
}

// Without an argument the panel toggles; true opens it or refills it when already open, and false
// closes it. Opening needs a number in touchEuqEuqID, which the cell click sets first.
void b_bagSence::showEquDecPanle(std::optional<bool> isVisible) {
    const bool shown = shownPanel(decPanle);
    const bool show = isVisible ? *isVisible : !shown;
    if (!show) {
        if (decPanle) decPanle->setVisible(false);
        setOverlay(0);
        return;
    }
    if (!touchEuqEuqID.isNumber()) return;
    if (!decPanle || decPanle->isDisposed()) decPanle = makeDNode("zhuangbeiDecPanle", rootLayout);
    if (!decPanle || !g_gNodeConTrol) return;
    g_gNodeConTrol->setEuqDecItem(touchEuqEuqID, decPanle);
    rootLayout->addChild(decPanle);
    decPanle->setVisible(true);
    setOverlay(1);
}

// Counts the whole bag table, not the filtered grid, so the filter does not change the figure.
void b_bagSence::setTextBagNum() {
    if (!g_bagMsg) return;
    const Value bag = g_bagMsg->getBagEuqTbMsg();
    const int n = bag.isTable() ? static_cast<int>(bag.tbl()->entries().size()) : 0;
    const int cap = capacity();
    if (auto t = child("textBagNum")) t->setText(std::to_string(n) + "/" + std::to_string(cap));
    // bagTs limits the hint to once per opening, however often the count is refreshed.
    if (n == cap && !bagTs) {
        bagTs = true;
        uiTip("装备包裹已满，可选择不需要的装备分解", kTipColour);
    }
}

// ---- filter and sort panel ---------------------------------------------------------------

void b_bagSence::openSaixuan() {
    // Built at the first opening and kept, so the buttons are bound once. Later openings only show
    // the panel again and refresh its sort page and ticks.
    if (!saixuanPanle || saixuanPanle->isDisposed()) {
        saixuanPanle = com(pf::ui::UIRoot::createObject("b_bagSence", "componentSaiXuan"));
        if (!saixuanPanle) return;
        saixuanPanle->setName("componentSaiXuan");
        saixuanPanle->setPosition((rootLayout->width() - saixuanPanle->width()) / 2, 200);
        // Builds the tags 0 to 6, 10 to 16 and 20 to 26, the numbering BagFilter::press expects.
        for (int base : {0, 10, 20})
            for (int m = 0; m <= 6; ++m)
                g_SetBtnOne(saixuanPanle, "item" + std::to_string(base + m), Value(base + m),
                            bound([this](const Value& tag) { pressFilter(static_cast<int>(tag.asInt())); }));
        for (int s = 100; s <= 102; ++s)
            g_SetBtnOne(saixuanPanle, "item" + std::to_string(s), Value(s), bound([this] { pressSort(); }));
        g_SetBtnOne(saixuanPanle, "closeBtn", Value(1), bound([this] { closeSaixuan(false); }));
    }
    rootLayout->addChild(saixuanPanle);
    saixuanPanle->setVisible(true);
    setOverlay(2);
    if (auto c = saixuanPanle->getController("c1")) c->setSelectedIndex(static_cast<int>(sortMode()));
    showSaixuanMarks();
}

void b_bagSence::showSaixuanMarks() {
    for (int base : {0, 10, 20})
        for (int m = 0; m <= 6; ++m)
            setMark(saixuanPanle, "item" + std::to_string(base + m), saixuan.shown(base + m) == 1);
}

// Redraws all the marks, since one press can change several ticks. The grid itself waits for
// closeSaixuan, with reloadEquList holding the request.
void b_bagSence::pressFilter(int button) {
    saixuan.press(button);
    showSaixuanMarks();
    reloadEquList = true;
}

// Each of the three sort buttons moves on to the next mode, 0 to 1 to 2 and back to 0, whichever
// is pressed. The mode is saved in the settings and so outlives the window.
void b_bagSence::pressSort() {
    const int64_t next = (sortMode() + 1) % 3;
    pf::settings().setInt(kSortKey, next);
    if (saixuanPanle)
        if (auto c = saixuanPanle->getController("c1")) c->setSelectedIndex(static_cast<int>(next));
    reloadEquList = true;
}

void b_bagSence::closeSaixuan(bool bySx) {
    if (saixuanPanle) saixuanPanle->setVisible(false);
    setOverlay(0);
    if (bySx) {
        // Closed by its own opener: the choice waits for the next close by the panel.
        clearSelection();
        if (showCheckBtn) {
            untickBuiltBoxes();
            setMark(rootLayout, "showEquCheck", false);
            selectAll = false;
        }
        return;
    }
    // Rebuilds the grid only if a filter or sort button was pressed, including presses left over
    // from an earlier close by btnSx.
    if (reloadEquList) {
        setEquList(false);
        reloadEquList = false;
    }
}

// ---- selection and bulk decompose --------------------------------------------------------

void b_bagSence::clearSelection() {
    selectEquMsg.clear();
    selectEquMsgID.clear();
}

void b_bagSence::untickBuiltBoxes() {
    auto l = list("euqList");
    if (!l) return;
    for (const auto& w : l->children())
        if (auto cell = com(w)) setMark(cell, "selectBtn", false);
}

// Both entering and leaving start from an empty selection. The refresh at the end redraws the
// built cells, which is what makes their tick boxes appear or vanish.
void b_bagSence::toggleSelectMode() {
    showCheckBtn = !showCheckBtn;
    for (const char* n : {"btnSelectAll", "btnQding", "showEquCheck"})
        if (auto w = child(n)) w->setVisible(showCheckBtn);
    clearSelection();
    selectAll = false;
    setMark(rootLayout, "showEquCheck", false);
    if (auto l = list("euqList")) l->refreshVirtualList();
}

void b_bagSence::toggleSelect(int64_t equId) {
    // erase returns 1 when the id was selected, so the test removes it and reports it in one step;
    // the vector then has to drop it too.
    if (selectEquMsgID.erase(equId)) {
        selectEquMsg.erase(std::remove(selectEquMsg.begin(), selectEquMsg.end(), equId),
                           selectEquMsg.end());
    } else {
        selectEquMsg.push_back(equId);
        selectEquMsgID.insert(equId);
    }
    setEquListItemOne(Value(equId));
}

// Reaches only the cells the list has built, not the whole bag, and leaves out locked pieces. The
// selection is emptied first, so earlier single ticks are neither doubled nor kept; the next press
// takes the other branch and unticks.
void b_bagSence::pressSelectAll() {
    clearSelection();
    auto l = list("euqList");
    if (!selectAll && l) {
        for (const auto& w : l->children()) {
            auto cell = com(w);
            const int64_t id = cell ? equOfCell(cell.get()) : 0;
            if (id == 0 || !g_zbMsg) continue;
            if (num(g_zbMsg->getEuqTbMsg(Value(id)).get("isClock")) == 1) continue;
            selectEquMsg.push_back(id);
            selectEquMsgID.insert(id);
            setMark(cell, "selectBtn", true);
        }
        setMark(rootLayout, "showEquCheck", true);
    } else {
        untickBuiltBoxes();
        setMark(rootLayout, "showEquCheck", false);
    }
    selectAll = !selectAll;
}

// Sends the chosen ids in one request and drops the selection at once, without waiting for the
// answer. The pieces stay in the grid until the bag data changes and setEquList runs again.
void b_bagSence::pressDecompose() {
    if (selectEquMsg.empty() || !g_svSendMsgControl) return;
    Value ids = Value::table();
    for (int64_t id : selectEquMsg) ids.push(Value(id));
    g_svSendMsgControl->request_getEquMsg(Value(9), Value(), Value(), ids);
    clearSelection();
    untickBuiltBoxes();
}

// ---- bag expansion -----------------------------------------------------------------------

double b_bagSence::expansionPrice(double sellValue, double bought, double step) {
    return sellValue + bought * step;
}

// The remaining stock is checked before asking, the diamonds only once the player agrees. The
// price in the dialog is captured by value, so the check uses the figure the player saw.
void b_bagSence::buyBagSpace() {
    const Value row = getCfgMsg(Value("shop_D"), Value(kExpansionRow));
    if (!g_ShopMsg || g_ShopMsg->isHaveNums(kExpansionRow) <= 0) {
        uiTip("今日该物品已售罄", kTipColour);
        return;
    }
    const double bought = g_baseMsg ? num(g_baseMsg->getOther(Value(otherDBMsgID.bagBuyBum))) : 0;
    const double price = expansionPrice(num(row.get("sellValue")), bought,
                                        static_cast<double>(tbGameConst.BagBuyZs));
    // This callback captures no window pointer, so it can run after the bag has closed.
    uiAskDialog("花费" + Value(price).toString() + "钻石开启5格背包", [price] {
        if (!g_baseConTrol || !g_baseConTrol->resEnough(Value(g_resCfgId.diamond), Value(price)))
            return;
        if (g_svSendMsgControl) g_svSendMsgControl->request_getShopMsg(Value(1), Value(kExpansionRow));
    });
}

// ---- item tabs ---------------------------------------------------------------------------

std::vector<int64_t> b_bagSence::tabIds(int kind) {
    std::vector<int64_t> ids;
    if (!g_bagMsg) return ids;
    const Value table = kind == 2   ? g_bagMsg->getRuneTbMsg()
                        : kind == 4 ? g_bagMsg->getPetSkillMsg()
                                    : g_bagMsg->getGoodsTbMsg();
    if (!table.isTable()) return ids;
    for (const auto& [key, rec] : table.tbl()->entries()) {
        const double id = num(key);
        // Entries with a count of zero or less, or with no number, stay in the table but get no
        // cell.
        if (num(rec.get("number")) <= 0) continue;
        const auto type = g_getTypeByCfgID(id);
        const bool material = type == g_cfgType.cailiao;
        switch (kind) {
            case 1: {
                // Inside the switch, continue moves on to the next table entry, while break keeps
                // this one.
                if (material) continue;
                const Value row = getCfgMsg(Value("goods_D"), key);
                // The goods tab lists only items whose goods_D row has a numeric value3 of exactly
                // 0; a missing row or field leaves the item out.
                if (!row.isTable() || !row.get("value3").isNumber() || row.get("value3").asNumber() != 0)
                    continue;
                break;
            }
            case 3:
                if (!material) continue;
                break;
            case 4:
                if (id <= 0 || id >= kLastListedBook) continue;
                break;
            default:
                break;
        }
        if (const auto listed = svId(id, "goods id")) ids.push_back(*listed);
    }
    // Sorting by id keeps the cells in the same order whatever order the table yields.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void b_bagSence::setGoodsList(int kind) {
    // The kind indexes goodsIds_, so anything outside 1 to 4 stops here.
    if (kind < 1 || kind > 4) return;
    goodsIds_[kind] = tabIds(kind);
    const char* name = kind == 1 ? "goodsList" : kind == 2 ? "runeList" : "goodsListCl";
    // Must be set before setNumItems, because the shared list's renderer picks its ids by clKind_.
    if (kind >= 3) clKind_ = kind;
    if (auto l = list(name)) {
        l->setNumItems(std::max(capacity(), static_cast<int>(goodsIds_[kind].size())));
    }
    // An open detail panel is refilled too, so its count follows the change that refreshed the
    // list.
    if (shownPanel(goodsDecPanle) && touchGoodsID.isNumber()) fillGoodsDecPanle();
}

// A cell holds two tiles, one for goods and one for skill books, and shows at most one. An empty
// cell stores id 0 and hides both.
void b_bagSence::renderGoodsCell(const std::vector<int64_t>& ids, int kind, int index,
                                 const ComPtr& cell) {
    if (!cell) return;
    const int64_t id = index >= 0 && index < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(index)] : 0;
    cell->setData(Value(id));
    auto item = com(cell->getChild("goodsItem"));
    auto book = com(cell->getChild("petSkillItem"));
    const bool isBook = id > 0 && (kind == 4 || g_getTypeByCfgID(static_cast<double>(id)) == g_cfgType.petSkill);
    if (item) item->setVisible(id > 0 && !isBook);
    if (book) book->setVisible(isBook);
    if (id <= 0 || !g_gNodeConTrol) return;
    // Looks up the id in the parent cell when clicked, since a reused cell may hold another item
    // than at binding; 0 stands for none.
    auto idOf = [](const WidgetPtr& w) -> int64_t {
        auto* parent = w ? w->parent() : nullptr;
        return parent ? parent->data().asInt(0) : 0;
    };
    if (isBook) {
        g_gNodeConTrol->setGoodsItem(Value(id), book, g_bagMsg ? g_bagMsg->getPetSkillMsg(Value(id)) : Value());
        g_SetBtnOne(cell, "petSkillItem", Value(1), bound([this, idOf](const WidgetPtr& w, const Value&) {
            touchGoodsID = Value(idOf(w));
            showSkillDecPanle();
        }));
        return;
    }
    g_gNodeConTrol->setGoodsItem(Value(id), item, count(id));
    g_SetBtnOne(cell, "goodsItem", Value(1), bound([this, idOf](const WidgetPtr& w, const Value&) {
        touchGoodsItem(Value(idOf(w)), false);
    }));
}

// With show false, a click while the panel is open closes it, even if another item was clicked.
// With show true the panel stays and is refilled. A nil id keeps the item touched last; zero or
// less is ignored.
void b_bagSence::touchGoodsItem(const Value& goodsId, bool show) {
    if (goodsId.isNumber() && goodsId.asNumber() <= 0) return;
    if (shownPanel(goodsDecPanle) && !show) {
        goodsDecPanle->setVisible(false);
        setOverlay(0);
        return;
    }
    if (goodsId.isNumber()) touchGoodsID = goodsId;
    if (!touchGoodsID.isNumber()) return;
    if (!goodsDecPanle || goodsDecPanle->isDisposed()) goodsDecPanle = makeDNode("goodsDecPanle", rootLayout);
    if (!goodsDecPanle) return;
    rootLayout->addChild(goodsDecPanle);
    goodsDecPanle->setVisible(true);
    setOverlay(2);
    fillGoodsDecPanle();
}

// Decides which of the use, sell and split buttons the touched item gets. Runes merge and split by
// their rune_D row, goods and resources follow goods_D and isMergeGoods, and other types get no
// button.
void b_bagSence::fillGoodsDecPanle() {
    auto p = goodsDecPanle;
    if (!p || !g_gNodeConTrol) return;
    const int64_t id = touchGoodsID.asInt(0);
    g_gNodeConTrol->setGoodsDecPanle(Value(id), p, count(id));
    // The panel is reused for one item after another, so pages left by the last one are reset
    // first.
    for (const char* c : {"c3", "c4", "c5"})
        if (auto k = p->getController(c)) k->setSelectedIndex(0);
    bool use = false, sell = false, split = false;
    const auto type = g_getTypeByCfgID(static_cast<double>(id));
    auto send = [](int nType, int64_t item) {
        if (g_svSendMsgControl) g_svSendMsgControl->request_getBagMsg(Value(nType), Value(item));
    };
    if (type == g_cfgType.mingwen) {
        const Value row = getCfgMsg(Value("rune_D"), Value(id));
        // A rune with a nextKey can be merged upwards, so the use button turns into the merge
        // button and sends code 4; one with a proKey can be split with code 7. A rune may have
        // both.
        if (num(row.get("nextKey")) > 0) {
            use = true;
            if (auto k = p->getController("c4")) k->setSelectedIndex(1);
            if (auto b = p->getChild("btnUse")) b->setText("5合1");
            g_SetBtnOne(p, "btnUse", Value(id), [send](const WidgetPtr&, const Value& t) { send(4, t.asInt()); });
        }
        if (num(row.get("proKey")) > 0) {
            split = true;
            if (auto k = p->getController("c5")) k->setSelectedIndex(1);
            g_SetBtnOne(p, "btnCF", Value(id), bound([this, send](const Value& t) {
                // The tag carries the id, so the request goes out for the rune shown at binding;
                // the panel then closes without waiting for the answer.
                send(7, t.asInt());
                if (goodsDecPanle) goodsDecPanle->setVisible(false);
                setOverlay(0);
            }));
        }
    } else if (type == g_cfgType.goods || type == g_cfgType.res) {
        const Value row = getCfgMsg(Value("goods_D"), Value(id));
        const double showBtn = num(row.get("showBtn"));
        // The page is held within 0 to 3, while the use button needs only 1 or more: a showBtn of
        // 5 gives page 3 with the button, 0 gives page 0 without it.
        if (auto k = p->getController("c3")) k->setSelectedIndex(static_cast<int>(std::clamp(showBtn, 0.0, 3.0)));
        if (isMergeGoods(id)) {
            sell = true;
            if (auto b = p->getChild("btnSell")) b->setText("5合1");
            g_SetBtnOne(p, "btnSell", Value(id), [send](const WidgetPtr&, const Value& t) { send(5, t.asInt()); });
        }
        // Resets the caption, which a rune shown earlier in the same panel may have changed to the
        // merge text.
        if (auto b = p->getChild("btnUse")) b->setText("使用");
        if (showBtn >= 1) {
            use = true;
            g_SetBtnOne(p, "btnUse", Value(id), [send](const WidgetPtr&, const Value& t) { send(10, t.asInt()); });
        }
    }
    // Visibility is set for all three buttons at the end, so one left over from the previous item
    // disappears.
    if (auto b = p->getChild("btnUse")) b->setVisible(use);
    if (auto b = p->getChild("btnSell")) b->setVisible(sell);
    if (auto b = p->getChild("btnCF")) b->setVisible(split);
    g_SetBtnOne(p, "closeBtn", Value(1), bound([this] {
        if (goodsDecPanle) goodsDecPanle->setVisible(false);
        setOverlay(0);
    }));
}

// Skips the redraw while the shared list shows materials, because goodsIds_[4] does not describe
// its cells then.
void b_bagSence::setPetSkillListItemOne(const Value& bookId) {
    auto l = list("goodsListCl");
    if (!l || clKind_ != 4 || !bookId.isNumber()) return;
    for (const auto& w : l->children())
        if (auto cell = com(w); cell && cell->data().asInt(0) == bookId.asInt()) {
            renderGoodsCell(goodsIds_[4], 4, l->childIndexToItemIndex(l->getChildIndex(cell.get())), cell);
            return;
        }
}

void b_bagSence::showSkillDecPanle(std::optional<bool> show) {
    // false hides (the devour answer's rebuild); true shows again; nothing toggles.
    if ((show && !*show) || (shownPanel(petDecPanle) && !show)) {
        // Hiding a panel that is not up leaves c3 alone, so another open panel keeps its overlay.
        if (!shownPanel(petDecPanle)) return;
        petDecPanle->setVisible(false);
        setOverlay(0);
        return;
    }
    if (!touchGoodsID.isNumber()) return;
    if (!petDecPanle || petDecPanle->isDisposed()) petDecPanle = makeDNode("goodsPetDecPanle", rootLayout);
    if (!petDecPanle || !g_gNodeConTrol) return;
    g_gNodeConTrol->setPetSkillDecItem(petDecPanle, touchGoodsID,
                                       g_bagMsg ? g_bagMsg->getPetSkillMsg(touchGoodsID) : Value());
    // Books are only displayed from the bag, so the shared component's use button is hidden.
    if (auto b = petDecPanle->getChild("btnUse")) b->setVisible(false);
    g_SetBtnOne(petDecPanle, "closeBtn", Value(1), bound([this] {
        if (petDecPanle) petDecPanle->setVisible(false);
        setOverlay(0);
    }));
    rootLayout->addChild(petDecPanle);
    petDecPanle->setVisible(true);
    setOverlay(2);
}

// ---- feature entry -----------------------------------------------------------------------

void b_bagSence::connectPorts() {
    auto& p = ports::b_bagSence;
    on(p.setTextBagNum, [this] { setTextBagNum(); });
    on(p.touchEuqEuqID, [this] { return touchEuqEuqID; });
    on(p.setEquList, [this](bool noAnima) { setEquList(noAnima); });
    on(p.setEquListItemOne, [this](const Value& id) { setEquListItemOne(id); });
    on(p.showEquDecPanle, [this](bool show) { showEquDecPanle(show); });
    on(p.setGoodsList, [this](int kind) { setGoodsList(kind); });
    on(p.touchGoodsItem, [this](const Value& id, bool show) { touchGoodsItem(id, show); });
    on(p.setPetSkillListItemOne, [this](const Value& id) { setPetSkillListItemOne(id); });
    on(p.showSkillDecPanle, [this](bool show) { showSkillDecPanle(show); });
}

void registerBagScreen() { registerFeature("bagScreen").screen<b_bagSence>("app.views.b_bagSence"); }

PF_REGISTER_MODULE("app.views.b_bagSence", [] { registerBagScreen(); });
