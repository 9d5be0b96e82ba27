/*
 * Fills one shared id list, list_, from the bag and draws it through cell renderers; the hero rows
 * keep an id list of their own. openWnd has to run first, because it stores the kind, mode and
 * limit that filling, sorting and marking read. A tap on a select control goes through touchSelect
 * to g_liandanMsg, which holds the selection, and the cells only read it back. Bag answers come in
 * through the port handlers and either relist or redraw one piece. closeWnd leaves the selection
 * in place for the caller, and the next openWnd empties it.
 */
#include "app/views/b_seleEuqSence.h"

#include <algorithm>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_gChinaStr.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/control/zbContorl.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/liandanMsg.h"
#include "app/gData/tbMsg/shimenMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/craftParts.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {

using WidgetPtr = std::shared_ptr<pf::ui::Widget>;
using ComPtr = std::shared_ptr<pf::ui::Component>;

// The goods page shows at least this many cells, so 12 goods still give 35 cells while 40 goods
// give 40.
constexpr int kGoodsCells = 35;
constexpr int64_t kFirstHero = 90000001;
// Both ends are included, which makes seven goods ids whose popup offers the merge button.
constexpr int64_t kMergeGoodsFirst = 12000135, kMergeGoodsLast = 12000141;

std::shared_ptr<pf::ui::List> listOf(const ComPtr& view, const char* name) {
    return view ? view->getChildAs<pf::ui::List>(name) : nullptr;
}

// Turns a missing g_zbMsg and any answer that is not a table into nil, so callers need a single
// isNil test before reading columns.
Value equ(int64_t id) {
    const Value r = g_zbMsg ? g_zbMsg->getEuqTbMsg(Value(id)) : Value();
    return r.isTable() ? r : Value();
}

// The sign of the limit selects the rule. A limit of -3 accepts colours 3 and below, a limit of 3
// accepts colour 3 alone, and 0 or a limit that is not a number accepts every colour.
bool colourPasses(const Value& limit, double colour) {
    const double c = limit.asNumber(0);
    if (c < 0) return colour <= -c;
    if (c > 0) return colour == c;
    return true;
}

// The control's text carries the tick, "1" for selected and "0" for not.
void showMark(const WidgetPtr& control, bool on) {
    if (control) control->setText(on ? "1" : "0");
}

}  // namespace

void b_seleEuqSence::initWnd() {
    // Keys are a row base plus a level: 0 for colour, 10 for sockets, 20 for grade. Level 7 starts
    // on as well, but the panel binds controls for levels 0 to 6 only, so level 7 pieces cannot be
    // filtered out there.
    for (int base : {0, 10, 20})
        for (int n = 1; n <= 7; ++n) filter_[base + n] = true;
    g_SetBtnOne(rootLayout, "btnHero", Value(1), bound([this] { page("c1", 1); }));
    g_SetBtnOne(rootLayout, "btnBag", Value(1), bound([this] { page("c1", 0); }));
    g_SetBtnOne(rootLayout, "btnSx", Value(1), bound([this] { touchSaiXuan(); }));
    g_SetBtnOne(rootLayout, "touchBg", Value(1), bound([this] {
                    hidePopups();
                    closeSaiXuan();
                }));
    if (auto l = listOf(rootLayout, "equList")) {
        l->setVirtual();
        // The renderer reads list_ when a cell is drawn, not when it is bound. The size test
        // matters because there are usually more cells than pieces and because list_ may have been
        // emptied since the last count was set.
        l->setItemRenderer(whileAlive([this](int i, const WidgetPtr& row) {
            const auto cell = craft::com(row);
            // A cell past the pieces carries its cell number.
            if (i < static_cast<int>(list_.size()))
                setEquCell(list_[i], cell);
            else
                setEquCell(i + 1, cell, true);
        }));
    }
    if (auto l = listOf(rootLayout, "goodsList")) {
        l->setVirtual();
        l->setItemRenderer(whileAlive([this](int i, const WidgetPtr& row) {
            setGoodsCell(i < static_cast<int>(list_.size()) ? list_[i] : 0, craft::com(row));
        }));
    }
    auto& port = ports::b_seleEuqSence;
    on(port.isLqi, [this] { return mode_; });
    // The relisting follows kind_ and not the port that was called. Both pages draw from list_, so
    // filling it with the other kind would put foreign ids into the open page.
    on(port.setEquList, [this](bool, const Value&) {
        if (kind_ == 0)
            setEquList(true);
        else
            setGoodsList();
    });
    on(port.setEquListItemOne, [this](const Value& id) { setEquListItemOne(id); });
    on(port.hideEquDecPanle, [this] {
        if (equPopup_) equPopup_->setVisible(false);
    });
    on(port.setGoodsList, [this](int) {
        if (kind_ == 0)
            setEquList(true);
        else
            setGoodsList();
    });
}

