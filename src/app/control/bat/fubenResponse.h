// The answer of the dungeon message, as far as the battle needs it (operations 7, 3001, 8,
// 12 and 2002); the world map's dungeon screens add their part.
#pragma once

#include "platform/value/Value.h"

void response_geFubenMsg(const Value& record);
