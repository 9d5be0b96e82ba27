/*
 * Defines the shared pointer g_iconConTrol, which is empty until it is assigned.
 */
#include "app/control/iconConTrol.h"

#include "app/control/heroRuleLinks.h"

std::unique_ptr<iconConTrol> g_iconConTrol;
