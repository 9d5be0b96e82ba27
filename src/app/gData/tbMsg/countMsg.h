// Local counters g_countMsg: device counters (TBCountKEY ids) kept as decimal text in the
// settings store under "tbCountMsg" + id; every account played on the device adds to them.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/common/Lifetime.h"
#include "platform/value/Value.h"

class countMsg {
  public:
    // Writes what the last frame changed.
    ~countMsg();

    // The counter's decimal text without leading zeros ("0" when never written).
    std::string getTbCount(int64_t id);
    // Adds the amount (number or decimal text). The settings store is written once at the
    // start of the next frame, however many additions the frame made.
    void addTbCount(int64_t id, const Value& amount);
    // Writes the changed counters now.
    void flush();

    static std::string settingsKey(int64_t id) { return "tbCountMsg" + std::to_string(id); }

  private:
    std::string& cached(int64_t id);

    std::map<int64_t, std::string> counts_;
    std::set<int64_t> dirty_;
    bool flushPosted_ = false;
    Lifetime life_;
};

extern std::unique_ptr<countMsg> g_countMsg;
