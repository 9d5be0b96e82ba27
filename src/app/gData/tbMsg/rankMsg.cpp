/*
 * Caches ranking entries and other players' records, and asks the server for new rankings at
 * limited intervals. Answers fill the tables through the setters, and the getters then read nested
 * parts of a cached user without sending anything. The store is registered as a feature, which
 * also offers two of its getters to other modules through ports.
 */
#include "app/gData/tbMsg/rankMsg.h"

#include <ctime>

#include "app/control/uiPorts.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svResponseRank.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "platform/module/Module.h"

std::unique_ptr<rankMsg> g_rankMsg;

void rankMsg::setTbUserMsg(const Value& record, bool merge) {
    if (!record.isTable() || record.get("id").isNil()) return;
    const Value cached = users_.get(record.get("id"));
    if (!merge || !cached.isTable()) {
        users_.setRecord(record);
        return;
    }
    // `cached` shares its table with the store, so these writes need no second setRecord. Fields
    // missing from the new record keep their cached values.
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
    // The list is searched by the hero's `id` field, not by key. forEach visits every entry, so
    // the nil test on `found` keeps the first match.
    heroes.tbl()->forEach([&](const Value&, const Value& h) {
        if (found.isNil() && h.isTable() && h.get("id") == heroId) found = h;
    });
    return found;
}

Value rankMsg::getRoleAttInfo(const Value& userId, const Value& heroId, const Value& key) const {
    const Value user = users_.get(userId);
    if (!user.isTable()) return Value();
    Value entry = user.get({Value("RoleAttInfo"), heroId});
    // The empty table is only handed out, not stored in the user's record.
    if (!entry.isTable()) entry = Value::table();
    return key.isNil() ? entry : entry.get(key);
}

bool rankMsg::getSendTime() {
    const int64_t now = deviceClock ? deviceClock() : static_cast<int64_t>(std::time(nullptr));
    // Sent at 1000, a call at 1599 returns true and one at 1600 sends again. While the own rank is
    // nil, each call sends, whatever the time.
    if (sendTime_ != 0 && now - sendTime_ < 600 && !myRank_.isNil()) return true;
    if (sendRanking) {
        sendRanking(1);
        sendRanking(3);
    } else if (g_svSendMsgControl) {
        g_svSendMsgControl->request_rankInfo(Value(1), Value(), Value(0), Value(50));
        g_svSendMsgControl->request_rankInfo(Value(3));
    }
    sendTime_ = now;
    return false;
}

namespace {

void registerRankStore() {
    // The offered functions look up g_rankMsg on each call, so they return nil instead of failing
    // while no store exists.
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
