// The answer of the ranking board's requests: the ranking list, a player's details, the
// player's own place and likes, into the ranking store; the board redrawn; tag 13 last.
#pragma once

#include "platform/value/Value.h"

void response_rankInfo(const Value& record);
