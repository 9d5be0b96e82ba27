// g_JdInfoMsg: whether an appraisal recipe is unlocked, from the player's recipe records.
#pragma once

#include <memory>

#include "platform/value/Value.h"

class JdInfoMsg {
  public:
    // The player's recipe record (recipe store), nil when none.
    Value getjiandingInfoTbMsg(const Value& recipeId) const;
    // openType 0 or more: role level reaches it; -1: the recipe record's status is 1.
    bool isOpenJDPeifang(const Value& recipeId) const;
};

extern std::unique_ptr<JdInfoMsg> g_JdInfoMsg;
