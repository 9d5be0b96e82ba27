/*
 * Creates the store when its module runs; until then g_baozangInfoMsg is null.
 */
#include "app/gData/tbMsg/baozangInfoMsg.h"

#include "platform/module/Module.h"

std::unique_ptr<baozangInfoMsg> g_baozangInfoMsg;

PF_REGISTER_MODULE("app.gData.tbMsg.baozangInfoMsg",
                   [] { g_baozangInfoMsg = std::make_unique<baozangInfoMsg>(); });
