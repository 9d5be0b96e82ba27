// Mail.
#include "app/gData/tbMsg/mailMsg.h"

#include "platform/module/Module.h"

std::unique_ptr<mailMsg> g_mailMsg;

void mailMsg::setTbMailMsgOfStatus(const Value& id, const Value& status) {
    if (id.isNil()) return;
    // The table handle fetched here shares its data with the store, so setting the field changes
    // the stored mail without writing it back.
    const Value record = table_.get(id);
    if (record.isTable()) record.set("status", status);
}

Value mailMsg::takeAnswered() {
    // Nil also stands for a fetch or a check, so a caller that must tell those from an empty queue
    // has to look at inFlight() first.
    if (inFlight_.empty()) return Value();
    Value front = inFlight_.front();
    inFlight_.pop_front();
    return front;
}

void mailMsg::markClaim(const Value& id) {
    const Value record = table_.get(id);
    if (!record.isTable()) return;
    // Dropping an earlier entry keeps at most one per mail, which lets revertClaim and endClaim
    // stop at the first match.
    endClaim(id);
    // The old status must be saved before the next line overwrites it with 1.
    pending_.emplace_back(id, record.get("status"));
    record.set("status", Value(1));
}

void mailMsg::revertClaim(const Value& id) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it)
        if (it->first == id) {
            const Value record = table_.get(id);
            if (record.isTable()) record.set("status", it->second);
            pending_.erase(it);
            return;
        }
}

void mailMsg::endClaim(const Value& id) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it)
        if (it->first == id) {
            pending_.erase(it);
            return;
        }
}

bool mailMsg::claimPending(const Value& id) const {
    for (const auto& [mail, status] : pending_)
        if (mail == id) return true;
    return false;
}

PF_REGISTER_MODULE("app.gData.tbMsg.mailMsg", [] { g_mailMsg = std::make_unique<mailMsg>(); });
