/*
 * Draws four video slots with the watches left today, a bonus line and one countdown shared by the
 * slots. Counts and last-watch times come from the daily statistics, while a flag per slot in the
 * local settings marks its card as cooling and blocks its button. openWnd draws the slots, the
 * bonus line and then the countdown; the reward callback sets the flag and redraws the same three
 * parts. When the countdown runs out, markAllFree clears the four flags together.
 */
#include "app/views/b_adsPanle.h"

#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/g_scheduleTime.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/control/uiLink.h"
#include "app/init/Feature.h"
#include "app/views/shopViewParts.h"
#include "config/Config.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "public/define/define.h"

using namespace shopView;

namespace {

std::string slotKey(int slot) { return "adsZsNum" + std::to_string(slot); }

// The slot must be 1 to 4, because slot - 1 indexes the array unchecked.
int64_t slotCount(int slot) {
    const int64_t ids[] = {g_TaskStatisticsType.Daily_adsZsNum1, g_TaskStatisticsType.Daily_adsZsNum2,
                           g_TaskStatisticsType.Daily_adsZsNum3, g_TaskStatisticsType.Daily_adsZsNum4};
    return daily(ids[slot - 1], 0);
}

}  // namespace

// Five watches leave remainder 1, so 3 more are needed; four give the ready text. Zero also has
// remainder 0, and the t > 0 test sends it to the second text with 4 to go.
std::string adsBonusText(int64_t t) {
    const int64_t r = t % 4;
    if (t > 0 && r == 0) return "（本次可得）";
    return "（还有" + std::to_string(4 - r) + "次后可得）";
}

int64_t adsLeft(int slot) {
    const int64_t limit = g_defineId("tbGameConst", "adsMax" + std::to_string(slot)).value_or(0);
    return limit - slotCount(slot);
}

int adsCoolingSlot(double* elapsed) {
    int chosen = 0;
    double best = -1;
    const double now = g_getCursvTime();
    for (int s = 1; s <= 4; ++s) {
        const double at = static_cast<double>(daily(g_TaskStatisticsType.Daily_adsZsTime, s));
        if (at <= 0) continue;
        const double e = now - at;
        if (e >= b_adsPanle::kCoolTime) continue;
        // Keeps the longest elapsed time: with watches 40 and 120 seconds ago the second wins,
        // leaving 180 to count down. Starting best at -1 lets a watch of this very second, 0
        // elapsed, qualify.
        if (e >= best) best = e, chosen = s;
    }
    if (elapsed) *elapsed = chosen ? best : 0;
    return chosen;
}

void b_adsPanle::initWnd() { g_SetBtnOne(rootLayout, "closeBtn", Value(), bound([this] { close(); })); }

void b_adsPanle::openWnd(const std::vector<Value>&) {
    for (int s = 1; s <= 4; ++s) setPanleOne(s);
    setDecPanle();
    setPanleTime();
}

void b_adsPanle::setPanleOne(int slot) {
    auto item = com(rootLayout, "item" + std::to_string(slot));
    if (!item) return;
    const int64_t left = adsLeft(slot);
    setText(item, "textNums", "今日还剩（" + std::to_string(left) + "）次");
    const bool cooling = pf::settings().getInt(slotKey(slot), 0) >= 1;
    setPage(item, "c1", cooling ? 1 : 0);
    // The handler works with left and cooling as they were when the card was drawn, so setPanleOne
    // has to run again after a change.
    g_SetBtnOne(item, "btn", Value(slot), bound([this, slot, left, cooling] {
                    if (left <= 0) return uiTip("今日次数已用完");
                    if (cooling) return uiTip("冷却中");
                    if (!g_Cfg.isAndroid())
                        setADSFunc(Value(g_tbAdsReward.zsAds), whileAlive([this, slot] {
                                       pf::settings().setInt(slotKey(slot), 1);
                                       setPanleOne(slot);
                                       setDecPanle();
                                       setPanleTime();
                                   }));
                    g_API_playAds(Value(g_tbAdsReward.zsAds), Value(slot));
                }));
}

void b_adsPanle::setDecPanle() {
    setText(rootLayout, "textRYNums", adsBonusText(daily(g_TaskStatisticsType.Daily_adsZsNum0, 0)));
}

void b_adsPanle::markAllFree() {
    for (int s = 1; s <= 4; ++s) {
        pf::settings().setInt(slotKey(s), 0);
        setPage(com(rootLayout, "item" + std::to_string(s)), "c1", 0);
    }
}

// A given elapsed time replaces only the measured time, not the choice of slot; anything from 300
// up takes the finished branch.
void b_adsPanle::setPanleTime(std::optional<double> elapsed) {
    double own = 0;
    const int slot = adsCoolingSlot(&own);
    auto timeText = child("textTime");
    if (!slot) {
        page("c1", 0);
        markAllFree();
        return;
    }
    nTime1 = kCoolTime - elapsed.value_or(own);
    if (nTime1 <= 0) {
        if (timeText) timeText->setText("");
        markAllFree();
        return;
    }
    page("c1", 1);
    if (!timeText || !g_scheduleTime) return;
    // The old timer is stopped before a new one starts, so repeated calls don't count down twice
    // as fast.
    g_scheduleTime->stopScheduleForever(timeText->node());
    // Draws the first text at once instead of a second later, and already takes one second off.
    tick();
    if (nTime1 > 0) g_scheduleTime->scheduleForever(timeText->node(), 1.0, whileAlive([this](const pf::NodePtr&) { tick(); }));
}

void b_adsPanle::tick() {
    auto timeText = child("textTime");
    nTime1 -= 1;
    if (timeText) timeText->setText("冷却时间：" + getStrTimeByS(nTime1 < 0 ? 0 : nTime1));
    if (nTime1 > 0) return;
    if (timeText && g_scheduleTime) g_scheduleTime->stopScheduleForever(timeText->node());
    // 500 exceeds the 300-second cooldown, so this call ends the countdown even if the clock still
    // finds a slot cooling.
    setPanleTime(500);
    markAllFree();
}

void registerAdsPanel() { registerFeature("adsPanel").screen<b_adsPanle>("app.views.b_adsPanle"); }

PF_REGISTER_MODULE("app.views.b_adsPanle", [] { registerAdsPanel(); });
