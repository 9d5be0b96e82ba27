/*
 * Holds first-clear records by map id; a bulk load builds a new table before replacing the old, so
 * a map missing from the list loses its record.
 */
#include "app/gData/tbMsg/firstOpenMsg.h"

#include "app/init/Feature.h"
#include "platform/module/Module.h"

std::unique_ptr<firstOpenMsg> g_firstOpenMsg;

void firstOpenMsg::setfirstOpenTbMsgAll(const Value& records) {
    if (!records.isTable()) return;
    // Keyed by map id whatever shape the list came in.
    IdTable fresh;
    for (const auto& entry : records.tbl()->entries())
        if (entry.second.isTable()) fresh.setRecord(entry.second);
    table_ = fresh;
}

PF_REGISTER_MODULE("app.gData.tbMsg.firstOpenMsg", [] { registerFeature("firstOpenMsg").store(g_firstOpenMsg); });
