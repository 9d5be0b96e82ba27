// The answer of every arena request ("response_jjcInfo"): the world record, the player's
// arena record, the shop stock and other players' records into the arena store and the
// shared cache; then the operation's own step (the challenge started, or parts of the open
// arena screen redrawn). No response tag is run.
#pragma once

#include "platform/value/Value.h"

void response_jjcInfo(const Value& record);
