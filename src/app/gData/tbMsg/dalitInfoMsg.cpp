#include "app/gData/tbMsg/dalitInfoMsg.h"

#include "platform/module/Module.h"

std::unique_ptr<dalitInfoMsg> g_dalitInfoMsg;

PF_REGISTER_MODULE("app.gData.tbMsg.dalitInfoMsg",
                   [] { g_dalitInfoMsg = std::make_unique<dalitInfoMsg>(); });
