/*
 * Draws the plots out of g_farmMsg and turns presses into request_farmInfo messages, without
 * changing any plot data itself. initWnd sets the row renderers, binds the buttons and subscribes
 * to the b_farmSence ports, through which later updates come in. openWnd paints the plot count,
 * the seeds and plot 1 from the data held at that moment, then sends request 0; the plot list gets
 * its rows only when setFarmList runs. selected_ links the marked row, the detail and the
 * single-plot buttons. Countdowns hang on label nodes, so a redraw has to stop the old timer
 * before it starts another.
 */
#include "app/views/b_farmSence.h"

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/g_scheduleTime.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_numData.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/getNameConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/farmMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/activityParts.h"
#include "app/views/panle/quedingItem.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"

namespace {

using activity::com;
using activity::setBar;
using activity::setPage;
using activity::setText;

using pf::ui::List;

// Row i of the seed list stands for herb kFirstSeed + i + 1, so 38 rows cover 22000001 to 22000038
// without a gap. The ids are computed, not read from caoliao_D, so a change here needs matching
// rows there.
constexpr int kSeeds = 38;
constexpr int64_t kFirstSeed = 22000000;
// Colour index for locked and free plots, for the tip in plant, and the fallback when a herb's
// yanse has no entry in G_tb_TextColor.
constexpr int kGrey = 2;

// The scheduler finds a timer by its node, so this takes the same label the timer was started on.
// Null is accepted because callers pass expired weak references and absent children.
void stopTimer(const std::shared_ptr<pf::ui::Widget>& w) {
    if (w && g_scheduleTime) g_scheduleTime->stopScheduleForever(w->node());
}
// Negative time is shown as zero, so an overdue plot does not print a negative countdown.
std::string duration(double seconds) { return getStrTimeByS(seconds < 0 ? 0 : seconds, 2); }

// The farm's confirmations offer "确定" and "再想想"; only "确定" acts.
void ask(const std::string& text, std::function<void()> onConfirm) {
    // Without the shared confirm window the plain dialog gets the same text and callback, but not
    // the two button captions.
    if (!g_quedingItem) {
        uiAskDialog(text, std::move(onConfirm));
        return;
    }
    tbQDMsg msg;
    msg.dec = text;
    msg.text1 = "确定";
    msg.text2 = "再想想";
    msg.qdFunc = std::move(onConfirm);
    g_quedingItem->openWnd(msg);
}

// Unused slots stay nil. Types 1 and 2 are sent in two shapes: with id 1 and no lists by btnZZ and
// btnCJF, or with a nil id and the plots in list. For planting, list2 carries the herb.
void request(int nType, Value id = {}, Value list = {}, Value list2 = {}) {
    if (g_svSendMsgControl) g_svSendMsgControl->request_farmInfo(Value(nType), id, list, list2);
}

}  // namespace

void b_farmSence::initWnd() {
    g_SetBtnOne(rootLayout, "btnZZ", Value(1), bound([] { request(1, Value(1)); }));
    g_SetBtnOne(rootLayout, "btnCJF", Value(1), bound([] { request(2, Value(1)); }));
    // selected_ is read at the press, and the one plot travels as a list of length one.
    g_SetBtnOne(rootLayout, "btnCjOone", Value(1), bound([this] {
                    request(2, Value(), Value::array({Value(selected_)}));
                }));
    g_SetBtnOne(rootLayout, "btnDel", Value(1), bound([this] {
                    // The plot is copied before the dialog opens, so confirming acts on the plot
                    // that was asked about even if the selection has moved since.
                    const int64_t plot = selected_;
                    ask("退出是否取消该材料养成", [plot] { request(4, Value(plot)); });
                }));
    g_SetBtnOne(rootLayout, "btnOpen", Value(1), bound([this] {
                    const int64_t plot = selected_;
                    // The price stands in the question only; the request carries nothing but the
                    // plot number.
                    ask("是否花费500元宝开启一块田园", [plot] { request(5, Value(plot)); });
                }));
    if (auto seeds = rootLayout->getChildAs<List>("zzList")) {
        seeds->setVirtual();
        seeds->setItemRenderer(whileAlive([this](int i, const WidgetPtr& row) { setSeedRow(i, row); }));
    }
    if (auto plots = rootLayout->getChildAs<List>("farmList")) {
        plots->setVirtual();
        // Virtual rows are reused for other plots while scrolling. The renderer therefore writes
        // the plot number and the selection mark anew, and the click handler reads the number back
        // from the row's data.
        plots->setItemRenderer(whileAlive([this](int i, const WidgetPtr& row) {
            const int64_t plot = i + 1;
            row->setData(Value(plot));
            drawPlot(com(row), plot, false);
            setPage(com(row), "c4", plot == selected_ ? 1 : 0);
        }));
        plots->onClickItem(whileAlive([this](const WidgetPtr& row) {
            touchItem(row->data().asInt(0));
        }));
    }
    on(ports::b_farmSence.setFarmList, [this] { setFarmList(); });
    on(ports::b_farmSence.setFarmNums, [this] { setFarmNums(); });
    on(ports::b_farmSence.setFarmListOne, [this](int64_t p) { setFarmListOne(p); });
    on(ports::b_farmSence.touchItem, [this](int64_t p, bool again) { touchItem(p, again); });
    on(ports::b_farmSence.showZZAnima, [this](int64_t p) { showZZAnima(p); });
    on(ports::b_farmSence.showZZAnima2, [this](int64_t p) { showZZAnima2(p); });
    on(ports::b_farmSence.showStatusAnima,
       [this](int64_t p, const Value& herb) { showStatusAnima(p, herb); });
}

