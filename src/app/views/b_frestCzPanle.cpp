/*
 * Runs two reward panels fed by config tables and achievement counters: staged activities from
 * firstChongzhi_D and red packets from hongbaoReward_D. In both, a press stores the touched entry
 * (touchType or seleIndex) and may send request_msgString; the argument-free setListItem port then
 * redraws that stored entry. The activity panel works out the current stage at every drawing and
 * press. The packet panel also keeps opened marks for as long as it is open.
 */
#include "app/views/b_frestCzPanle.h"

#include <algorithm>
#include <set>

#include "app/common/cfgMsg.h"
#include "app/common/gArmature.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/g_scheduleTime.h"
#include "app/common/vemo_GButton.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/shopViewParts.h"
#include "config/Config.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

using namespace shopView;

namespace {

// Types above this are left out of the activity list even if the table has rows for them.
constexpr int64_t kMaxListedType = 12;
// Limits the stage number when a type has no further row to offer.
constexpr int64_t kStageCap = 6;
constexpr int64_t kAlwaysActiveHero = 90000001;
// The activity runs for the account's first seven days.
constexpr double kActivitySeconds = 7 * 86400;

Value stageRow(int64_t key) { return getCfgMsg("firstChongzhi_D", key); }

// State of a stage, looked up by its needValue: 1 lets the button claim, 2 has its own page, and
// other values are treated as not finished.
int64_t finishOf(const Value& row) {
    return achievement(g_TaskStatisticsType.Achivement_libaoHDFinish, num(row.get("needValue")));
}

}  // namespace

// The set removes the duplicates that come from several stages per type, and the reverse copy puts
// the highest type first: rows of types 1, 3, 3, 12 and 14 give 12, 3, 1.
std::vector<int64_t> activityTypes() {
    std::set<int64_t> seen;
    const Value all = getCfgMsg("firstChongzhi_D");
    if (all.isTable())
        for (const auto& [k, row] : all.tablePtr()->entries()) {
            const int64_t t = num(row.get("nType"));
            if (row.isTable() && t <= kMaxListedType && !row.get("nType").isNil()) seen.insert(t);
        }
    return {seen.rbegin(), seen.rend()};
}

// Row keys are type * 1000 + stage, and the counter tells the last stage done. For type 3 with
// counter 2 the result is 3003 if that row exists, else 3002. Counter 0 gives 3001 without needing
// a row, and counter 8 without a row 3009 is capped to 3006.
int64_t activityStageKey(int64_t type) {
    int64_t s = achievement(g_TaskStatisticsType.Achivement_libaoHD, type);
    const int64_t next = type * 1000 + s + 1;
    if (stageRow(next).isTable() || s <= 0) return next;
    if (s > kStageCap) s = kStageCap;
    return type * 1000 + s;
}

int64_t activatedHeroes() {
    const Value heroes = g_heroMsg ? g_heroMsg->getheroInfoTbMsg() : Value();
    int64_t n = 0;
    if (heroes.isTable())
        for (const auto& [id, rec] : heroes.tablePtr()->entries()) {
            if (!rec.isTable()) continue;
            const Value st = rec.get("status");
            // The hero 90000001 counts whatever its status, matched by record id or by table key.
            // Others need a numeric status of 0 or more, so a missing status does not count.
            if (num(rec.get("id")) == kAlwaysActiveHero || num(id) == kAlwaysActiveHero ||
                (st.isNumber() && st.asNumber() >= 0))
                ++n;
        }
    return n;
}

// ---- activity panel ----

void b_frestCzPanle::initWnd() {
    g_SetBtnOne(rootLayout, "closeBtn", Value(), bound([this] { close(); }));
    if (auto l = list(rootLayout, "list")) {
        l->setVirtual();
        l->setItemRenderer(whileAlive([this](int i, const WidgetPtr& e) {
            // The index is checked against types, which setList replaces as a whole.
            if (i >= 0 && i < static_cast<int>(types.size())) setListItem(e, types[static_cast<size_t>(i)]);
        }));
    }
    on(ports::b_frestCzPanle.setListItem, [this] { setListItem(touchType); });
}

