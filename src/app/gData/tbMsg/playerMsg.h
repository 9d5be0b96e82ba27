// The player store g_playerMsg: the raised effect value and text of a gem, and the cache of
// another player's data that answers about other users fill.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/value/Value.h"

class playerMsg {
  public:
    // (raised amount, raised amount - base amount) of a gem.
    std::pair<double, double> mathFWValue(double gemId) const;
    std::string mathFWValueStr(double gemId) const;

    void saveGetUserIDMsg1(const Value& answer);
    void saveGetUserIDMsg4(const Value& answer);
    void saveGetUserIDMsg6(const Value& answer);

    // The cache.
    double otherVipJifen = 0;
    Value otherValues = Value::table();
    std::string otherNickname;
    Value otherEquInfo = Value::table();
    Value otherRoleSkillInfo = Value::table();
};

extern std::unique_ptr<playerMsg> g_playerMsg;
