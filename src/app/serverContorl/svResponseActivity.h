// Answers of the daily activities: the expedition board, the sect tasks and the herb farm.
// A refused expedition or sect answer (negative status) shows its error text and changes
// nothing.
#pragma once

#include "platform/value/Value.h"

// Runs tag 17 after every answer it accepts.
void response_tanxianMsg(const Value& r);
void response_smInfo(const Value& r);
void response_farmInfo(const Value& r);
