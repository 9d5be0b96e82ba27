/*
 * Defines the talent cache's global owner, null until it is assigned.
 */
#include "app/control/tianfuConTrol.h"


std::unique_ptr<tianfuConTrol> g_tianfuConTrol;
