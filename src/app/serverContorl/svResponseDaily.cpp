/*
 * Stores the answers of five daily features and refreshes their panels, which are looked up by
 * name and may be absent. A missing panel never blocks the store write, so a panel opened later
 * can draw from current data. Where a handler both stores and refreshes, the store comes first.
 * Only the shop handler ends in a response tag.
 */
#include "app/serverContorl/svResponseDaily.h"

#include <functional>

#include "app/common/panleMgr.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baozangInfoMsg.h"
#include "app/gData/tbMsg/congzhuInfoMsg.h"
#include "app/gData/tbMsg/dalitInfoMsg.h"
#include "app/gData/tbMsg/qianDaoInfoMsg.h"
#include "app/gData/tbMsg/shopMsg.h"
#include "app/serverContorl/responseTag.h"

namespace {

constexpr int kShopTag = 1001;
constexpr int kBoughtSound = 32;

// The answer's operation code; -1 when absent (matches no code).
int64_t code(const Value& r) {
    const Value n = r.get("nType");
    return n.isNumber() ? n.asInt() : -1;
}

// Hands on the values without their keys and treats a list that is not a table as empty.
void eachRecord(const Value& list, const std::function<void(const Value&)>& fn) {
    if (!list.isTable()) return;
    for (const auto& entry : list.tbl()->entries()) fn(entry.second);
}

}  // namespace

void response_geDaliyMsg(const Value& r) {
    if (!g_dalitInfoMsg) return;
    const Value list = r.get("daliyInfo");
    const int64_t n = code(r);
    // Null when there is no panel manager or the manager has no such panel; the store is still
    // updated in that case.
    auto panel = g_panleMgr ? g_panleMgr->getPannelwd("ComponentLilian") : nullptr;
    if (n == 0) {
        g_dalitInfoMsg->setdalitInfoTbMsgAll(list);
        if (panel) panel->refresh(0, Value());
        return;
    }
    // Other codes stop before the records are read, so they leave the store as it is.
    if (n != 1 && n != 2 && n != 10) return;
    // Set when at least one record has reached its limit: a count of 3 with a maxCount of 3 sets
    // it, 2 of 3 does not. Records lacking either number are passed over.
    bool reached = false;
    eachRecord(list, [&](const Value& rec) {
        g_dalitInfoMsg->setdalitInfoTbMsg(rec);
        // Comes after the store write, as the panel is given only the code and the id and not the
        // record.
        if (panel) panel->refresh(n, rec.get("id"));
        const Value count = rec.get("count"), max = rec.get("maxCount");
        if (count.isNumber() && max.isNumber() && count.asNumber() >= max.asNumber())
            reached = true;
    });
    // Raised once per answer however many records are full, and only for code 2.
    if (n == 2 && reached) ports::g_gNodeConTrol.setMaoPaoMsg("Daliy", 1);
    if (n == 10) uiTip("任务更换完成");
}

void response_getChengjiuMsg(const Value& r) {
    const int64_t n = code(r);
    // Tested before the achievement store, because this code belongs to the player store and must
    // work without the other one. It takes the whole answer.
    if (n == 1000) {
        ports::g_playerMsg.saveGetUserIDMsg6(r);
        return;
    }
    if (!g_dalitInfoMsg) return;
    const Value list = r.get("chengjiuInfo");
    if (n == 0)
        g_dalitInfoMsg->setchengjiuTbMsgAll(list);
    else if (n == 2)
        eachRecord(list, [](const Value& rec) { g_dalitInfoMsg->setchengjiuTbMsg(rec); });
    // A claimed reward writes nothing to the achievement store here; it only refreshes the panel
    // and shows the tip.
    if (n == 1) {
        if (auto panel = g_panleMgr ? g_panleMgr->getPannelwd("ComponentCJpanle") : nullptr)
            panel->refresh(1, Value());
        uiTip("领取奖励");
    }
}

