/*
 * Takes an island answer in two stages: the spots it carries go into g_daoyuMsg first, then a
 * switch on nType runs the step for that code, so the redraws through ports::b_fudiSence find the
 * new data. Some steps also write the fight log kept in the same store, and code 2 hands the whole
 * answer to the fight control. The installer works the other way round, giving g_batContorlPK two
 * readers that ask the island store and screen for values when the fight needs them.
 */
#include "app/serverContorl/svResponseIslands.h"

#include "app/common/svNumber.h"
#include "app/control/batPk/batContorlPK.h"
#include "app/control/batPk/batPkFight.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/daoyuMsg.h"

namespace {

// A list that is absent or not a table counts as empty. fn is a plain function pointer, so the
// lambdas passed in cannot capture and must reach the store through its global.
void eachRecord(const Value& list, void (*fn)(const Value&)) {
    if (!list.isTable()) return;
    list.tbl()->forEach([fn](const Value&, const Value& rec) { fn(rec); });
}

}  // namespace

void response_daoyuMsg(const Value& r) {
    if (!g_daoyuMsg) return;
    // When no code can be read, n is -1: records in daoyuInfo are still patched one by one, and
    // the switch then does nothing.
    const int64_t n = svNumber(r.get("nType"), SvKind::Code, "response_daoyuMsg.nType", -1).value_or(-1);
    if (n == 3 || n == 6)
        g_daoyuMsg->setTbDaoyuMsgAll(r.get("daoyuInfo"));
    else
        eachRecord(r.get("daoyuInfo"), [](const Value& rec) { g_daoyuMsg->setTbDaoyuMsg(rec); });
    auto& wnd = ports::b_fudiSence;
    switch (n) {
        case 2:
            if (!batPkStartIslandFight(r)) uiTip(batPkRefusalText(r));
            break;
        case 3:
            // An answer 3 without an id leaves the stored one in place, and the line drawn by
            // lingyuText comes after this write.
            if (!r.get("lingyuCfgID").isNil()) g_daoyuMsg->setlingyuCfgID(r.get("lingyuCfgID"));
            g_daoyuMsg->sortDuInfo();
            wnd.reloadItemAll();
            wnd.lingyuText();
            break;
        case 4:
            wnd.clearZlTime();
            if (r.get("status").asInt(-1) == 0)
                wnd.showMyOldDecPanle();
            else
                wnd.reloadTouchItem();
            break;
        case 5:
            wnd.reloadItemAll();
            wnd.setShowMyIcon();
            wnd.resItem();
            if (r.get("status").asInt(-1) == 0) uiTip("挑战失败");
            break;
        case 6:
            g_daoyuMsg->sortDuInfo();
            wnd.reloadItemAll();
            wnd.lingyuText();
            break;
        case 7: wnd.resItem(); break;
        case 8:
            g_daoyuMsg->setTbDaoyuBatMsg(r.get("daoyuOldInfo"));
            wnd.initMyBatlist(true);
            break;
        case 10:
            g_daoyuMsg->setTbDaoyuBatMsg(Value());
            wnd.initMyBatlist(false);
            break;
        case 11:
            g_daoyuMsg->sortDuInfo();
            wnd.reloadItemAll();
            wnd.setShowMyIcon();
            wnd.resItem();
            break;
        case 100:
            uiTip(r.get("value").asInt(0) == 1 ? "你被正在玩家挑战" : "你的福地正在被攻击，你把那家伙打跑了");
            eachRecord(r.get("daoyuOldInfo"), [](const Value& rec) { g_daoyuMsg->setTbDaoyuBatMsgOne(rec); });
            break;
        default: break;
    }
}

void installIslandFightLinks() {
    if (!g_batContorlPK) return;
    // Both readers capture nothing and look their source up on each call, so the store may be
    // created or replaced after installation. Without a store the id reads 0; without a kind from
    // the screen the result is nil.
    g_batContorlPK->links.lingyuCfgID = [] { return g_daoyuMsg ? g_daoyuMsg->getlingyuCfgID() : int64_t{0}; };
    g_batContorlPK->links.islandKind = [] { return ports::b_fudiSence.showType().value_or(Value()); };
}
