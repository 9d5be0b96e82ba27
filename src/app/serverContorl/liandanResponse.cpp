// response_geLiandanMsg: the recipe records, the furnace's own values on cancel and collect,
// and the equipment a forging changed.
#include <functional>

#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/liandanMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/serverContorl/responseTag.h"
#include "app/serverContorl/svResponseLiandan.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "public/define/define.h"

namespace {

constexpr const char* kFurnaceWnd = "c_liandan";

int64_t code(const Value& r) {
    const Value n = r.get("nType");
    return n.isNumber() ? n.asInt() : -1;
}

void eachEntry(const Value& list, const std::function<void(const Value&, const Value&)>& fn) {
    if (!list.isTable()) return;
    for (const auto& [key, rec] : list.tbl()->entries()) fn(key, rec);
}

void redrawFurnace() {
    if (uiIsWndOpen(kFurnaceWnd)) ports::c_liandan.reloadWnd(Value(), true);
}

void clearOther(int64_t id) {
    if (g_baseMsg) g_baseMsg->setOtherByID(Value(id));
}

// A new piece lies in the bag unless a hero wears it.
void storeForged(const Value& rec) {
    if (!rec.isTable() || !g_zbMsg) return;
    g_zbMsg->setEuqTbMsg(rec);
    if (g_bagMsg && craftNum(rec.get("inRole")) <= 0 && rec.get("id").isNumber())
        g_bagMsg->setBagEuqTbMsg(rec.get("id"));
}

}  // namespace

void response_geLiandanMsg(const Value& r) {
    // A refusal changes nothing: the furnace keeps showing what the server last said. Its
    // tag still runs, so the request's callback is not left for a later answer.
    const Value status = r.get("status");
    if (status.isNumber() && status.asNumber() < 0) {
        const Value err = r.get("szerror");
        if (!err.isNil()) uiTip(err.toString());
        openResponseTagFunc(svTag::geLiandanMsg);
        return;
    }
    if (!g_liandanMsg) return;
    const int64_t n = code(r);
    const Value records = r.get("LiandanInfo");
    if (n == 0) {
        g_liandanMsg->setLianDanMsgAll(records.isTable() ? records : Value::table());
    } else {
        eachEntry(records, [](const Value& key, const Value& rec) {
            const Value id = rec.get("id").isNil() ? key : rec.get("id");
            g_liandanMsg->setLianDanMsg(id, rec);
        });
    }
    switch (n) {
        case 1:
            redrawFurnace();
            uiTip("开始炼丹");
            break;
        case 2:
            redrawFurnace();
            uiTip("炼丹加速完毕");
            break;
        case 3:
            // The furnace's values go only once the server has taken the cancel.
            clearOther(otherDBMsgID.curLiandanCfgID);
            redrawFurnace();
            uiTip("炼丹取消");
            break;
        case 4:
            clearOther(otherDBMsgID.curLiandanStarTime);
            clearOther(otherDBMsgID.curLiandanCfgID);
            uiTip("领取丹药");
            redrawFurnace();
            break;
        case 101: {
            storeForged(r.get("equInfo"));
            storeForged(r.get("equInfo2"));
            eachEntry(r.get("tbEquMsg"), [](const Value&, const Value& id) {
                if (g_zbMsg) g_zbMsg->setEuqTbMsgByID(id);
                if (g_bagMsg) g_bagMsg->delBagEuqTbMsg(id);
            });
            if (status.isNumber() && status.asNumber() == 1) return;
            ports::c_lianqi.reloadWnd(Value(), false, false);
            ports::c_lianqi.reloadEuqItemResult(r.get("goodsID"));
            break;
        }
        case 200:
            redrawFurnace();
            break;
        default:
            break;
    }
    openResponseTagFunc(svTag::geLiandanMsg);
}