void b_seleEuqSence::openWnd(const std::vector<Value>& args) {
    auto arg = [&args](size_t i) { return i < args.size() ? args[i] : Value(); };
    limit_ = arg(0);
    caller_ = arg(1).isString() ? arg(1).asString() : std::string();
    max_ = arg(2).isNumber() ? arg(2).asInt() : 1;
    kind_ = static_cast<int>(arg(3).asInt(0));
    mode_ = arg(5);
    perfectKey_ = Value();
    // The selection lives outside this screen and survives closing, so it has to be emptied before
    // the first cells are drawn, or old ticks would show and count towards the maximum.
    if (g_liandanMsg) g_liandanMsg->cleanSelectID();
    list_.clear();
    // In sect mode the first argument is a task key. It is exchanged here for the task's normal
    // requirement, with the perfect one kept beside it. mode_ must already be set, since sectMode
    // reads it, and the lists must be filled later, since their marks use both keys.
    if (sectMode()) {
        const Value task = g_shimenMsg ? g_shimenMsg->getTbshimenMsg(limit_) : Value();
        limit_ = task.get("rwCfgID");
        perfectKey_ = task.get("wmReCfgID");
    }
    setTitle(arg(4));
    if (kind_ > 0) {
        page("c1", 2);
        setGoodsList();
    } else {
        page("c1", 0);
        setHeroList();
        setEquList();
    }
    if (!sectMode()) {
        std::string line;
        const double c = limit_.asNumber(0);
        // The colour name is looked up by the size of the limit without its sign; the sign only
        // decides between the wording for "this colour and below" and "this colour".
        const auto colour = G_tb_HeroColor.get(svLevel(c < 0 ? -c : c, "yanse").value_or(-1));
        if (kind_ == 0 && limit_.isNumber() && c != 0 && colour)
            line = "只能选择" + *colour + (c < 0 ? "颜色及以下装备" : "颜色装备");
        craft::setText(rootLayout, "textTitle", line);
    }
}

void b_seleEuqSence::closeWnd() {
    if (g_gNodeConTrol) g_gNodeConTrol->cleanEuqNew();
    hidePopups();
    // The caller id is moved out and the member cleared before the port is called. If the listener
    // opens the picker again at once, the new caller_ is then not wiped by this close.
    const std::string caller = std::move(caller_);
    caller_.clear();
    if (!caller.empty()) ports::b_seleEuqSence.closed(caller);
}

void b_seleEuqSence::setTitle(const Value& title) {
    if (!title.isNil()) craft::setText(rootLayout, "textTitle", title.toString());
}

// ---- lists ----

