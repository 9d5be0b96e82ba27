#include "app/control/tianfuConTrol.h"

#include "platform/module/Module.h"

std::unique_ptr<tianfuConTrol> g_tianfuConTrol;

PF_REGISTER_MODULE("app.control.tianfuConTrol",
                   [] { g_tianfuConTrol = std::make_unique<tianfuConTrol>(); });
