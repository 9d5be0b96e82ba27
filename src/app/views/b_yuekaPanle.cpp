/*
 * Drives two card windows that share the same helpers for counters, pages and messages. The month
 * card window shows two cards, a quick settlement switch and a panel of toggles, edited locally in
 * equFj and sent when confirmed. The lifetime card window shows cards 1 and 2, each as a daily
 * claim panel and a purchase item. Both choose controller pages from stored counters, and ports
 * let other code refresh the parts after those counters change.
 */
#include "app/views/b_yuekaPanle.h"

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GButton.h"
#include "app/control/baseConTrol.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/shopViewParts.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

using namespace shopView;

namespace {

constexpr int64_t kMonthCardDrop = 903001;
constexpr int64_t kSecondCardDrop = 909001;
// Six toggles are shown, but the stored list has seven values. The seventh has no toggle here: it
// is loaded, kept and sent back unchanged.
constexpr int kFenjieItems = 6, kFenjieSize = 7;
constexpr const char* kOpenTitles[] = {"开启【上古银卡】", "开启【太初金卡】"};
constexpr const char* kOpenRewards[] = {"奖励1280元宝", "奖励3480元宝"};

void sendCode(int64_t code, const Value& value1 = Value()) {
    if (g_svSendMsgControl) g_svSendMsgControl->request_msgString(Value(code), Value(), value1);
}

bool isToday(double t) { return g_bTimeDate(t); }

}  // namespace

// Days left on the second card, worked out from its purchase time and the server time. It is 0 if
// the card was never bought or if no day count comes back.
int64_t secondCardDays() {
    const double bought = other(otherDBMsgID.yuekaBuyTime68);
    if (bought == 0) return 0;
    return g_getOffDaytime2(bought, g_getCursvTime()).value_or(0);
}

// ---- month cards ----

void b_yuekaPanle::initWnd() {
    g_SetBtnOne(rootLayout, "closeBtn", Value(), bound([this] { close(); }));
    g_SetBtnOne(rootLayout, "btnget", Value(), bound([] { sendCode(209); }));
    g_SetBtnOne(rootLayout, "btnget68", Value(), bound([] { sendCode(212); }));
    g_SetBtnOne(rootLayout, "checkBtn", Value(), bound([this] { touchCheckBtn(); }));
    g_SetBtnOne(rootLayout, "btnFenjie", Value(), bound([this] { page("c2", 1); }));
    if (auto panel = childCom("fenjiePanle")) {
        // Item 0 is the toggle for all and items 1 to 6 are the single ones; each button hands its
        // own number to touchFenjie.
        for (int k = 0; k <= kFenjieItems; ++k)
            g_SetBtnOne(panel, "item" + std::to_string(k), Value(k),
                        bound([this](const Value& v) { touchFenjie(static_cast<int>(num(v))); }));
        g_SetBtnOne(panel, "btnQD", Value(), bound([this] { sendFenjie(); }));
    }
    on(ports::b_yuekaPanle.setBtn, [this] { setBtn(); });
    on(ports::b_yuekaPanle.setBtn68, [this] { setBtn68(); });
}

void b_yuekaPanle::openWnd(const std::vector<Value>&) {
    // The toggle panel belongs to page 1 of c2, so each open starts with it closed.
    page("c2", 0);
    setBtn();
    sertYuekaPanle68();
    setDropList();
    setText(rootLayout, "checkBtn", std::to_string(static_cast<int64_t>(other(otherDBMsgID.yuekaFinishBat))));
    setFenjiePanle();
    // One of the three conditions is enough for page 1. The limits themselves do not count: 60
    // points, no second card and role level 30 still give page 0.
    const bool wide = (g_baseMsg ? g_baseMsg->getResOfVipJifen() : 0) > 60 || secondCardDays() > 0 || roleLev() > 30;
    page("c3", wide ? 1 : 0);
}

// Page 0 of c1 means no days left, 1 a running card whose reward is still open today, 2 one
// already claimed today. The day text is written only for a running card, since page 0 follows
// when the count is 0 or less.
void b_yuekaPanle::setBtn() {
    const double days = other(otherDBMsgID.yuekaNum);
    if (days > 0) {
        setText(rootLayout, "textDayNums", "还剩" + Value(days).toString() + "天");
        page("c1", isToday(other(otherDBMsgID.yuekaGetTimes)) ? 2 : 1);
    } else {
        page("c1", 0);
    }
}