void b_seleEuqSence::setEquList(bool byAnswer, bool byChoice) {
    list_.clear();
    const Value bag = g_bagMsg ? g_bagMsg->getBagEuqTbMsg() : Value();
    int64_t inBag = 0;
    if (bag.isTable()) {
        for (const auto& [key, entry] : bag.tbl()->entries()) {
            if (!key.isNumber()) continue;
            // Counted before the filter and the record lookup, so the bag number shows what the
            // bag holds, not what is listed.
            ++inBag;
            const Value r = equ(key.asInt());
            if (r.isNil()) continue;
            // Each property becomes a filter key and all three must be on. A piece of colour level
            // 3 with 2 sockets and grade level 4 is listed only while keys 3, 12 and 24 are on.
            const int colour = static_cast<int>(svLevel(craftNum(r.get("yanse")), "yanse").value_or(0));
            const int sockets = static_cast<int>(zbContorl::mathZbKongNums(r));
            const int grade = static_cast<int>(svLevel(craftNum(r.get("pinjie")), "pinjie").value_or(0));
            if (filterOn(colour) && filterOn(10 + sockets) && filterOn(20 + grade))
                list_.push_back(key.asInt());
        }
    }
    if (g_zbMsg) {
        const int choice = sortChoice();
        // Forging and sect mode use their own order until the player closes the filter panel after
        // a change; that call passes byChoice and the stored sort choice takes over.
        if (!byChoice && (forgingMode() || sectMode()))
            g_zbMsg->sortEuqMsg4(list_);
        else if (choice == 1)
            g_zbMsg->sortEuqMsg2(list_);
        else if (choice == 2)
            g_zbMsg->sortEuqMsg3(list_);
        else
            g_zbMsg->sortEuqMsg1(list_);
    }
    const double capacity = g_bagMsg ? g_bagMsg->getBagMaxNum() : 0;
    if (auto l = listOf(rootLayout, "equList"))
        l->setNumItems(static_cast<int>(std::max<double>(capacity, static_cast<double>(list_.size()))));
    if (!byAnswer) page("c1", 0);
    craft::setText(rootLayout, "textBagNum",
                   std::to_string(inBag) + "/" + craft::numberText(capacity));
}

void b_seleEuqSence::setEquListItemOne(const Value& equId) {
    auto l = listOf(rootLayout, "equList");
    if (!l || !equId.isNumber()) return;
    // Redraws only cells the list holds as children. Page 0 of c2 marks a filled cell; without
    // that test an empty cell, whose data is its cell number, could be taken for a piece with the
    // same id.
    for (const auto& c : l->children())
        if (c && c->data().isNumber() && c->data().asInt() == equId.asInt() &&
            craft::pageOf(craft::com(c), "c2") == 0)
            setEquCell(equId.asInt(), craft::com(c));
}

void b_seleEuqSence::setGoodsList() {
    list_.clear();
    if (g_bagMsg) {
        const Value all = kind_ == 2 ? g_bagMsg->getRuneTbMsg() : g_bagMsg->getGoodsTbMsg();
        if (all.isTable()) {
            for (const auto& [key, rec] : all.tbl()->entries()) {
                // Entries whose number has dropped to zero stay out of the list even if the bag
                // table still has them.
                if (!key.isNumber() || craftNum(rec.get("number")) <= 0) continue;
                const int64_t id = key.asInt();
                const bool material =
                    g_getTypeByCfgID(static_cast<double>(id)) == g_cfgType.cailiao;
                // Kind 1 keeps goods that are not materials, have a goods_D row and have a value3
                // of zero. Kind 3 keeps materials only. Kind 2 reads the rune table and takes
                // every owned entry.
                if (kind_ == 1) {
                    const Value row = getCfgMsg(Value("goods_D"), Value(id));
                    // Goods without a value3 column count as plain goods.
                    if (material || !row.isTable() || craftNum(row.get("value3")) != 0) continue;
                } else if (kind_ == 3 && !material) {
                    continue;
                }
                list_.push_back(id);
            }
        }
    }
    // Ordering by id gives each relisting the same order, whatever order the table returns its
    // entries in.
    std::sort(list_.begin(), list_.end());
    if (auto l = listOf(rootLayout, "goodsList"))
        l->setNumItems(std::max(kGoodsCells, static_cast<int>(list_.size())));
}

