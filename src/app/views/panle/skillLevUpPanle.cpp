/*
 * Registers a module whose callback creates the empty g_skillLevUpPanle object.
 */
#include "app/views/panle/skillLevUpPanle.h"

#include "platform/module/Module.h"

std::unique_ptr<skillLevUpPanle> g_skillLevUpPanle;

PF_REGISTER_MODULE("app.views.panle.skillLevUpPanle", [] { g_skillLevUpPanle = std::make_unique<skillLevUpPanle>(); });
