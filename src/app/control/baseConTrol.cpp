// The base controller and the game clock.
#include "app/control/baseConTrol.h"

#include <cmath>

#include "app/common/WndMgr.h"
#include "app/common/bigInt.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/g_scheduleTime.h"
#include "app/common/vemo_numData.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/serverContorl/svResponseMsgControl.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "platform/module/Module.h"
#include "platform/ui/Widget.h"
#include "public/define/define.h"

std::unique_ptr<baseConTrol> g_baseConTrol;

namespace {
// Must equal the text of window key 0, since setItemCallback files widgets under the key's text.
const std::string kHeadBarKey = "0";

// Turns whole doubles into integers. The limit lies just under 2^53 (about 9.007e15), up to which
// a double holds every integer exactly; larger or fractional values stay real.
Value wholeOrReal(double v) {
    if (std::isfinite(v) && std::fabs(v) < 9.0e15 && v == std::floor(v))
        return Value(static_cast<int64_t>(v));
    return Value(v);
}
}  // namespace

baseConTrol::baseConTrol() = default;

// Coins are shortened with a unit letter when g_numberData exists, and a level of 0 or less shows
// as 1, matching getRoleLev. A value that is no number shows as 0.
std::string baseConTrol::widgetText(int64_t id, const Value& value) {
    const double number = value.toNumber().value_or(0);
    if (id == g_resCfgId.coin)
        return g_numberData ? g_numberData->numberToUnit(wholeOrReal(number)).toString()
                            : wholeOrReal(number).toString();
    if (id == g_resCfgId.vaLev) return wholeOrReal(number <= 0 ? 1 : number).toString();
    return wholeOrReal(number).toString();
}

// Stores first and refreshes afterwards, so callbacks that read the resource see the new value.
// With 500 held, mode -1 and value 120 store 380; any other mode stores the value as given,
// without turning it into a number.
void baseConTrol::setBaseMsg(const Value& idValue, const Value& value, int mode) {
    if (idValue.isNil() || !g_baseMsg) return;
    const int64_t id = idValue.asInt();
    Value next = value;
    if (mode == 1 || mode == -1) {
        const double held = g_baseMsg->getResOfID(id).toNumber().value_or(0);
        const double delta = value.toNumber().value_or(0);
        next = wholeOrReal(mode == 1 ? held + delta : held - delta);
    }
    g_baseMsg->setResOfID(id, next);

    if (id == g_resCfgId.nExp && g_WndMgr) g_WndMgr->showHeadItemExp();
    if (auto cb = callbacks_.find(id); cb != callbacks_.end() && cb->second) {
        // Runs a copy, because the callback may call setBaseCallback for the same resource and so
        // replace the function that is still running.
        auto callback = cb->second;
        callback();
    }
    auto byRes = widgets_.find(id);
    if (byRes == widgets_.end()) return;
    const auto windows = byRes->second;  // a refresh may register widgets again
    for (const auto& [wndKey, byTag] : windows) {
        // Widgets of closed windows are passed over but stay registered. The head bar has no
        // window to test, so it is refreshed regardless.
        if (wndKey != kHeadBarKey && !uiIsWndOpen(wndKey)) continue;
        for (const auto& [tag, weak] : byTag) {
            // The map holds widgets weakly and does not keep them alive; an entry whose widget is
            // gone is skipped.
            auto widget = weak.lock();
            if (!widget) continue;
            if (id == g_resCfgId.vaLev) {
                ports::MainScene.showClockBtnAll(false);
                ports::B_playerSence.setHeroList();
            }
            widget->setText(widgetText(id, next));
        }
    }
}

void baseConTrol::setBaseCallback(const Value& id, std::function<void()> callback) {
    // Registering an empty function switches the callback off, since setBaseMsg tests it before
    // the call.
    if (!id.isNil()) callbacks_[id.asInt()] = std::move(callback);
}

void baseConTrol::setItemCallback(const Value& id, const Value& wndKey, const Value& tag,
                                  const std::shared_ptr<pf::ui::Widget>& widget) {
    if (id.isNil() || !widget) return;
    // Without a window key the widget belongs to the head bar, and without a tag it takes "1". Two
    // widgets of one resource and window therefore need different tags, or the later one replaces
    // the earlier.
    const std::string key = wndKey.isNil() ? kHeadBarKey : wndKey.toString();
    const std::string tagKey = tag.isNil() ? std::string("1") : tag.toString();
    widgets_[id.asInt()][key][tagKey] = widget;
    const Value held = g_baseMsg ? g_baseMsg->getResOfID(id) : Value();
    widget->setText(widgetText(id.asInt(), held));
}

bool baseConTrol::resEnough(const Value& id, const Value& amount, bool quiet) const {
    Value held = g_baseMsg ? g_baseMsg->getResOfID(id) : Value();
    if (held.isNil()) held = Value(0);
    // Compared by MaxBigInt rather than as doubles, so amounts given as long decimal text do not
    // pass through a rounded double here.
    if (MaxBigInt(held, amount)) return true;
    if (!quiet) {
        const Value name = getCfgMsg("goods_D", id).get("name");
        uiTip((name.isNil() ? std::string() : name.toString()) + "不足");
    }
    return false;
}