void b_seleEuqSence::setHeroList() {
    auto l = listOf(rootLayout, "heroList");
    if (!l) return;
    std::vector<int64_t> heroes;
    // heroNumbers is compared with ids here, so it acts as the last hero id and not as a count.
    // Ids without a role_D row, or whose isOen is not 1, are skipped.
    for (int64_t h = kFirstHero; h <= tbGameConst.heroNumbers; ++h) {
        const Value row = getCfgMsg(Value("role_D"), Value(h));
        if (row.isTable() && craftNum(row.get("isOen")) == 1) heroes.push_back(h);
    }
    // The ids are captured by value because the local vector is gone when rows are drawn later.
    // The worn pieces are looked up at draw time, so a redraw shows the current equipment.
    l->setItemRenderer(whileAlive([this, heroes](int i, const WidgetPtr& w) {
        auto row = craft::com(w);
        if (!row || i < 0 || i >= static_cast<int>(heroes.size())) return;
        const int64_t hero = heroes[i];
        craft::setText(row, "textName", getCfgMsg(Value("role_D"), Value(hero)).get("name").toString());
        if (auto head = craft::com(row->getChild("headItem")); head && g_gNodeConTrol)
            g_gNodeConTrol->setHeroHeadItem(head, hero);
        const Value rec = g_heroMsg ? g_heroMsg->getheroInfoTbMsg(Value(hero)) : Value();
        const Value worn = rec.isTable() ? rec.get("tbEquInfo") : Value();
        for (int s = 1; s <= 6; ++s) {
            // A slot without a positive id is passed on as 0, which setEquCell draws as an empty
            // cell. Worn pieces use the same cell code and can therefore be selected like bag
            // pieces.
            const Value id = worn.isTable() ? worn.get(s) : Value();
            setEquCell(id.isNumber() && id.asInt() > 0 ? id.asInt() : 0,
                       craft::com(row->getChild("cell" + std::to_string(s))));
        }
    }));
    l->setNumItems(static_cast<int>(heroes.size()));
}

// ---- cells ----

b_seleEuqSence::Mark b_seleEuqSence::equMark(int64_t equId) const {
    const Value r = equ(equId);
    if (r.isNil()) return Mark::NotEligible;
    if (sectMode()) {
        if (!g_shimenMsg) return Mark::NotEligible;
        const bool normal = g_shimenMsg->isRightEquItem(limit_, Value(equId));
        const bool perfect = g_shimenMsg->isRightEquItem(perfectKey_, Value(equId));
        if (normal) return perfect ? Mark::Perfect : Mark::Eligible;
        const Value req = getCfgMsg(Value("shimen_D"), limit_);
        if (craftNum(req.get("bagValueType")) == 2 && perfect) return Mark::PerfectOnly;
        return Mark::NotEligible;
    }
    if (limit_.isNil()) return Mark::None;
    return colourPasses(limit_, craftNum(r.get("yanse"))) ? Mark::Eligible : Mark::NotEligible;
}

// The limit is checked in sect mode only; elsewhere every listed item can be selected.
b_seleEuqSence::Mark b_seleEuqSence::goodsMark(int64_t cfgId) const {
    if (!sectMode()) return Mark::Eligible;
    if (!g_shimenMsg) return Mark::NotEligible;
    const bool ok = kind_ == 2 ? g_shimenMsg->isRightRune(limit_, Value(cfgId))
                               : g_shimenMsg->isRightGoods(limit_, Value(cfgId));
    return ok ? Mark::Eligible : Mark::NotEligible;
}

// PerfectOnly shares page 3 with Perfect but hides the select control, so the piece is highlighted
// and still cannot be picked.
void b_seleEuqSence::applyMark(Mark mark, const ComPtr& cell, const WidgetPtr& control) {
    // c1: 0 no mark, 1 eligible, 2 not eligible, 3 perfect.
    const int p = mark == Mark::Eligible      ? 1
                  : mark == Mark::NotEligible ? 2
                  : mark == Mark::None        ? 0
                                              : 3;
    craft::setPage(cell, "c1", p);
    if (control) control->setVisible(mark != Mark::NotEligible && mark != Mark::PerfectOnly);
}

