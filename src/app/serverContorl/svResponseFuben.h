// The answer of the dungeon message: every answer and push of a run (enter, fights, drops,
// sweeps, events, tasks, first clears, leave). Order: patch the run record, the branch of
// the operation, then the class-change cache and the response tag.
#pragma once

#include "platform/value/Value.h"

void response_geFubenMsg(const Value& record);
