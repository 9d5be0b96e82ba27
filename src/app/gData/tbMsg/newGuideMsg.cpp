// Tutorial status.
#include "app/gData/tbMsg/newGuideMsg.h"

#include "app/serverContorl/svSendMsgControl.h"
#include "platform/module/Module.h"

std::unique_ptr<newGuideMsg> g_newGuideMsg;

Value newGuideMsg::getTbGuide(const Value& id) const {
    // Without an id the result is the table of records, not a status.
    if (id.isNil()) return table_.get();
    return table_.get(id).get("status");
}

void newGuideMsg::setTbGuideOfstatus(const Value& id, const Value& status) {
    if (id.isNil()) return;
    Value record = table_.get(id);
    if (!record.isTable()) {
        record = Value::object({{"id", id}});
        // The new record goes into the store first; the status set below still reaches it, because
        // both handles refer to one table.
        table_.setById(id, record);
    }
    record.set("status", status);
}

PF_REGISTER_MODULE("app.gData.tbMsg.newGuideMsg", [] {
    g_newGuideMsg = std::make_unique<newGuideMsg>();
    // The tutorial sender stores the new status before it sends.
    svSendMsgControl::setGuideRecordWriter([](const Value& id, const Value& record) {
        // The global is looked up on each call instead of being captured, so the writer does
        // nothing while no store exists.
        if (g_newGuideMsg) g_newGuideMsg->setTbGuideByID(id, record);
    });
});
