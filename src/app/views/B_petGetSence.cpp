/*
 * Shows the stock held in g_petMsg and sends the buying and refreshing requests, without changing
 * stock or counters itself. openWnd draws a stock that has already arrived, or asks for one and
 * stays on page 1 of c3 until setDanItemALl turns the page back and draws the slots. A touch
 * stores the slot in selected and fills one of two detail panels, whose button buys the slot that
 * selected holds when pressed. Prices and guarantee lines are worked out here from configuration
 * rows and the counters in g_baseMsg.
 */
#include "app/views/B_petGetSence.h"

#include "app/common/cfgMsg.h"
#include "app/common/gArmature.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_numData.h"
#include "app/control/baseConTrol.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/gNodeParts.h"
#include "app/control/getNameConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/petMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

using namespace gnode;

namespace {
constexpr int kSlots = 9;
constexpr int64_t kBookLevel = 7;
constexpr int64_t kRefreshBook = 12000223;
constexpr int kGuaranteeEvery = 6;

// Returns absent when the stored value is missing or not a number, so each caller names its own
// default: 1 for the furthest map, 0 for the guarantee counters.
double other(int64_t id, double absent) {
    const Value v = g_baseMsg ? g_baseMsg->getOther(Value(id)) : Value();
    return v.isNumber() ? v.asNumber() : absent;
}
bool isBook(const Value& cfgId) {
    return g_getTypeByCfgID(numOf(cfgId)) == std::optional<int64_t>(g_cfgType.petSkill);
}
svSendMsgControl* sender() { return g_svSendMsgControl.get(); }
// A stock entry is sold when its `sell` is set; the record the server sends carries the
// mark as `status`.
bool sold(const Value& entry) {
    // `sell` wins whenever it is present, even as 0; `status` is read only when `sell` is nil.
    const Value sell = entry.get("sell");
    return numOf(sell.isNil() ? entry.get("status") : sell) != 0;
}
}  // namespace

// Whatever is not of type goods gets level 7. For goods the last decimal digit of the id is the
// level, capped at 7: an id ending in 5 gives 5, one ending in 9 gives 7. An id that svId rejects
// counts as 0.
int64_t B_petGetSence::danLevel(const Value& cfgId) {
    if (g_getTypeByCfgID(numOf(cfgId)) != std::optional<int64_t>(g_cfgType.goods)) return kBookLevel;
    const int64_t digit = svId(numOf(cfgId), "cfgID").value_or(0) % 10;
    return digit > kBookLevel ? kBookLevel : digit;
}

double B_petGetSence::mathDanCostRes(const Value& cfgId) {
    const Value map = getCfgMsg(Value("map_D"), Value(other(otherDBMsgID.maxMap, 1)));
    const Value row = getCfgMsg(Value("petDan_D"), Value(danLevel(cfgId)));
    return numOf(map.get("boosMoney")) * numOf(row.get("resRation"));
}

B_petGetSence::Lines B_petGetSence::guaranteeLines() {
    Lines out;
    // count is the stored counter and n the turn now coming, so every sixth turn is the guaranteed
    // one. A counter of 5 gives n = 6 and page 1; a counter of 6 gives n = 7, and the text names 6
    // - 1 = 5 turns on page 0.
    const auto line = [](double count, const std::string& tail, std::string& text, int& pg) {
        const int64_t n = svCount(count, "guarantee count").value_or(0) + 1;
        if (n % kGuaranteeEvery == 0) {
            text = "本次必出5级蛋" + tail;
            pg = 1;
        } else {
            text = "还有(" + std::to_string(kGuaranteeEvery - n % kGuaranteeEvery) + ")次必出5级蛋" + tail;
            pg = 0;
        }
    };
    // While petDanFirstReload is 0 or absent, the first line announces the guarantee whatever
    // petDanReloadNum says. The second line has its own counter and no such exception.
    if (other(otherDBMsgID.petDanFirstReload, 0) == 0) {
        out.first = "本次必出5级蛋+";
        out.c1 = 1;
    } else {
        line(other(otherDBMsgID.petDanReloadNum, 0), "+", out.first, out.c1);
    }
    line(other(otherDBMsgID.petDanReloadNumTs, 0), "", out.second, out.c4);
    return out;
}