// The selection goes back to plot 1 on every opening, whichever plot was selected before.
void b_farmSence::openWnd(const std::vector<Value>&) {
    setFarmNums();
    if (auto seeds = rootLayout->getChildAs<List>("zzList")) seeds->setNumItems(kSeeds);
    touchItem(1);
    request(0);
}

void b_farmSence::setFarmNums() {
    // Five open plots are assumed while there is no farm data. drawPlot and setDetail use the same
    // fallback, and the three must agree or the count would contradict the tiles.
    const int64_t open = g_farmMsg ? g_farmMsg->getfarmNumsMsg() : 5;
    setText(rootLayout, "textNums", std::to_string(open) + "/" + std::to_string(farmPlotCount()));
}

void b_farmSence::setFarmList() {
    auto plots = rootLayout->getChildAs<List>("farmList");
    if (!plots) return;
    plots->setNumItems(static_cast<int>(farmPlotCount()));
    plots->refreshVirtualList();
    // The detail drawn at opening showed the plots held then; the list brings them now.
    if (selected_ > 0) setDetail(selected_);
}

// Turns a plot number into the widget now showing it: plot 1 is item 0, and the item index is then
// mapped to a child index. Null means the plot is not in view, which callers take as nothing to
// draw.
pf::ui::WidgetPtr b_farmSence::rowOf(int64_t plot) const {
    auto plots = rootLayout->getChildAs<List>("farmList");
    if (!plots || plot < 1) return nullptr;
    const int child = plots->itemIndexToChildIndex(static_cast<int>(plot - 1));
    return child >= 0 ? plots->getChildAt(child) : nullptr;
}

// A plot out of view needs no work here, because the renderer reads g_farmMsg again when the row
// scrolls in.
void b_farmSence::setFarmListOne(int64_t plot) {
    if (auto row = rowOf(plot)) {
        drawPlot(com(row), plot, false);
        setPage(com(row), "c4", plot == selected_ ? 1 : 0);
    }
}

