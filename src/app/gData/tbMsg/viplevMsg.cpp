/*
 * Turns VIP points into a level by walking VIPLev_D upwards, and sums the privileges of the levels
 * reached. vipLevelOf applies no cap; mathRoleVIPlev limits its result to maxVip, and getVipValue
 * uses that limited level both as the end of its sum and to tell when its kept sums are out of
 * date.
 */
#include "app/gData/tbMsg/viplevMsg.h"

#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/init/Feature.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

std::unique_ptr<viplevMsg> g_viplevMsg;

VipLevel vipLevelOf(double points) {
    VipLevel out;
    out.points = points;
    for (int64_t row = 1;; ++row) {
        const Value r = getCfgMsg("VIPLev_D", row);
        if (!r.isTable()) break;
        const double need = r.get("getMathExp").toNumber().value_or(0);
        // Stored before the test so that it holds the row that stops the walk: with rows at 0, 100
        // and 300, 150 points give level 2 and threshold 300.
        out.threshold = need;
        if (points < need) break;
        out.level = row;
    }
    return out;
}

int64_t viplevMsg::mathRoleVIPlev(std::optional<double> points) const {
    const double p = points.value_or(g_baseMsg ? g_baseMsg->getResOfVipJifen() : 0);
    return std::min<int64_t>(vipLevelOf(p).level, static_cast<int64_t>(tbGameConst.maxVip));
}

double viplevMsg::getVipValue(int64_t type) {
    const int64_t level = mathRoleVIPlev();
    if (level != cachedLevel_) {
        values_.clear();
        cachedLevel_ = level;
    }
    if (auto it = values_.find(type); it != values_.end()) return it->second;
    double sum = 0;
    for (int64_t row = 1; row <= level; ++row) {
        const Value r = getCfgMsg("VIPLev_D", row);
        if (r.get("nTypeID").toNumber().value_or(0) == static_cast<double>(type))
            sum += r.get("value1").toNumber().value_or(0);
    }
    values_[type] = sum;
    return sum;
}

PF_REGISTER_MODULE("app.gData.tbMsg.viplevMsg", [] {
    registerFeature("viplevMsg").store(g_viplevMsg);
});