void B_petGetSence::initWnd() {
    for (int i = 1; i <= kSlots; ++i)
        g_SetBtnOne(rootLayout, "danItem" + std::to_string(i), Value(i),
                    bound([this](const Value& slot) { touchDanItem(slot); }));
    g_SetBtnOne(rootLayout, "btnReloadTS", Value(1), bound([this] {
                    const double books = g_bagMsg ? numOf(g_bagMsg->getGoodsTbMsg(Value(kRefreshBook))) : 0;
                    // Without a book no request is sent: page 1 of c5 opens the prompt instead,
                    // where Button0 leads to the shop and Button2 just closes it.
                    if (books < 1) {
                        page("c5", 1);
                        return;
                    }
                    if (sender()) sender()->request_petMsg(Value(103));
                }));
    // Request 102 leaves only when resEnough accepts the danReload price in diamonds. The handler
    // touches no member, so it is passed without bound.
    g_SetBtnOne(rootLayout, "btnReloadYb", Value(1), [](const WidgetPtr&, const Value&) {
        if (!g_baseConTrol ||
            !g_baseConTrol->resEnough(Value(g_resCfgId.diamond), Value(tbGameConst.danReload)))
            return;
        if (g_svSendMsgControl) g_svSendMsgControl->request_petMsg(Value(102));
    });
    if (auto prompt = childCom("quedingPanle")) {
        g_SetBtnOne(prompt, "Button0", Value(1), bound([this] {
                        if (g_WndMgr) g_WndMgr->showWnd("b_shop");
                        page("c5", 0);
                    }));
        g_SetBtnOne(prompt, "Button2", Value(1), bound([this] { page("c5", 0); }));
    }
    for (const char* name : {"goodsPanle", "skillPanle"})
        if (auto panel = childCom(name)) {
            // selected is read when the button is pressed, not when it is bound, so this one
            // binding serves every slot touched later.
            g_SetBtnOne(panel, "btnUse", Value(1), bound([this] { buy(selected); }));
            // The shared goods panel keeps its use button hidden unless the item is usable: here
    // it is the buy button and always shows.
    if (auto use = kid(panel, "btnUse")) {
        use->setText("购买");
        use->setVisible(true);
    }
        }
    on(ports::B_petGetSence.setDanItemALl, [this] { setDanItemALl(); });
    on(ports::B_petGetSence.setDanItemOne, [this](const Value& slot) { setDanItemOne(slot); });
    on(ports::B_petGetSence.touchDanItem, [this] { touchDanItem(); });
    on(ports::B_petGetSence.showAnima, [this](const Value& slot) { showAnima(slot); });
    on(ports::B_petGetSence.setText, [this] { setText(); });
    on(ports::B_petGetSence.setResItem, [this] { setResItem(); });
}

// The stock is asked for until an answer has brought one: a lost or refused answer leaves
// the flag unset, and the next opening asks again.
void B_petGetSence::openWnd(const std::vector<Value>&) {
    // The guarantee lines do not depend on the stock, so they are set before the early return
    // below.
    setText();
    const Value stock = g_petMsg ? g_petMsg->getPetDanshopTbMsg() : Value();
    const bool empty = !stock.isTable() || stock.tbl()->size() == 0;
    if (!g_petMsg || !g_petMsg->danInfoStatus || empty) {
        if (sender()) sender()->request_petMsg(Value(100));
        // The slots are not drawn on this path; the window leaves page 1 when setDanItemALl is
        // called through its port.
        page("c3", 1);
        return;
    }
    setDanItemALl();
}

void B_petGetSence::setText() {
    const Lines l = guaranteeLines();
    if (auto w = child("textTb")) w->setText(l.first);
    page("c1", l.c1);
    if (auto w = child("TextTs")) w->setText(l.second);
    page("c4", l.c4);
}

void B_petGetSence::setDanItemALl() {
    page("c3", 0);
    for (int i = 1; i <= kSlots; ++i) setDanItemOne(Value(i));
}

