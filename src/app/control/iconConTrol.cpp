#include "app/control/iconConTrol.h"

#include "app/control/heroRuleLinks.h"
#include "platform/module/Module.h"

std::unique_ptr<iconConTrol> g_iconConTrol;

PF_REGISTER_MODULE("app.control.iconConTrol", [] {
    g_iconConTrol = std::make_unique<iconConTrol>();
    installHeroRuleLinks();
});
