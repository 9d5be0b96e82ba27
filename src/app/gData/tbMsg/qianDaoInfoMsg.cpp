/*
 * Keeps the sign-in records in an id table and raises the login reward badge by comparing them
 * with the achievement counter of sign-in days.
 */
#include "app/gData/tbMsg/qianDaoInfoMsg.h"

#include "app/control/uiPorts.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

std::unique_ptr<qianDaoInfoMsg> g_qianDaoInfoMsg;

void qianDaoInfoMsg::isMaopao() const {
    const double day =
        ports::g_taskConTrol.getAchivementFinishNum(g_TaskStatisticsType.Achivement_qiandao, 1)
            .value_or(0);
    // The counter's value is the record key; the badge is only raised here, never cleared.
    const Value record = table_.get(day);
    if (!record.isTable() || record.get("status").isNil())
        ports::g_gNodeConTrol.setMaoPaoMsg("loginReward", 1);
}

PF_REGISTER_MODULE("app.gData.tbMsg.qianDaoInfoMsg",
                   [] { g_qianDaoInfoMsg = std::make_unique<qianDaoInfoMsg>(); });
