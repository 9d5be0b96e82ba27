// The hero, bag and equipment answers, and the goods, role-skill, collection and battle-vault
// answers; registered by the hero rules' feature entry.
#pragma once

#include "platform/value/Value.h"

void response_getHeroMsg(const Value& r);
void response_getBagMsg(const Value& r);
void response_getEquMsg(const Value& r);
void response_getGoodsMsg(const Value& r);
void response_getRoleSkillMsg(const Value& r);
void response_geTujianMsg(const Value& r);
void response_geBatMsg(const Value& r);