void response_getShopMsg(const Value& r) {
    const Value list = r.get("shopInfo");
    switch (code(r)) {
        case 0:
            if (g_ShopMsg) g_ShopMsg->setShopTbMsgAll(list);
            ports::b_shop.setShopList();
            break;
        case 1:
            // If the shop store is missing, only the write is skipped; the redraws and the sound
            // below still run.
            if (g_ShopMsg) eachRecord(list, [](const Value& rec) { g_ShopMsg->setShopTbMsg(rec); });
            // The shop redraws and animates the row it remembers as bought.
            ports::b_shop.setListItem();
            ports::b_shop.showAnima();
            // A purchase also changes what the bag and the settings screen display, so both are
            // redrawn with the shop.
            ports::b_bagSence.setTextBagNum();
            ports::b_setSence.setGoodsItem();
            uiPlayEffect(kBoughtSound);
            break;
        case 2:
            // Replaces the stock like code 0 but leaves the shop window undrawn.
            if (g_ShopMsg) g_ShopMsg->setShopTbMsgAll(list);
            break;
        default:
            break;
    }
    // Stands after the switch so that it runs for unknown codes too, and so that the callback sees
    // the new stock.
    openResponseTagFunc(kShopTag);
}

void response_getqianDaoMsg(const Value& r) {
    if (!g_qianDaoInfoMsg) return;
    const Value list = r.get("qdaoInfo");
    const int64_t n = code(r);
    if (n == 0) {
        g_qianDaoInfoMsg->setqianDaoInfoTbMsgAll(list);
        // Called once the list is loaded, so that it works on the new sign-in records; code 1 does
        // not call it.
        g_qianDaoInfoMsg->isMaopao();
    } else if (n == 1) {
        eachRecord(list, [](const Value& rec) { g_qianDaoInfoMsg->setqianDaoInfoTbMsg(rec); });
    }
    auto panel = g_panleMgr ? g_panleMgr->getPannelwd("Component7Day") : nullptr;
    if (n == 0 && panel) panel->refresh(0, Value());
    // The panel is refreshed by table key, not by the record's id. The tip below appears with or
    // without a panel.
    if (n == 1) {
        if (panel && list.isTable())
            for (const auto& entry : list.tbl()->entries()) panel->refresh(1, entry.first);
        uiTip("签到成功");
    }
}

// Serves two stores with one handler: codes below 100 use baozInfo, and codes 100 and 102 use
// congzhuInfo and replace that store whole.
void response_getBaozangMsg(const Value& r) {
    const Value treasures = r.get("baozInfo");
    const Value recasts = r.get("congzhuInfo");
    switch (code(r)) {
        case 0:
            if (g_baozangInfoMsg) g_baozangInfoMsg->setBzInfoTbMsgAll(treasures);
            break;
        case 1:
        case 2:
            if (g_baozangInfoMsg)
                eachRecord(treasures,
                           [](const Value& rec) { g_baozangInfoMsg->setBzInfoTbMsg(rec); });
            // Codes 1 and 2 differ only in this text and in the code passed to the panel.
            uiTip(code(r) == 1 ? "双倍宝藏" : "探索完毕");
            if (auto panel = g_panleMgr ? g_panleMgr->getPannelwd("ComponentBaozang") : nullptr)
                panel->refresh(code(r), Value());
            break;
        case 100:
            if (g_congzhuInfoMsg) g_congzhuInfoMsg->setBzInfoTbMsgAll(recasts);
            break;
        case 102:
            if (g_congzhuInfoMsg) g_congzhuInfoMsg->setBzInfoTbMsgAll(recasts);
            uiTip("刷新完毕");
            break;
        default:
            break;
    }
    // The recast panel, when it is shown, draws what the answer brought.
    if (code(r) >= 100 && code(r) <= 102 && g_panleMgr)
        if (auto panel = g_panleMgr->getPannelwd("Componentchongzhu")) panel->refresh(code(r), r.get("value"));
}
