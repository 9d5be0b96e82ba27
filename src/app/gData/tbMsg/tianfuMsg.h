// The talent store g_tianfuMsg: talent records (tianfuInfo keyed by tree slot) and the
// lotus record as the server sends them, and the values, points and costs computed from them.
#pragma once

#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>

#include "platform/value/Value.h"

class tianfuMsg {
  public:
    Value getTianfuTbMsg(const Value& id = Value()) const;
    void setTianfuTbMsg(const Value& record);
    void setTianfuTbMsgAll(const Value& map);
    Value getQinglianTbMsg() const { return qinglian_; }
    void setQinglianTbMsg(const Value& record);

    // value1 of tianfuLev_D row talent x 1000 + level; 0 at level 0.
    double getValuetianfu(int64_t talentId, int64_t level) const;
    // (value, summed level) over the tree; talents 19 and 26 add their levels.
    std::pair<double, int64_t> getTianfuOpenValue(int64_t talentId) const;
    // (free, used, total) talent points and attribute points.
    std::tuple<double, double, double> getTfFreeNums() const;
    std::tuple<double, double, double> getAttFreeNums() const;
    // (points x row 94, points x row 95, points) of lotus slot 1..3.
    std::tuple<double, double, double> getAttValue(int64_t slot) const;
    // (total, left) talent-tree resets.
    std::pair<double, double> getTfReloadNums() const;
    double getTfTreeReloadCost() const;
    double mathReloadTfNeedZs() const;
    // (growth needed, coins needed, growth held) for the next lotus level.
    std::tuple<double, double, double> mathNeedCose() const;
    bool mathQLFress() const;

  private:
    double lotusLev() const;
    Value talents_ = Value::table();
    Value qinglian_ = Value::table();
};

extern std::unique_ptr<tianfuMsg> g_tianfuMsg;