void b_frestCzPanle::openWnd(const std::vector<Value>&) {
    // The list is filled and the time drawn once directly, so the label does not wait a second for
    // the first tick.
    setList();
    showTime();
    if (auto t = child("textTime"); t && g_scheduleTime)
        g_scheduleTime->scheduleForever(t->node(), 1.0, whileAlive([this](const pf::NodePtr&) { showTime(); }));
}

void b_frestCzPanle::closeWnd() {
    // Ends the timer that openWnd put on the same label.
    if (auto t = child("textTime"); t && g_scheduleTime) g_scheduleTime->stopScheduleForever(t->node());
}

void b_frestCzPanle::showTime() {
    // Without a creation time the current time stands in, and the label shows the full seven days.
    // Two days after creation, 604800 - 172800 leaves 432000 seconds.
    const double created = g_GameDataMgr.create_time.toNumber().value_or(g_getCursvTime());
    setText(rootLayout, "textTime", "活动即将结束:" + getStrTimeByS(created + kActivitySeconds - g_getCursvTime()));
}

void b_frestCzPanle::setList() {
    // types has to be replaced before the item count is set, because the renderer indexes into it.
    types = activityTypes();
    if (auto l = list(rootLayout, "list")) {
        l->setNumItems(static_cast<int>(types.size()));
        l->refreshVirtualList();
    }
}

// Redraws one type if its row is in view, found by the type stored as the row's data.
void b_frestCzPanle::setListItem(int64_t type) {
    if (auto e = shownChild(list(rootLayout, "list"), type)) setListItem(e, type);
}

void b_frestCzPanle::setListItem(const WidgetPtr& entry, int64_t type) {
    auto c = entry ? entry->asCom() : nullptr;
    if (!c) return;
    c->setData(Value(type));
    // The stage is worked out anew at each drawing, so once the counter has risen the same row
    // moves on to the next stage.
    const Value row = stageRow(activityStageKey(type));
    setText(c, "title", str(row.get("dec")));
    setText(c, "textDec", "奖励：" + str(row.get("name")));
    const int64_t f = finishOf(row);
    setPage(c, "c1", f == 1 ? 0 : f == 2 ? 1 : 2);
    g_SetBtnOne(c, "btn", Value(type), bound([this](const Value& t) { touchBtn(num(t)); }));
}

void b_frestCzPanle::touchBtn(int64_t type) {
    touchType = type;
    // Computed again at the press instead of being taken from the drawing, so the claim carries
    // the stage that is current now.
    const int64_t key = activityStageKey(type);
    const Value row = stageRow(key);
    if (finishOf(row) == 1) {
        if (g_svSendMsgControl) g_svSendMsgControl->request_msgString(Value(1001), Value(), Value(key));
        return;
    }
    const std::string wnd = str(row.get("wndID"));
    if (wnd.empty() || !g_WndMgr) return;
    std::vector<Value> args;
    // The window gets an argument only for a positive tag; otherwise it opens with none.
    if (num(row.get("tag")) > 0) args.push_back(row.get("tag"));
    g_WndMgr->showWnd(wnd, args);
}

// ---- red packets ----

void b_frestHBPanle::initWnd() {
    g_SetBtnOne(rootLayout, "closeBtn", Value(), bound([this] { close(); }));
    if (auto l = list(rootLayout, "list")) {
        l->setVirtual();
        l->setItemRenderer(whileAlive([this](int i, const WidgetPtr& e) { setListItem(e, i + 1); }));
    }
    // The success answer of an opening: the packet is drawn again and shows opened.
    on(ports::b_frestHBPanle.setListItem, [this] {
        // seleIndex counts from 1 and the marks from 0. The check covers an answer that comes
        // before any packet was touched or after the list has changed length.
        if (seleIndex >= 1 && static_cast<size_t>(seleIndex) <= drawnOpened_.size())
            drawnOpened_[static_cast<size_t>(seleIndex - 1)] = 1;
        setListItem(seleIndex);
    });
    on(ports::b_frestHBPanle.showAnima, [this] { showAnima(seleIndex); });
}

