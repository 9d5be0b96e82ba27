/*
 * Stores the trial record, then redraws the lobby by nType; a reply without a record table leaves
 * the store alone but still redraws.
 */
#include "app/serverContorl/svResponseTrial.h"

#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/shilianMsg.h"

void response_shilianInfo(const Value& r) {
    const Value info = r.get("shilianInfo");
    if (g_shilianMsg && info.isTable()) g_shilianMsg->setshilianTbMsg(info);
    // A missing type becomes -1, because 0 would rebuild the window.
    switch (r.get("nType").asInt(-1)) {
        case 0:
        case 1:
            ports::b_wjztSence.reloadWnd();
            break;
        case 2:
        case 3:
            ports::b_wjztSence.setHeroItem();
            break;
        default:
            break;
    }
}
