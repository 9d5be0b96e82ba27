// The herb farm store.
#include "app/gData/tbMsg/farmMsg.h"

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "public/define/define.h"

std::unique_ptr<farmMsg> g_farmMsg;

namespace {
constexpr int64_t kFreePlots = 5;
constexpr int kWednesday = 3;
}  // namespace

int64_t farmPlotCount() { return static_cast<int64_t>(tbGameConst.maxFarmNum); }

int64_t farmMsg::getfarmNumsMsg() const {
    // Bought plots come from g_baseMsg; with no store, or no such value, the count is 0 and the
    // farm has its 5 free plots.
    const Value bought = g_baseMsg ? g_baseMsg->getOther(Value(otherDBMsgID.farmNums)) : Value();
    return kFreePlots + bought.asInt(0);
}

std::optional<int64_t> farmMsg::getFreeIndex() const {
    const int64_t open = getfarmNumsMsg();
    // Both limits hold: with 7 plots open and maxFarmNum at 6, plots 1 to 6 are tried.
    for (int64_t plot = 1; plot <= farmPlotCount() && plot <= open; ++plot)
        if (getfarmMsg(Value(plot)).get("cfgID").isNil()) return plot;
    return std::nullopt;
}

double farmGrowTime(const Value& herbId, std::optional<double> now) {
    const double t = getCfgMsg("caoliao_D", herbId).get("ymTime").asNumber(0);
    const double moment = now.value_or(g_getCursvTime());
    // A ymTime of 3600 gives 1800 on a Wednesday and 3600 on other days.
    return getWeekNum2(moment) == kWednesday ? t / 2 : t;
}

double farmTimeLeft(const Value& plot, std::optional<double> now) {
    const double moment = now.value_or(g_getCursvTime());
    const Value start = plot.get("starTime");
    const double planted = start.isNumber() ? start.asNumber() : moment;
    // The same moment goes to the weekday test and the elapsed time. Planted 600 s ago with ymTime
    // 3600, 3000 s remain, or 1200 s on a Wednesday.
    return farmGrowTime(plot.get("cfgID"), moment) - (moment - planted);
}