void b_seleEuqSence::setEquCell(int64_t equId, const ComPtr& cell, bool empty) {
    if (!cell) return;
    auto control = cell->getChild("selectBtn");
    // Cells are drawn again for other items, so this branch resets both pages and the control
    // instead of relying on a fresh cell. It also catches a piece whose record has disappeared
    // since it was listed.
    if (empty || equId <= 0 || equ(equId).isNil()) {
        cell->setData(Value(equId));
        craft::setPage(cell, "c2", 1);
        craft::setPage(cell, "c1", 0);
        if (control) control->setVisible(false);
        return;
    }
    cell->setData(Value(equId));
    craft::setPage(cell, "c2", 0);
    if (auto tile = craft::com(cell->getChild("euqItem")); tile && g_gNodeConTrol) {
        g_gNodeConTrol->setEuqItem(Value(equId), tile);
        g_SetBtnOne(tile, "", Value(equId), bound([this](const Value& id) {
                        // While the popup is open a tap on any tile only closes it; showing
                        // another piece takes a second tap.
                        if (equPopup_ && equPopup_->visible()) {
                            equPopup_->setVisible(false);
                            return;
                        }
                        showEquPopup(id.asInt());
                    }),
                    tile);
    }
    showMark(control, g_liandanMsg && g_liandanMsg->getSelectID(equId));
    if (control)
        g_SetBtnOne(cell, "selectBtn", Value(equId),
                    bound([this](const WidgetPtr& btn, const Value& id) { touchSelect(id.asInt(), btn); }));
    // Runs last because it decides whether the control prepared above is visible at all.
    applyMark(equMark(equId), cell, control);
}

void b_seleEuqSence::setGoodsCell(int64_t cfgId, const ComPtr& cell) {
    if (!cell) return;
    auto control = cell->getChild("selectBtn");
    cell->setData(Value(cfgId));
    if (cfgId <= 0) {
        craft::setPage(cell, "c2", 1);
        craft::setPage(cell, "c1", 0);
        if (control) control->setVisible(false);
        return;
    }
    craft::setPage(cell, "c2", 0);
    // This line relies on g_bagMsg being set. A positive id comes from list_, which receives
    // entries only while g_bagMsg exists.
    const Value count = kind_ == 2 ? g_bagMsg->getRuneTbMsg(Value(cfgId))
                                   : g_bagMsg->getGoodsTbMsg(Value(cfgId));
    if (auto tile = craft::com(cell->getChild("goodsItem")); tile && g_gNodeConTrol) {
        g_gNodeConTrol->setGoodsItem(Value(cfgId), tile, count);
        g_SetBtnOne(tile, "", Value(cfgId),
                    bound([this](const Value& id) { showGoodsPopup(id.asInt()); }), tile);
    }
    showMark(control, g_liandanMsg && g_liandanMsg->getSelectID(cfgId));
    if (control)
        g_SetBtnOne(cell, "selectBtn", Value(cfgId),
                    bound([this](const WidgetPtr& btn, const Value& id) { touchSelect(id.asInt(), btn); }));
    applyMark(goodsMark(cfgId), cell, control);
}

void b_seleEuqSence::touchSelect(int64_t id, const WidgetPtr& control) {
    if (!g_liandanMsg) return;
    // At the maximum a tap is still accepted for an item that is already selected, so that it can
    // be taken out. With a maximum of 1 and item A chosen, tapping B shows the tip and tapping A
    // clears it.
    if (static_cast<int64_t>(g_liandanMsg->getSelectIDNums()) >= max_ &&
        !g_liandanMsg->getSelectID(id)) {
        uiTip("已选择了" + std::to_string(max_) + (kind_ == 0 ? "件装备" : "个"));
        return;
    }
    g_liandanMsg->setSelectID(id);
    // The tick is read back from g_liandanMsg after the change, so the control shows what was
    // really stored.
    showMark(control, g_liandanMsg->getSelectID(id));
}

// ---- popups ----

