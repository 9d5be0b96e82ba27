// Avatars and frames.
#include "app/gData/tbMsg/headMsg.h"

#include "platform/module/Module.h"

std::unique_ptr<headMsg> g_headMsg;

Value headMsg::getheadMsg(const Value& id) const {
    if (id.isNil()) return table_.get();
    // A present value passes unchanged; the 0 lets mathHeadAtt compare the result with a needed
    // piece count without a nil check.
    const Value value = table_.get(id).get("value");
    return value.isNil() ? Value(0) : value;
}

PF_REGISTER_MODULE("app.gData.tbMsg.headMsg", [] { g_headMsg = std::make_unique<headMsg>(); });
