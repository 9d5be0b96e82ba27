// Daily training and achievements g_dalitInfoMsg, kept as the server sends them, by id.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "app/gData/tbMsg/idTable.h"

class dalitInfoMsg {
  public:
    Value getdalitInfoTbMsg(const Value& id = Value()) const { return daily_.get(id); }
    void setdalitInfoTbMsg(const Value& record) { daily_.setRecord(record); }
    // A missing map keeps the table (also for the achievements).
    void setdalitInfoTbMsgAll(const Value& map) { daily_.setAll(map, false); }
    Value getchengjiuTbMsg(const Value& id = Value()) const { return chengjiu_.get(id); }
    void setchengjiuTbMsg(const Value& record) { chengjiu_.setRecord(record); }
    void setchengjiuTbMsgAll(const Value& map) { chengjiu_.setAll(map, false); }

    // The daily-trial level of an experience (default the account's daliyExp): the number
    // of lilianLev_D rows, in order, whose getSumExp it reaches; the experience span of
    // the next level and the experience already into it; the sums of value by attID over
    // the reached rows, those of attributes 1, 2, 3 .. up to the first without a sum
    // raised by the factor 1 + talent 29's value.
    struct DalitLev {
        int64_t level = 0;
        double span = 0;
        double into = 0;
        std::map<int64_t, double> att;
    };
    DalitLev mathDalitLev(std::optional<double> exp = std::nullopt) const;
    // 50 plus dalitMaxLev for each rebirth level of the role.
    int64_t mathDalitMaxLev() const;

  private:
    IdTable daily_, chengjiu_;
};

extern std::unique_ptr<dalitInfoMsg> g_dalitInfoMsg;
