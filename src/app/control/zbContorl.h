// Equipment rules of g_zbContorl: effective main and sub attributes under sect skills,
// quench tiers, the VIP bonus and appraisal; usable sockets; set tiers; free materials.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/value/Value.h"

class zbContorl {
  public:
    double getEquMainAtt(const Value& id, int64_t index, const Value& playerId = Value()) const;
    int64_t getEquCAttNums(const Value& id, const Value& playerId = Value()) const;
    double getEquCAtt(const Value& id, int64_t index, const Value& playerId = Value()) const;
    static int64_t mathZbKongNums(const Value& record);
    // Pieces needed for tier 1..3; 0 for an item that is not set equipment.
    double mathZbTTNeedsValue(const Value& id, int64_t tier, const Value& playerId = Value(),
                              bool noAppraisal = false) const;
    // Bonus value of the tier; nothing for an item that is not set equipment.
    std::optional<double> mathZbTTValue(const Value& id, int64_t tier, double jd14Count = 0,
                                        const Value& playerId = Value()) const;
    // Whether appraisal materials are free for the item.
    bool mathZbJiandingCL(const Value& id) const;

    // Effect values of the appraisal table.
    static constexpr double kJd6Factor[6] = {1.1, 1.2, 1.3, 1.6, 1.6, 1.6};
    static constexpr double kJd7Add[6] = {1, 2, 3, 4, 4, 4};
};

extern std::unique_ptr<zbContorl> g_zbContorl;
