/*
 * Applies the battle's share of a dungeon answer. The dungeon record is merged into g_fubenMsg
 * first, then the operation in nType picks what else is updated, and the geFubenMsg response tag
 * is opened last, after the stores have changed.
 */
#include "app/control/bat/fubenResponse.h"

#include "app/control/bat/batTbMsg.h"
#include "app/control/bat/batWndContorl.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/serverContorl/responseTag.h"
#include "app/serverContorl/svSendMsgControl.h"

void response_geFubenMsg(const Value& r) {
    const int64_t nType = r.get(Value("nType")).asInt(0);
    // A missing nType reads as 0, so such an answer merges nothing and falls to the default case.
    if (nType != 0 && nType != 1 && g_fubenMsg) g_fubenMsg->mergefubenTbMsg(r.get(Value("tbfubenInfo")));
    switch (nType) {
        case 7:
            if (g_batTbMsg) g_batTbMsg->mathRoleAttInfo(r.get(Value("RoleAttInfo")));
            break;
        case 3001:
            if (g_fubenMsg) g_fubenMsg->setfubenDropTbMsg(r.get(Value("dropItem")));
            batWnd().setEndWnd(1);
            break;
        case 12:
            ports::B_mapFuben.reloadBatHeroPanle();
            break;
        case 2002: {
            const int64_t value = r.get(Value("value")).asInt(0);
            // An absent value reads as 0 and leaves the hero's health message alone.
            if (r.get(Value("status")).asInt(0) == 4 && value > 0 && g_batTbMsg)
                g_batTbMsg->setHeroHpMsg(value, 0, 0.7);
            break;
        }
        default:
            break;
    }
    openResponseTagFunc(svTag::geFubenMsg);
}