// One plot tile: locked, free, or growing with its countdown. A new drawing replaces the
// tile's timer.
void b_farmSence::drawPlot(const ComponentPtr& item, int64_t plot, bool inDetail) {
    if (!item) return;
    auto name = item->getChild("textName");
    auto timeText = item->getChild("timeText");
    // Stopped ahead of the early returns below; otherwise a tile that turns locked or free would
    // keep the countdown of the plot it showed before.
    stopTimer(timeText);
    setText(item, "title", std::to_string(plot) + "号");
    const Value rec = g_farmMsg ? g_farmMsg->getfarmMsg(Value(plot)) : Value();
    const int64_t open = g_farmMsg ? g_farmMsg->getfarmNumsMsg() : 5;
    const Value herb = rec.get("cfgID");
    // A plot is locked only if it has no record and lies beyond the open count. With 5 open, plot
    // 6 without a record is locked, plot 5 without one is free, and plot 6 with a record goes on
    // to the herb test.
    if (rec.get("id").isNil() && plot > open) {
        setPage(item, "c1", 2);
        if (name) {
            name->setText("未解锁");
            g_setTextColor(name, kGrey);
        }
        return;
    }
    if (herb.isNil()) {
        setPage(item, "c1", 0);
        if (name) {
            // The hint to tap and plant belongs to the list row; the detail tile just says the
            // plot is idle.
            name->setText(inDetail ? "空闲" : "点击种植");
            g_setTextColor(name, kGrey);
        }
        return;
    }
    setPage(item, "c1", 1);
    const Value row = getCfgMsg("caoliao_D", herb);
    if (name) {
        name->setText(row.get("name").asString());
        g_setTextColor(name, G_tb_TextColor.get(row.get("yanse").asInt(0)).value_or(kGrey));
    }
    const std::string tree = row.get("tree").asString();
    if (auto icon = item->getChild("icon")) {
        // A herb with its own tree picture uses it on page 0 of c6; one without falls back to its
        // item icon on page 1.
        if (!tree.empty()) {
            icon->setIcon(iconConTrol::getFarmIcon(tree));
            setPage(item, "c6", 0);
        } else {
            icon->setIcon(g_getNameConTrol ? g_getNameConTrol->getAllMsg(herb.asNumber()).icon : "");
            setPage(item, "c6", 1);
        }
    }
    // Weak: the timer lives on the label's own node.
    pf::ui::WidgetRef textRef = timeText, barRef = item->getChild("timeBatr");
    // The time left is asked from farmTimeLeft at each tick instead of being counted down here.
    // With a growth time of 600 and 150 left, the bar stands at 450 of 600. rec is the record as
    // drawn, so a changed record reaches the tile through a redraw.
    auto tick = [rec, textRef, barRef] {
        const double grow = farmGrowTime(rec.get("cfgID"));
        const double left = farmTimeLeft(rec);
        if (auto t = textRef.lock()) t->setText(duration(left));
        setBar(barRef.lock(), grow - (left < 0 ? 0 : left), grow);
        return left;
    };
    // tick() comes first in the condition because it also paints the label and bar at once, even
    // when no timer follows. A plot that is already ripe starts none.
    if (tick() > 0 && timeText && g_scheduleTime)
        g_scheduleTime->scheduleForever(timeText->node(), 1.0,
                                        whileAlive([tick, textRef](const pf::NodePtr&) {
                                            if (tick() <= 0) stopTimer(textRef.lock());
                                        }));
}

void b_farmSence::touchItem(int64_t plot, bool reselect) {
    if (reselect) {
        // Nothing has been selected before the first touchItem, so there is nothing to select
        // again. Otherwise the plot argument is ignored in favour of selected_.
        if (selected_ < 1) return;
        plot = selected_;
    }
    if (plot < 1) return;
    // The old mark is cleared while selected_ still names the old plot. On the first call it is 0,
    // for which rowOf returns null.
    if (auto old = rowOf(selected_)) setPage(com(old), "c4", 0);
    selected_ = plot;
    if (auto row = rowOf(plot)) setPage(com(row), "c4", 1);
    setDetail(plot);
    page("c3", 0);
}

