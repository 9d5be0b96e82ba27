// The last module of the common list: it changes nothing (its Android overrides of the
// highest open map level and role level are switched off) and only says it ran.
#include "config/Config.h"
#include "platform/module/Module.h"

PF_REGISTER_MODULE("app.common.g_globalAndroid", [] { printLine("g_globalAndroid loaded"); });
