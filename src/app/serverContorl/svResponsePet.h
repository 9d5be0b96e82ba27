// The pet answer: the pet records, the egg-shop stock and the pet-skill books of the bag,
// the hero a pet is bound to or recalled from, and the pet screens that are open.
#pragma once

#include "platform/value/Value.h"

void response_petMsg(const Value& r);
