// Answers of the daily trials, achievements, currency shop, sign-in and treasures: each
// loads its store whole on the load code and patches it on the others.
#pragma once

#include "platform/value/Value.h"

void response_geDaliyMsg(const Value& r);
void response_getChengjiuMsg(const Value& r);
// Runs tag 1001 after every answer.
void response_getShopMsg(const Value& r);
void response_getqianDaoMsg(const Value& r);
void response_getBaozangMsg(const Value& r);