// Works like setBtn, but the days come from the purchase time instead of a stored day count, and
// the state goes to c4.
void b_yuekaPanle::setBtn68() {
    const int64_t days = secondCardDays();
    if (days > 0) {
        setText(rootLayout, "textDayNums68", "还剩" + std::to_string(days) + "天");
        page("c4", isToday(other(otherDBMsgID.yuekaGetTimes68)) ? 2 : 1);
    } else {
        page("c4", 0);
    }
}

void b_yuekaPanle::sertYuekaPanle68() {
    if (g_gNodeConTrol) g_gNodeConTrol->setDropIDList(Value(kSecondCardDrop), list(rootLayout, "listView68"));
    setBtn68();
}

void b_yuekaPanle::setDropList() {
    if (g_gNodeConTrol) g_gNodeConTrol->setDropIDList(Value(kMonthCardDrop), list(rootLayout, "listView"));
}

void b_yuekaPanle::touchCheckBtn() {
    // The switch needs an active month card; without one, neither the text nor the stored value
    // changes.
    if (!g_baseConTrol || g_baseConTrol->getYuekaStatu().second <= 0) {
        uiTip("需要开启月卡");
        return;
    }
    // Flips the stored value, not the button's text: 0 gives 1, and 1 gives (1 + 1) % 2 = 0. The
    // button shows the new value at once, ahead of any answer to the message.
    const int64_t next = (static_cast<int64_t>(other(otherDBMsgID.yuekaFinishBat)) + 1) % 2;
    setText(rootLayout, "checkBtn", std::to_string(next));
    sendCode(13, Value(next));
    uiTip(next == 1 ? "开启快速结算" : "关闭快速结算");
}

// Loads the toggles from the stored value and drops local edits that were not sent. equFj gets its
// full size of zeros first, so the indexing here and in the other toggle methods stays in range
// even when nothing is stored.
void b_yuekaPanle::setFenjiePanle() {
    equFj.assign(kFenjieSize, 0);
    const Value stored = g_baseMsg ? g_baseMsg->getTbInteger(Value(tbIntegerKEy.equFj)) : Value();
    // The stored table may hold the numbers itself or wrap them in a value field; both forms are
    // accepted.
    const Value values = stored.isTable() && stored.get("value").isTable() ? stored.get("value") : stored;
    if (values.isTable())
        for (int i = 1; i <= kFenjieSize; ++i) equFj[static_cast<size_t>(i - 1)] = num(values.get(Value(i)));
    isChange = false;
    showFenjie();
    bool all = true;
    // Item 0 is on only if all six visible toggles are 1; the seventh value does not count.
    for (int k = 1; k <= kFenjieItems; ++k) all = all && equFj[static_cast<size_t>(k - 1)] == 1;
    setText(rootLayout, "fenjiePanle/item0", all ? "1" : "0");
}

void b_yuekaPanle::showFenjie() {
    for (int k = 1; k <= kFenjieItems; ++k)
        setText(rootLayout, "fenjiePanle/item" + std::to_string(k) + "",
                std::to_string(equFj[static_cast<size_t>(k - 1)]));
}

// Changes equFj and the widgets together but sends nothing; sendFenjie does that later. The guard
// on k keeps the index k - 1 within the six visible values.
void b_yuekaPanle::touchFenjie(int k) {
    auto panel = childCom("fenjiePanle");
    if (!panel || k < 0 || k > kFenjieItems) return;
    // The widget's text is the state a touch starts from: "1" is on, and anything else, or a
    // missing widget, is off.
    auto shows = [&](int i) {
        auto w = panel->getChildByPath("item" + std::to_string(i) + "");
        return w && w->text() == "1";
    };
    if (k == 0) {
        // Item 0 turns to its opposite and takes all six toggles with it; equFj[6] is left alone.
        const int64_t v = shows(0) ? 0 : 1;
        for (int i = 1; i <= kFenjieItems; ++i) equFj[static_cast<size_t>(i - 1)] = v;
        showFenjie();
        setText(panel, "item0", std::to_string(v));
    } else if (shows(k)) {
        equFj[static_cast<size_t>(k - 1)] = 0;
        setText(panel, "item" + std::to_string(k) + "", "0");
        // With one toggle off, "all" no longer holds, so item 0 goes off as well.
        setText(panel, "item0", "0");
    } else {
        equFj[static_cast<size_t>(k - 1)] = 1;
        setText(panel, "item" + std::to_string(k) + "", "1");
    }
    isChange = true;
}

