#include "app/gData/tbMsg/qianDaoInfoMsg.h"

#include "app/control/uiLink.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

std::unique_ptr<qianDaoInfoMsg> g_qianDaoInfoMsg;

void qianDaoInfoMsg::isMaopao() const {
    const Value day = uiAsk("g_taskConTrol", "getAchivementFinishNum",
                            {Value(g_TaskStatisticsType.Achivement_qiandao), Value(1)});
    const Value record = table_.get(day.toNumber().value_or(0));
    if (!record.isTable() || record.get("status").isNil())
        uiCall("g_gNodeConTrol", "setMaoPaoMsg", {Value("loginReward"), Value(1)});
}

PF_REGISTER_MODULE("app.gData.tbMsg.qianDaoInfoMsg",
                   [] { g_qianDaoInfoMsg = std::make_unique<qianDaoInfoMsg>(); });
