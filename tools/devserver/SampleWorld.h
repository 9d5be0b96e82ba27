// The state a scenario keeps for the length of a run (see SCENARIOS.md, "The world"): named
// whole numbers that rules change and records show, and a clock that runs from the
// scenario's start time.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace devserver {

// One change a rule makes: `add` to the value, or `set` it; with `atLeast`, the rule is
// refused when the value would fall below it.
struct WorldEffect {
    std::string value;
    std::optional<int64_t> add;
    std::optional<int64_t> set;
    std::optional<int64_t> atLeast;
};

class SampleWorld {
  public:
    using Clock = std::chrono::steady_clock;

    // The clock's start time (seconds since the epoch), counted from `startedAt` on.
    void setStart(int64_t start, Clock::time_point startedAt = Clock::now());
    // A value and the one it returns to at each new day (when `daily`).
    void declare(const std::string& name, int64_t initial, bool daily);
    bool has(const std::string& name) const { return values_.count(name) > 0; }

    // The clock now: the start time plus the whole seconds run, plus any advance.
    int64_t now(Clock::time_point at = Clock::now()) const;
    // Moves the clock on (a test's way to let a day pass).
    void advance(int64_t seconds) { advanced_ += seconds; }

    // The value (daily values back to their initial one once the clock's day has changed
    // since they were last read or changed); nothing for an undeclared name.
    std::optional<int64_t> value(const std::string& name);
    // Applies every effect, or none when one of them would take its value below its
    // `atLeast` (false then).
    bool apply(const std::vector<WorldEffect>& effects);

    // The record with every placeholder replaced: {"$value": name} by the value,
    // {"$now": offset} by the clock plus offset. Throws for an undeclared value.
    Value resolve(const Value& record);

  private:
    void rollDay();

    struct Entry {
        int64_t value = 0;
        int64_t initial = 0;
        bool daily = false;
    };
    std::map<std::string, Entry> values_;
    int64_t start_ = 0;
    Clock::time_point startedAt_{};
    int64_t advanced_ = 0;
    std::optional<int64_t> day_;
};

// The day of a clock time (UTC days), at which daily values return to their initial one.
int64_t worldDay(int64_t time);

}  // namespace devserver