void b_yuekaPanle::sendFenjie() {
    // The panel closes first, whatever the outcome: also without a card and also when there is
    // nothing to send.
    page("c2", 0);
    if (other(otherDBMsgID.yuekaNum) <= 0) {
        uiTip("需要开启月卡");
        return;
    }
    // An untouched panel sends no message. The flag is cleared only after a send, so without the
    // message control the edits stay marked as unsent.
    if (!isChange || !g_svSendMsgControl) return;
    Value list = Value::table();
    // Sends all seven values under keys 1 to 7, the numbering that setFenjiePanle reads.
    for (size_t i = 0; i < equFj.size(); ++i) list.set(Value(static_cast<int64_t>(i + 1)), Value(equFj[i]));
    g_svSendMsgControl->request_msgString(Value(206), Value(), Value(), Value(), Value(), {}, Value(), list);
    isChange = false;
}

// ---- lifetime cards ----

void b_zskPanle::initWnd() {
    g_SetBtnOne(rootLayout, "closeBtn", Value(), bound([this] { close(); }));
    // Card i claims its daily reward with key 400 + i, the same number as its row in chongzhi_D,
    // while the purchase button sends plain 1 or 2.
    for (int64_t i = 1; i <= 2; ++i) {
        if (auto panel = childCom("panle" + std::to_string(i)))
            g_SetBtnOne(panel, "btnGet", Value(400 + i), bound([](const Value& key) { sendCode(211, key); }));
        if (auto item = childCom("item" + std::to_string(i)))
            g_SetBtnOne(item, "vipCZBtn", Value(i), bound([](const Value& n) { sendCode(1002, n); }));
    }
    on(ports::b_zskPanle.setItemOne, [this](const Value& i) { setItemOne(num(i)); });
    on(ports::b_zskPanle.setZskPanle, [this] { setZskPanle(); });
}

void b_zskPanle::openWnd(const std::vector<Value>&) {
    setItemOne(1);
    setItemOne(2);
    setZskPanle();
}

// Fills the claim panel of card 1 or 2; other numbers coming through the port are ignored. Page 1
// of c3 marks an opened card, and c2 then tells whether today's reward is open (0) or taken (1).
// For an unopened card c2 is left as it is.
void b_zskPanle::setItemOne(int64_t i) {
    auto panel = childCom("panle" + std::to_string(i));
    if (!panel || i < 1 || i > 2) return;
    const Value row = getCfgMsg("chongzhi_D", 400 + i);
    setPage(panel, "c1", static_cast<int>(i - 1));
    setText(panel, "title", str(row.get("name")));
    if (g_gNodeConTrol) g_gNodeConTrol->setDropIDList(row.get("dropID"), list(panel, "listView"));
    if (achievement(g_TaskStatisticsType.Achivement_zskOpen, i) > 0) {
        setPage(panel, "c3", 1);
        setPage(panel, "c2", daily(g_TaskStatisticsType.Daily_zskGetTime, i) == 0 ? 0 : 1);
    } else {
        setPage(panel, "c3", 0);
    }
}

void b_zskPanle::setZskPanle() {
    setZskPanleOne(1);
    setZskPanleOne(2);
}

void b_zskPanle::setZskPanleOne(int64_t i) {
    auto item = childCom("item" + std::to_string(i));
    // The range check protects the two text arrays, which are indexed with i - 1.
    if (!item || i < 1 || i > 2) return;
    setText(item, "vipCZTitle", kOpenTitles[i - 1]);
    setText(item, "vipCZDec", kOpenRewards[i - 1]);
    // Page 0 is a card not yet opened, 1 an opened card whose opening reward is not counted yet, 2
    // one whose reward is counted.
    if (achievement(g_TaskStatisticsType.Achivement_zskOpen, i) > 0)
        setPage(item, "c1", achievement(g_TaskStatisticsType.Achivement_zskOpenReward, i) <= 0 ? 1 : 2);
    else
        setPage(item, "c1", 0);
}

void registerCardScreens() {
    registerFeature("cardScreens")
        .screen<b_yuekaPanle>("app.views.b_yuekaPanle")
        .screen<b_zskPanle>("app.views.b_zskPanle");
}

// Either module name leads to the same function, which registers both windows under one feature.
PF_REGISTER_MODULE("app.views.b_yuekaPanle", [] { registerCardScreens(); });
PF_REGISTER_MODULE("app.views.b_zskPanle", [] { registerCardScreens(); });