std::pair<Value, Value> baseConTrol::isOpenVipLev(int64_t n) const {
    // A level that is too low and a row without values both give zeros, so the caller cannot tell
    // the two apart.
    if (!g_baseMsg || g_baseMsg->getResOfVipLev().level < n) return {Value(0), Value(0)};
    const Value row = getCfgMsg("VIPLev_D", n);
    const Value v1 = row.get("value1"), v2 = row.get("value2");
    return {v1.isNil() ? Value(0) : v1, v2.isNil() ? Value(0) : v2};
}

double baseConTrol::getMaxRoleLev() const {
    const Value maxMap = g_baseMsg ? g_baseMsg->getOther(otherDBMsgID.maxMap) : Value();
    const Value cap = getCfgMsg("map_D", maxMap.isNil() ? Value(1) : maxMap).get("rolelevel");
    // Without a map row the shared highest level is the cap.
    return cap.toNumber().value_or(static_cast<double>(tbGameConst.maxRoleLev));
}

// With a cap of 100, a level of 120 gives (100, true) and a level of 100 gives (100, false).
std::pair<double, bool> baseConTrol::getRoleLev() const {
    double level = g_baseMsg ? g_baseMsg->getResOfID(g_resCfgId.vaLev).toNumber().value_or(1) : 1;
    if (level <= 0) level = 1;
    const double cap = getMaxRoleLev();
    if (level > cap) return {cap, true};
    return {level, false};
}

std::pair<int, double> baseConTrol::getYuekaStatu() const {
    const double days =
        g_baseMsg ? g_baseMsg->getOther(otherDBMsgID.yuekaNum).toNumber().value_or(0) : 0;
    if (days <= 0) return {0, 0};
    const double claimed =
        g_baseMsg ? g_baseMsg->getOther(otherDBMsgID.yuekaGetTimes).toNumber().value_or(0) : 0;
    // The stored value is the time of the last claim; g_bTimeDate decides whether that claim
    // counts as today's.
    if (g_bTimeDate(claimed)) return {2, days};
    return {1, days};
}

// The cost is (minutes^a + b) * 2, rounded, then limited by row 31 when that row has a number.
// With a = 1 and b = 5, 600 seconds cost (10 + 5) * 2 = 30, or 25 under a cap of 25.
double baseConTrol::mathNeedZsByTime(double seconds, const Value&) const {
    if (seconds <= 0) return 0;
    const double minutes = seconds / 60;
    const double a = getCfgMsg("zz_game_D", 29).get("value").toNumber().value_or(1);
    const double b = getCfgMsg("zz_game_D", 30).get("value").toNumber().value_or(0);
    double cost = g_roundNumber((std::pow(minutes, a) + b) * 2);
    const auto cap = getCfgMsg("zz_game_D", 31).get("value").toNumber();
    if (cap && cost > *cap) cost = *cap;
    return cost;
}

void baseConTrol::scheduGameTime() {
    const pf::NodePtr node = uiWndRootNode("MainScene");
    if (!node) return;
    // Online time is taken from the stored value again at each start, so seconds counted since
    // that value was stored are dropped.
    onlineTime =
        g_baseMsg ? g_baseMsg->getOther(otherDBMsgID.onlineTime).toNumber().value_or(0) : 0;
    // The static fallback outlives this call, so a clock started without g_scheduleTime still has
    // its scheduler.
    static scheduleTime fallback;
    scheduleTime& scheduler = g_scheduleTime ? *g_scheduleTime : fallback;
    scheduler.scheduleForever(node, 1.0, life_.bind([this](const pf::NodePtr&) { tick(); }));
}

void baseConTrol::scheduGameTimeOne() {
    // Each tick counts as exactly one second; the time that really passed is not measured.
    g_addCursvTime(1);
    onlineTime += 1;
}

void baseConTrol::tick() {
    scheduGameTimeOne();
    // The counter wraps from 29 to 0, so request_time goes out every 30th tick. The pause
    // handler's reset to 0 puts the next request a full 30 ticks away.
    aseTime = (aseTime + 1) % 30;
    if (aseTime == 0 && g_svSendMsgControl) g_svSendMsgControl->request_time({}, -30, curGVersion);
    const double newPlayer = ports::g_taskConTrol
                                 .getAchivementFinishNum(g_TaskStatisticsType.Achivement_newPlayer, 5)
                                 .value_or(0);
    // Tested before aseTimeAll is raised, so it holds on the first tick (value 0), at 30 and then
    // at each multiple of 300. An unknown achievement count reads as 0 and also asks.
    if (newPlayer == 0 && (aseTimeAll == 30 || aseTimeAll % 300 == 0) && g_svSendMsgControl)
        g_svSendMsgControl->request_msgString(2001);
    ++aseTimeAll;
    // Tested after the raise. The first mail request goes out on the second tick if the level is
    // above 2; otherwise it is tried at each multiple of 300 until the level allows it. sendMail
    // then stops the repeats, and nothing in this class clears it.
    if ((aseTimeAll == 2 || (aseTimeAll % 300 == 0 && !sendMail)) && getRoleLev().first > 2 &&
        g_svSendMsgControl) {
        g_svSendMsgControl->request_mail(10);
        sendMail = true;
    }
}

// Loading the module again puts a new controller in place, so callbacks, widget registrations and
// clock counters start empty.
PF_REGISTER_MODULE("app.control.baseConTrol",
                   [] { g_baseConTrol = std::make_unique<baseConTrol>(); });
