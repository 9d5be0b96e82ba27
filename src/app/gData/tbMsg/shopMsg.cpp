#include "app/gData/tbMsg/shopMsg.h"

#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "public/define/define.h"

std::unique_ptr<ShopMsg> g_ShopMsg;

double ShopMsg::isHaveNums(int64_t rowId) const {
    const Value row = getCfgMsg(Value("shop_D"), Value(rowId));
    if (!row.isTable()) return 0;
    double left = 0;
    if (row.get("sellType").asNumber(0) == 1) {
        const double bought =
            g_baseMsg ? g_baseMsg->getOther(Value(otherDBMsgID.bagBuyBum)).asNumber(0) : 0;
        left = row.get("sellNum").asNumber(0) - bought;
    } else {
        left = row.get("sellNum2").asNumber(0) - getShopTbMsg(Value(rowId)).get("buyNums").asNumber(0);
    }
    return std::max(left, 0.0);
}
