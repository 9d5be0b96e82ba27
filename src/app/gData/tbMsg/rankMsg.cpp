#include "app/gData/tbMsg/rankMsg.h"

#include "app/control/uiPorts.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svResponseRank.h"
#include "platform/module/Module.h"

std::unique_ptr<rankMsg> g_rankMsg;

void rankMsg::setTbUserMsg(const Value& record, bool merge) {
    if (!record.isTable() || record.get("id").isNil()) return;
    const Value cached = users_.get(record.get("id"));
    if (!merge || !cached.isTable()) {
        users_.setRecord(record);
        return;
    }
    record.tbl()->forEach([&cached](const Value& k, const Value& v) { cached.set(k, v); });
}

Value rankMsg::getTbUserMsgEuq(const Value& userId, const Value& equId) const {
    const Value items = users_.get(userId).get("tbEquInfo");
    return items.isTable() ? items.get(equId) : Value();
}

Value rankMsg::getRoleInfo(const Value& userId, const Value& heroId) const {
    const Value heroes = users_.get(userId).get("heroInfo");
    if (!heroes.isTable() || heroId.isNil()) return Value();
    Value found;
    heroes.tbl()->forEach([&](const Value&, const Value& h) {
        if (found.isNil() && h.isTable() && h.get("id") == heroId) found = h;
    });
    return found;
}

namespace {

void registerRankStore() {
    registerFeature("rankMsg")
        .store(g_rankMsg)
        .answer("response_rankInfo", response_rankInfo)
        .offer(ports::g_rankMsg.getTbUserMsgEuq,
               [](const Value& user, const Value& equ) { return g_rankMsg ? g_rankMsg->getTbUserMsgEuq(user, equ) : Value(); })
        .offer(ports::g_rankMsg.getRoleInfo,
               [](const Value& user, const Value& hero) { return g_rankMsg ? g_rankMsg->getRoleInfo(user, hero) : Value(); });
}

}  // namespace

PF_REGISTER_MODULE("app.gData.tbMsg.rankMsg", [] { registerRankStore(); });
