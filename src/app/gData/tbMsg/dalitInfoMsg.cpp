/*
 * Keeps two server tables and computes the trial level by walking the lilianLev_D rows from 1
 * until one is missing or its total is not reached.
 */
#include "app/gData/tbMsg/dalitInfoMsg.h"

#include "app/common/cfgMsg.h"
#include "app/control/roleRebirth.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/tianfuMsg.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

std::unique_ptr<dalitInfoMsg> g_dalitInfoMsg;

dalitInfoMsg::DalitLev dalitInfoMsg::mathDalitLev(std::optional<double> exp) const {
    const double e = exp ? *exp : (g_baseMsg ? g_baseMsg->getOther(Value(otherDBMsgID.daliyExp)).toNumber().value_or(0) : 0);
    DalitLev out;
    double reached = 0;
    for (int64_t v = 1;; ++v) {
        const Value row = getCfgMsg("lilianLev_D", Value(v));
        if (!row.isTable()) break;
        const double sum = row.get("getSumExp").toNumber().value_or(0);
        // With totals of 100 and 250, an experience of 180 gives level 1, a span of 150 and 80
        // already into it. When every row is reached the span stays 0, so check it before
        // dividing.
        if (e < sum) {
            out.span = sum - reached;
            break;
        }
        reached = sum;
        out.level = v;
        const int64_t att = static_cast<int64_t>(row.get("attID").toNumber().value_or(0));
        out.att[att] += row.get("value").toNumber().value_or(0);
    }
    out.into = e - reached;
    const double factor = 1 + (g_tianfuMsg ? g_tianfuMsg->getTianfuOpenValue(29).first : 0);
    // The walk stops at the first gap: with sums for 1, 2 and 4, attribute 4 is not raised.
    for (int64_t a = 1; out.att.count(a) != 0; ++a) out.att[a] *= factor;
    return out;
}

int64_t dalitInfoMsg::mathDalitMaxLev() const {
    return 50 + tbGameConst.dalitMaxLev * static_cast<int64_t>(roleRebirthLevel());
}

PF_REGISTER_MODULE("app.gData.tbMsg.dalitInfoMsg",
                   [] { g_dalitInfoMsg = std::make_unique<dalitInfoMsg>(); });
