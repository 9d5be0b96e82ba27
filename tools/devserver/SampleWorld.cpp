// The state a scenario keeps for the length of a run.
#include "SampleWorld.h"

#include <stdexcept>

namespace devserver {

// Rounds down for negative times, where plain division would round toward zero: -1 gives -86400 /
// 86400 = day -1, not day 0.
int64_t worldDay(int64_t time) { return time >= 0 ? time / 86400 : (time - 86399) / 86400; }

void SampleWorld::setStart(int64_t start, Clock::time_point startedAt) {
    start_ = start;
    startedAt_ = startedAt;
    advanced_ = 0;
    // With no day remembered, the next rollDay only notes the new day, so moving the start resets
    // no daily value.
    day_.reset();
}

void SampleWorld::declare(const std::string& name, int64_t initial, bool daily) {
    values_[name] = Entry{initial, initial, daily};
}

int64_t SampleWorld::now(Clock::time_point at) const {
    const auto run = std::chrono::duration_cast<std::chrono::seconds>(at - startedAt_).count();
    return start_ + (run > 0 ? run : 0) + advanced_;
}

void SampleWorld::rollDay() {
    const int64_t today = worldDay(now());
    // Any different day resets, an earlier one too; several days passed at once reset just once.
    if (day_ && *day_ != today)
        for (auto& [name, e] : values_)
            if (e.daily) e.value = e.initial;
    day_ = today;
}

std::optional<int64_t> SampleWorld::value(const std::string& name) {
    rollDay();
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second.value;
}

bool SampleWorld::apply(const std::vector<WorldEffect>& effects) {
    rollDay();
    std::map<std::string, int64_t> after;
    for (const auto& e : effects) {
        auto it = after.find(e.value);
        // Effects on one name build on each other: from 5, two adds of -3 with atLeast 0 give 2,
        // then -1, which refuses the whole list. An undeclared name counts from 0.
        int64_t v = it != after.end() ? it->second : (values_.count(e.value) ? values_[e.value].value : 0);
        if (e.set) v = *e.set;
        if (e.add) v += *e.add;
        if (e.atLeast && v < *e.atLeast) return false;
        after[e.value] = v;
    }
    // Reached only when no effect was refused, so a false return leaves values_ as rollDay left
    // it.
    for (const auto& [name, v] : after) values_[name].value = v;
    return true;
}

Value SampleWorld::resolve(const Value& record) {
    if (!record.isTable()) return record;
    // A table with a string "$value" is replaced whole, its other keys dropped.
    const Value name = record.get("$value");
    if (name.isString()) {
        auto v = value(name.asString());
        if (!v) throw std::runtime_error("no world value " + name.asString());
        return Value(*v);
    }
    const Value offset = record.get("$now");
    if (offset.isNumber()) return Value(now() + offset.asInt());
    Value out = Value::table();
    record.tbl()->forEach([&](const Value& k, const Value& e) { out.set(k, resolve(e)); });
    return out;
}

}  // namespace devserver
