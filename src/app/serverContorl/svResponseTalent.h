// The talent and lotus answer and the artifact answer; registered by the talent and artifact
// stores' feature entries.
#pragma once

#include "platform/value/Value.h"

void response_getTianfuMsg(const Value& r);
void response_shenqiInfo(const Value& r);