void b_seleEuqSence::showEquPopup(int64_t equId) {
    if (!rootLayout || !g_gNodeConTrol) return;
    // The popup is created on first use and then kept as a child of the root; later calls only
    // refill and show it.
    if (!equPopup_) {
        equPopup_ = craft::com(pf::ui::UIRoot::createObject("d_node", "zhuangbeiDecPanle"));
        if (!equPopup_) return;
        equPopup_->setName("zhuangbeiDecPanle");
        // The handler belongs to a button inside the popup. A shared pointer captured there would
        // make the popup hold itself alive.
        std::weak_ptr<pf::ui::Component> weak = equPopup_;
        g_SetBtnOne(equPopup_, "closeBtn", Value(1), [weak](const WidgetPtr&, const Value&) {
            if (auto p = weak.lock()) p->setVisible(false);
        });
        rootLayout->addChild(equPopup_);
    }
    g_gNodeConTrol->setEuqDecItem(Value(equId), equPopup_);
    craft::setPage(equPopup_, "c4", 1);
    equPopup_->setVisible(true);
}

void b_seleEuqSence::showGoodsPopup(int64_t cfgId) {
    if (!rootLayout || !g_gNodeConTrol || !g_bagMsg) return;
    if (!goodsPopup_) {
        goodsPopup_ = craft::com(pf::ui::UIRoot::createObject("d_node", "goodsDecPanle"));
        if (!goodsPopup_) return;
        goodsPopup_->setName("goodsDecPanle");
        rootLayout->addChild(goodsPopup_);
    }
    const bool rune = kind_ == 2;
    const Value count = rune ? g_bagMsg->getRuneTbMsg(Value(cfgId)) : g_bagMsg->getGoodsTbMsg(Value(cfgId));
    g_gNodeConTrol->setGoodsDecPanle(Value(cfgId), goodsPopup_, count);
    std::weak_ptr<pf::ui::Component> weak = goodsPopup_;
    g_SetBtnOne(goodsPopup_, "closeBtn", Value(1), [weak](const WidgetPtr&, const Value&) {
        if (auto p = weak.lock()) p->setVisible(false);
    });
    auto use = goodsPopup_->getChild("btnUse");
    auto sell = goodsPopup_->getChild("btnSell");
    // One popup serves every item, so both buttons are hidden first and each branch turns on what
    // its item needs. Kind 3 has no branch and shows neither.
    if (use) use->setVisible(false);
    if (sell) sell->setVisible(false);
    // Captures nothing and looks up g_svSendMsgControl when the button is tapped, so copies of it
    // can be stored in the handlers. Type 4 is sent for a rune merge, 5 for a goods merge and 10
    // for using goods.
    auto request = [](int nType, int64_t id) {
        if (g_svSendMsgControl) g_svSendMsgControl->request_getBagMsg(Value(nType), Value(id));
    };
    if (rune) {
        // A rune without a positive nextKey has nothing to merge into, so it gets no button.
        if (craftNum(getCfgMsg(Value("rune_D"), Value(cfgId)).get("nextKey")) > 0 && use) {
            use->setVisible(true);
            use->setText("5合1");
            g_SetBtnOne(goodsPopup_, "btnUse", Value(cfgId),
                        [request](const WidgetPtr&, const Value& id) { request(4, id.asInt()); });
        }
    } else if (kind_ == 1) {
        const Value row = getCfgMsg(Value("goods_D"), Value(cfgId));
        const double showBtn = craftNum(row.get("showBtn"));
        craft::setPage(goodsPopup_, "c2", static_cast<int>(showBtn));
        if (cfgId >= kMergeGoodsFirst && cfgId <= kMergeGoodsLast && sell) {
            sell->setVisible(true);
            sell->setText("5合1");
            g_SetBtnOne(goodsPopup_, "btnSell", Value(cfgId),
                        [request](const WidgetPtr&, const Value& id) { request(5, id.asInt()); });
        }
        if (use) {
            use->setVisible(true);
            use->setText("使用");
            g_SetBtnOne(goodsPopup_, "btnUse", Value(cfgId), [request, showBtn](const WidgetPtr&, const Value& id) {
                if (showBtn >= 1) request(10, id.asInt());
            });
        }
    }
    goodsPopup_->setVisible(true);
}

bool b_seleEuqSence::hidePopups() {
    bool any = false;
    for (const auto& p : {equPopup_, goodsPopup_})
        if (p && p->visible()) {
            p->setVisible(false);
            any = true;
        }
    return any;
}

