/*
 * Creates the store when its module runs; until then g_congzhuInfoMsg is null.
 */
#include "app/gData/tbMsg/congzhuInfoMsg.h"

#include "platform/module/Module.h"

std::unique_ptr<congzhuInfoMsg> g_congzhuInfoMsg;

PF_REGISTER_MODULE("app.gData.tbMsg.congzhuInfoMsg",
                   [] { g_congzhuInfoMsg = std::make_unique<congzhuInfoMsg>(); });
