// response_getTianfuMsg keeps the talent and lotus records, drops every hero's attributes when
// points change and redraws the lotus screen while it is open; response_shenqiInfo keeps the
// artifact records. Neither runs a response tag.
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/shenqiMsg.h"
#include "app/gData/tbMsg/tianfuMsg.h"
#include "app/serverContorl/svResponseTalent.h"

namespace {
// Called for the types that spend or reset points; without a hero store there is nothing to drop.
void dropAttributes() {
    if (g_heroMsg) g_heroMsg->reloadRoleAll();
}
}  // namespace

void response_getTianfuMsg(const Value& r) {
    const Value nType = r.get("nType");
    const Value talents = r.get("tianfuInfo");
    if (g_tianfuMsg) {
        // Type 0 replaces the whole set, so a reply without a talent table empties it. The other
        // types merge the records they carry and leave the rest as they were.
        if (nType.isNumber() && nType.asNumber() == 0) {
            g_tianfuMsg->setTianfuTbMsgAll(talents.isTable() ? talents : Value::table());
        } else if (talents.isTable()) {
            for (const auto& [key, rec] : talents.tbl()->entries()) g_tianfuMsg->setTianfuTbMsg(rec);
        }
        if (r.get("qinglianInfo").isTable()) g_tianfuMsg->setQinglianTbMsg(r.get("qinglianInfo"));
    }
    // The records above are kept even when the type is missing; only the screen, the tips and the
    // sounds depend on it.
    if (!nType.isNumber()) return;
    auto& wnd = ports::b_qinglianScene;
    switch (nType.asInt()) {
        case 0:
            wnd.reloadWndTf();
            break;
        case 1: {
            uiTip("加点完成");
            wnd.showTfAnima();
            wnd.showTfDecPanle();
            wnd.setTfFreeNumber();
            // The touched place divided by ten picks the list to redraw: place 23 gives 2. With no
            // place touched, the list stays as it is.
            if (const auto place = wnd.touchID()) wnd.setTfListPanle(static_cast<int>(*place / 10));
            dropAttributes();
            uiPlayEffect(58);
            break;
        }
        // Both types rebuild the whole talent window, since more than one place may have changed;
        // they differ only in the tip.
        case 2:
        case 6:
            uiTip(nType.asInt() == 2 ? "天赋重置" : "逆天改命");
            wnd.reloadWndTf();
            dropAttributes();
            uiPlayEffect(47);
            break;
        case 3:
            uiTip("青莲升级");
            wnd.setTitlePanle();
            wnd.setAttAddFreeNum();
            wnd.setAttBarPanle();
            wnd.setTfFreeNumber();
            uiPlayEffect(45);
            break;
        case 4:
        case 5:
            // Spending and resetting attribute points redraw the same panel, so only the tip and
            // the sound are chosen by type.
            uiTip(nType.asInt() == 4 ? "加点完成" : "属性重置");
            wnd.setAttAddPanle();
            dropAttributes();
            uiPlayEffect(nType.asInt() == 4 ? 58 : 47);
            break;
        case 7:
            wnd.setAttBarPanle();
            break;
        default:
            break;
    }
}

void response_shenqiInfo(const Value& r) {
    if (!g_shenqiMsg) return;
    const Value nType = r.get("nType");
    const Value records = r.get("shenqiInfo");
    // As with the talents, type 0 replaces everything and may leave the store empty. Type 1 merges
    // single records, and other types change nothing.
    if (nType.isNumber() && nType.asNumber() == 0) {
        g_shenqiMsg->setAllshenqi(records.isTable() ? records : Value::table());
    } else if (nType.isNumber() && nType.asNumber() == 1 && records.isTable()) {
        for (const auto& [key, rec] : records.tbl()->entries()) g_shenqiMsg->setshenqi(rec);
    }
}
