// g_skillLevUpPanle: a class the load list creates and nothing uses; it has no operation.
#pragma once

#include <memory>

class skillLevUpPanle {};

extern std::unique_ptr<skillLevUpPanle> g_skillLevUpPanle;