// Draws one slot entirely from its stock entry, so it can be called alone after a change. A slot
// without an entry is hidden, and the other steps are skipped.
void B_petGetSence::setDanItemOne(const Value& slot) {
    if (!slot.isNumber()) return;
    auto item = childCom("danItem" + std::to_string(slot.asInt()));
    const Value entry = g_petMsg ? g_petMsg->getPetDanshopTbMsg(slot) : Value();
    if (!item) return;
    item->setVisible(entry.isTable());
    if (!entry.isTable()) return;
    const Value cfgId = entry.get("cfgID");
    const CfgItemInfo info = g_getNameConTrol ? g_getNameConTrol->getAllMsg(numOf(cfgId)) : CfgItemInfo{};
    if (isBook(cfgId)) {
        setPage(item, "c2", 1);
        if (g_gNodeConTrol) g_gNodeConTrol->setPetSKillItem2(cfgId, kidCom(item, "skillItem"));
    } else {
        setPage(item, "c2", 0);
        if (auto icon = kid(item, "icon")) icon->setIcon(info.icon);
        // Quality is capped at 6 and the pages count from 0: quality 3 gives page 2, quality 8
        // gives page 5.
        setPage(item, "c5", std::min<int64_t>(svLevel(numOf(info.quality), "yanse").value_or(0), 6) - 1);
    }
    gnode::setText(item, "title", info.name);
    if (auto price = kidCom(item, "resItem")) {
        const Value shown = g_numberData ? g_numberData->numberToUnit(Value(mathDanCostRes(cfgId)))
                                         : Value(mathDanCostRes(cfgId));
        price->setTitle(txt(shown));
    }
    setPage(item, "c3", sold(entry) ? 1 : 0);
    // Compares with selected, so a redraw keeps the mark on the chosen slot.
    setPage(item, "c4", slot == selected ? 1 : 0);
}

// The old mark is cleared before the new one is set, so touching the same slot twice leaves it
// marked. A nil slot ends after the clearing and closes the detail by page 0 of c2.
void B_petGetSence::touchDanItem(const Value& slot) {
    const Value before = selected;
    selected = slot;
    if (before.isNumber()) setPage(childCom("danItem" + std::to_string(before.asInt())), "c4", 0);
    if (slot.isNil()) {
        page("c2", 0);
        return;
    }
    setPage(childCom("danItem" + std::to_string(slot.asInt())), "c4", 1);
    const Value entry = g_petMsg ? g_petMsg->getPetDanshopTbMsg(slot) : Value();
    const Value cfgId = entry.get("cfgID");
    const bool book = isBook(cfgId);
    auto panel = childCom(book ? "skillPanle" : "goodsPanle");
    if (!panel) return;
    page("c2", book ? 2 : 1);
    panel->setVisible(true);
    // Has to run before the changes below: it fills the shared panel, and a later call would undo
    // the use button's setting.
    if (g_gNodeConTrol) g_gNodeConTrol->setGoodsDecPanle(cfgId, panel, Value(1));
    if (book) {
        setShown(panel, "btnSell", false);
    } else {
        setPage(panel, "c2", 1);
    }
    g_SetBtnOne(panel, "closeBtn", Value(1), bound([this] { page("c2", 0); }));
    // The shared goods panel keeps its use button hidden unless the item is usable: here
    // it is the buy button and always shows.
    if (auto use = kid(panel, "btnUse")) {
        use->setText("购买");
        use->setVisible(true);
    }
}

void B_petGetSence::buy(const Value& slot) {
    // The entry is read afresh at the press, because the slot may have been sold or replaced since
    // its detail was opened.
    const Value entry = g_petMsg ? g_petMsg->getPetDanshopTbMsg(slot) : Value();
    if (!entry.isTable()) return;
    if (sold(entry)) {
        uiTip("已售罄");
        return;
    }
    if (sender()) sender()->request_petMsg(Value(101), slot);
}

void B_petGetSence::showAnima(const Value& slot) {
    if (!g_gArmature || !slot.isNumber()) return;
    if (auto item = child("danItem" + std::to_string(slot.asInt())))
        g_gArmature->showArmature("FuncShowExplode", item);
}

namespace {
void registerEggShop() { registerFeature("petEggShop").screen<B_petGetSence>("app.views.B_petGetSence"); }
}  // namespace

PF_REGISTER_MODULE("app.views.B_petGetSence", [] { registerEggShop(); });