void b_frestHBPanle::openWnd(const std::vector<Value>&) {
    // Taken before the list is built, since the rows compare it with their requirement. It stays
    // fixed until the next opening.
    count = mathJIhuoNums();
    // Counts rows upward from 1 and stops at the first gap: rows 1, 2 and 4 give two packets.
    int64_t n = 0;
    while (getCfgMsg("hongbaoReward_D", n + 1).isTable()) ++n;
    // Marks start at 0 on each opening and are raised from the achievement counter as the rows are
    // drawn.
    drawnOpened_.assign(static_cast<size_t>(n), 0);
    if (auto l = list(rootLayout, "list")) {
        l->setNumItems(static_cast<int>(n));
        l->refreshVirtualList();
    }
}

int64_t b_frestHBPanle::mathJIhuoNums() { return activatedHeroes(); }

void b_frestHBPanle::setListItem(int64_t i) {
    if (auto e = shownChild(list(rootLayout, "list"), i)) setListItem(e, i);
}

void b_frestHBPanle::setListItem(const WidgetPtr& entry, int64_t i) {
    auto c = entry ? entry->asCom() : nullptr;
    if (!c || i < 1) return;
    c->setData(Value(i));
    const Value row = getCfgMsg("hongbaoReward_D", i);
    setText(c, "title", str(row.get("des")));
    int64_t opened = achievement(g_TaskStatisticsType.Achivement_hongbao, i);
    if (static_cast<size_t>(i) <= drawnOpened_.size()) {
        auto& mark = drawnOpened_[static_cast<size_t>(i - 1)];
        // A mark can rise but not fall while the panel is open. If the answer has set it to 1 and
        // the counter still reads 0, the packet stays opened on the next redraw.
        opened = std::max(opened, mark);
        mark = opened;
    }
    // Opened wins over the hero count. With value2 at 3, two active heroes give page 0 (locked)
    // and three give page 1 (ready).
    setPage(c, "c1", opened > 0 ? 2 : count < num(row.get("value2")) ? 0 : 1);
    g_SetBtnOne(c, "btn", Value(i), bound([this](const Value& n) { touchPacket(num(n)); }));
}

void b_frestHBPanle::touchPacket(int64_t i) {
    const Value row = getCfgMsg("hongbaoReward_D", i);
    if (count < num(row.get("value2"))) {
        uiTip("需要" + str(row.get("des")));
        return;
    }
    // Reads the mark, not the counter; drawing the row has already copied the counter into it.
    const bool opened = static_cast<size_t>(i) <= drawnOpened_.size() && drawnOpened_[static_cast<size_t>(i - 1)] > 0;
    if (opened) {
        uiTip("红包已开启D");
        return;
    }
    // The packet shows opened only once the server's success answer redraws it.
    seleIndex = i;
    if (g_svSendMsgControl) g_svSendMsgControl->request_msgString(Value(1000), Value(), Value(i));
}

void b_frestHBPanle::showAnima(int64_t i) {
    // The effect is attached to the packet's row, so nothing plays when that row is not in view.
    auto e = shownChild(list(rootLayout, "list"), i);
    if (!e || !g_gArmature) return;
    ArmatureArgs args;
    args.pos = {75, 129};
    g_gArmature->showArmature("FuncShowExplode", e, args);
}

// Puts both screens under one feature. Both modules below call it, so loading either one registers
// the two together.
void registerActivityScreens() {
    registerFeature("activityScreens")
        .screen<b_frestCzPanle>("app.views.b_frestCzPanle")
        .screen<b_frestHBPanle>("app.views.b_frestHBPanle");
}

PF_REGISTER_MODULE("app.views.b_frestCzPanle", [] { registerActivityScreens(); });
PF_REGISTER_MODULE("app.views.b_frestHBPanle", [] { registerActivityScreens(); });
