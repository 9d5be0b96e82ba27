// The tower trial's answer: the trial record replaces the store's, then the open lobby
// rebuilds (fetch 0, won fight 1) or refreshes its line-up slots (revive 2, lost fight 3).
#pragma once

#include "platform/value/Value.h"

void response_shilianInfo(const Value& r);
