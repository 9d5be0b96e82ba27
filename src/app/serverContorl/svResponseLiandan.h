// The alchemy and forging answer: keeps the recipe records, the equipment a forging changed,
// and redraws the furnace or forging while they are open.
#pragma once

#include "platform/value/Value.h"

// Runs tag 16 last (not after a forging answer of status 1, nor after a refusal).
void response_geLiandanMsg(const Value& r);
