// Mail.
#include "app/gData/tbMsg/mailMsg.h"

#include "platform/module/Module.h"

std::unique_ptr<mailMsg> g_mailMsg;

void mailMsg::setTbMailMsgOfStatus(const Value& id, const Value& status) {
    if (id.isNil()) return;
    const Value record = table_.get(id);
    if (record.isTable()) record.set("status", status);
}

void mailMsg::markClaim(const Value& id) {
    const Value record = table_.get(id);
    if (!record.isTable()) return;
    pendingClaim_ = id;
    pendingStatus_ = record.get("status");
    record.set("status", Value(1));
}

void mailMsg::revertClaim() {
    if (pendingClaim_.isNil()) return;
    const Value record = table_.get(pendingClaim_);
    if (record.isTable()) record.set("status", pendingStatus_);
    pendingClaim_ = Value();
}

PF_REGISTER_MODULE("app.gData.tbMsg.mailMsg", [] { g_mailMsg = std::make_unique<mailMsg>(); });