void b_farmSence::setDetail(int64_t plot) {
    setText(rootLayout, "TextItemName", std::to_string(plot) + "号仙田");
    auto text2 = child("text2");
    auto text5 = child("text5");
    auto bar = child("bar");
    // text5 holds the detail's timer, so the previous plot's countdown ends here before its texts
    // are replaced.
    stopTimer(text5);
    const Value rec = g_farmMsg ? g_farmMsg->getfarmMsg(Value(plot)) : Value();
    const Value herb = rec.get("cfgID");
    const int64_t open = g_farmMsg ? g_farmMsg->getfarmNumsMsg() : 5;
    if (herb.isNil()) {
        setText(rootLayout, "text1", "株苗：无");
        setText(rootLayout, "text2", "当前：");
        setText(rootLayout, "text3", "需要时间：");
        setText(rootLayout, "text5", "");
        setBar(bar, 0, 100);
        // An empty plot shows page 2 beyond the open count and page 1 within it: with 5 open, plot
        // 6 gets 2 and plot 5 gets 1.
        page("c4", plot > open ? 2 : 1);
    } else {
        const Value row = getCfgMsg("caoliao_D", herb);
        const double grow = farmGrowTime(herb);
        const double left = farmTimeLeft(rec);
        const double passed = grow - left;
        setText(rootLayout, "text1", row.get("name2").asString());
        // Drawn with the time passed; each tick writes the time left.
        setText(rootLayout, "text2", "当前：" + duration(passed));
        setText(rootLayout, "text3", "需要时间：" + duration(grow));
        setText(rootLayout, "text5", row.get("dec").asString());
        setBar(bar, passed, grow);
        page("c4", 0);
        pf::ui::WidgetRef t2 = text2, t5 = text5, b = bar;
        // The timer sits on text5 although it rewrites text2 and the bar; the node serves as its
        // handle, and the stop calls in this method rely on that. The labels are held weakly, so
        // the callback does not keep them alive.
        if (left > 0 && text5 && g_scheduleTime)
            g_scheduleTime->scheduleForever(
                text5->node(), 1.0, whileAlive([rec, t2, t5, b](const pf::NodePtr&) {
                    const double g = farmGrowTime(rec.get("cfgID"));
                    const double l = farmTimeLeft(rec);
                    if (auto t = t2.lock()) t->setText("当前：" + duration(l));
                    setBar(b.lock(), g - (l < 0 ? 0 : l), g);
                    if (l <= 0) stopTimer(t5.lock());
                }));
    }
    if (auto tile = childCom("itemPanle")) {
        // The tile inside the detail runs its own timer on its own label, apart from the one on
        // text5, and drawPlot looks after it.
        drawPlot(tile, plot, true);
        setPage(tile, "c5", 1);
    }
}

void b_farmSence::setSeedRow(int index, const WidgetPtr& w) {
    auto row = com(w);
    if (!row) return;
    // Index 0 gives herb 22000001 and index 37 gives 22000038.
    const int64_t herb = kFirstSeed + index + 1;
    if (auto tile = com(row->getChild("item")); tile && g_gNodeConTrol)
        g_gNodeConTrol->setDaojuItem(Value(herb), tile);
    const Value cost = getCfgMsg("caoliao_D", Value(herb)).get("cost");
    setText(row, "textCost", g_numberData ? g_numberData->numberToUnit(cost).toString() : cost.toString());
    // Bound again at each drawing, since a reused row must plant the herb it shows now.
    g_SetBtnOne(row, "btn", Value(1), bound([this, herb] { plant(herb); }));
}

// Plants into the free plot that getFreeIndex names, not into the selected one. For plot 3 and
// herb 22000002 the request carries the lists {3} and {22000002}; with no free plot a tip appears
// and nothing is sent.
void b_farmSence::plant(int64_t herb) {
    const auto plot = g_farmMsg ? g_farmMsg->getFreeIndex() : std::nullopt;
    if (!plot) {
        uiTip("没有空闲位置", kGrey);
        return;
    }
    request(1, Value(), Value::array({Value(*plot)}), Value::array({Value(herb)}));
}

// Plays on the row only while it is in view; for a plot scrolled away the call does nothing.
void b_farmSence::showZZAnima(int64_t plot) {
    if (auto row = com(rowOf(plot)))
        if (auto t = row->getTransition("texiao1")) t->play();
}

void b_farmSence::showZZAnima2(int64_t plot) {
    if (auto row = com(rowOf(plot)))
        if (auto t = row->getTransition("FateSellAnimation")) t->play();
}

// The harvest pop: the herb and its yield over the row while its transition plays.
void b_farmSence::showStatusAnima(int64_t plot, const Value& herbId) {
    auto row = com(rowOf(plot));
    if (!row) return;
    if (auto icon = row->getChild("endIcon"))
        icon->setIcon(g_getNameConTrol ? g_getNameConTrol->getAllMsg(herbId.asNumber()).icon : "");
    setText(row, "endNums", "x" + getCfgMsg("caoliao_D", herbId).get("getNums").toString());
    setPage(row, "c3", 1);
    // The end callback holds the row weakly, so a running transition does not keep a removed row
    // alive.
    std::weak_ptr<pf::ui::Component> weak = row;
    if (auto t = row->getTransition("t0"))
        t->play([weak] { setPage(weak.lock(), "c3", 0); });
    else
        setPage(row, "c3", 0);
}

PF_REGISTER_MODULE("app.views.b_farmSence",
                   [] { registerFeature("farmScreen").screen<b_farmSence>("app.views.b_farmSence"); });