// ---- filter and sort ----

bool b_seleEuqSence::filterOn(int key) const {
    const auto it = filter_.find(key);
    // The all states start absent; pieces without sockets or grade are listed until the
    // player turns their row off.
    if (it == filter_.end()) return key == 10 || key == 20;
    return it->second;
}

int b_seleEuqSence::sortChoice() const {
    return static_cast<int>(pf::settings().getInt("sortEquYanse", 0));
}

void b_seleEuqSence::bindSaiXuan() {
    for (int k : {100, 101, 102})
        g_SetBtnOne(saiXuan_, "item" + std::to_string(k), Value(k), bound([this] {
                        // All three controls do the same: each tap moves the stored choice on from
                        // 0 to 1 to 2 and back to 0. It is kept in the settings and so applies to
                        // later openings too.
                        pf::settings().setInt("sortEquYanse", (sortChoice() + 1) % 3);
                        dirty_ = true;
                        showFilterStates();
                    }));
    for (int base : {0, 10, 20})
        for (int n = 0; n <= 6; ++n) {
            const int key = base + n;
            g_SetBtnOne(saiXuan_, "item" + std::to_string(key), Value(key),
                        bound([this](const Value& k) { touchFilter(static_cast<int>(k.asInt())); }));
        }
    g_SetBtnOne(saiXuan_, "closeBtn", Value(1), bound([this] { closeSaiXuan(); }));
}

void b_seleEuqSence::touchSaiXuan() {
    if (!rootLayout) return;
    if (!saiXuan_) {
        saiXuan_ = craft::com(pf::ui::UIRoot::createObject("b_bagSence", "componentSaiXuan"));
        if (!saiXuan_) return;
        saiXuan_->setName("componentSaiXuan");
        rootLayout->addChild(saiXuan_);
        bindSaiXuan();
        // A new panel is hidden first, because the toggle below would otherwise hide it on the
        // very first tap.
        saiXuan_->setVisible(false);
    }
    saiXuan_->setVisible(!saiXuan_->visible());
    if (saiXuan_->visible()) showFilterStates();
}

// Changes one row of the filter without relisting; closeSaiXuan does that once for all changes.
// The key splits into row and level, so 13 gives base 10 and level 3, and level 0 is the row's
// "all" control.
void b_seleEuqSence::touchFilter(int key) {
    const int base = key / 10 * 10;
    const int n = key % 10;
    auto state = [this](int k) {
        const auto it = filter_.find(k);
        return it == filter_.end() ? true : it->second;
    };
    if (n == 0) {
        filter_[base] = !state(base);
        for (int i = 1; i <= 6; ++i) filter_[base + i] = true;
    } else {
        filter_[key] = !state(key);
        bool all = true;
        for (int i = 1; i <= 6; ++i) all = all && state(base + i);
        // The "all" state follows the levels. Turning 13 off also turns 10 off, which hides pieces
        // without sockets; turning 13 on again restores 10 only if 11 to 16 are all on.
        filter_[base] = filter_[key] ? all : false;
    }
    dirty_ = true;
    showFilterStates();
}

void b_seleEuqSence::showFilterStates() {
    if (!saiXuan_) return;
    // The panel's c1 shows the sort choice.
    craft::setPage(saiXuan_, "c1", std::clamp(sortChoice(), 0, 2));
    for (const auto& [key, on] : filter_)
        if (key % 10 <= 6) craft::setText(saiXuan_, "item" + std::to_string(key), on ? "1" : "0");
}

void b_seleEuqSence::closeSaiXuan() {
    if (!saiXuan_ || !saiXuan_->visible()) return;
    saiXuan_->setVisible(false);
    // Relists only after a change and only for equipment, since the goods kinds ignore this
    // filter.
    if (dirty_ && kind_ == 0) setEquList(false, true);
    dirty_ = false;
}

void registerItemPicker() {
    registerFeature("itemPicker").screen<b_seleEuqSence>("app.views.b_seleEuqSence");
}

PF_REGISTER_MODULE("app.views.b_seleEuqSence", [] { registerItemPicker(); });
