/*
 * Defines the store pointers, empty at start, and answers the goods and rune lookups from
 * g_bagMsg, giving 0 or an empty table without a bag.
 */
#include "app/gData/tbMsg/legacyStores.h"

#include "app/gData/tbMsg/bagMsg.h"

std::unique_ptr<baozangSource> g_baozangMsg;
std::unique_ptr<exploreHeroSource> g_exploreHeroMsg;
std::unique_ptr<activitySource> g_HDMsg;
std::unique_ptr<junxuSource> g_junxuMsg;
std::unique_ptr<equPickSource> g_equMsg;
std::unique_ptr<mainRWSource> g_mainRWMsg;

namespace g_goodsMsg {

int64_t getGoodsMsg(int64_t id) {
    return g_bagMsg ? g_bagMsg->getGoodsTbMsg(Value(id)).asInt(0) : 0;
}

Value getMingWenMsg() { return g_bagMsg ? g_bagMsg->getRuneTbMsg() : Value::table(); }

}  // namespace g_goodsMsg

std::unique_ptr<legacyStores> g_legacyStores;

legacyStores& legacy() {
    // Static, so the returned reference stays valid when no store is installed.
    static legacyStores defaults;
    return g_legacyStores ? *g_legacyStores : defaults;
}
