// Ad rewards g_adsMsg: how many attribute bonuses ads have earned, the last ad time of each
// purpose, and the open and claim times of the lifetime cards (read from the account's other
// values). Nothing in the running game reads it yet; the lifetime-card panel keeps its own.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/value/Value.h"

class adsMsg {
  public:
    static constexpr int64_t kMaxAdsGetTimes = 1000;

    void setAdsGetTimes(int64_t count) { adsGetTimes_ = count; }
    // The count; a stored count above 1,000 is lowered to 1,000 first.
    int64_t getAdsGetTimes();

    void setAdsTime(const Value& purpose, double time) { adsTimes_[purpose.toString()] = time; }
    // 0 when the purpose has no time.
    double getAdsTime(const Value& purpose) const;

    // The open time lives in the account's other values, which only the server writes: this
    // hands the time back and keeps nothing.
    double setZskOpenTime(int64_t /*cardId*/, double time) const { return time; }
    // Other value "zskOpenTime" + index (the card id mod 10 when no index is given); 0 when
    // absent.
    double getZskOpenTime(int64_t cardId, std::optional<int64_t> index = std::nullopt) const;
    // Other value "zskGetTime" + (card id mod 10); 0 when absent.
    double getZskGetTime(int64_t cardId) const;
    // The claim time is the server's too: setting it here changes nothing.
    void setZskGetTime(int64_t /*cardId*/, double /*time*/) const {}

  private:
    int64_t adsGetTimes_ = 0;
    std::map<std::string, double> adsTimes_;
};

extern std::unique_ptr<adsMsg> g_adsMsg;
