// A scripted random source for tests: the shared generator's draws (pf::random) answer the
// values the test queued, in order, while the object lives. Every draw is recorded with its
// range and caller, so a test can compare the order of draws with the one it expects. A
// scripted value outside the range of its draw, or a draw after the script ran out, fails
// the test; the latter answers the range's lowest value.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/engine/Random.h"

namespace testsupport {

class ScriptedRandom {
  public:
    struct Draw {
        int64_t m, n, value;
        std::string caller;
        bool operator==(const Draw&) const = default;
    };

    ScriptedRandom() {
        pf::setRandomSource([this](int64_t m, int64_t n, const char* caller) {
            int64_t v = m;
            if (next_.empty()) {
                ADD_FAILURE() << "unscripted draw " << (caller ? caller : "") << " [" << m << ", " << n << "]";
            } else {
                v = next_.front();
                next_.pop_front();
                if (v < m || v > n)
                    ADD_FAILURE() << "scripted " << v << " outside [" << m << ", " << n << "] of "
                                  << (caller ? caller : "");
            }
            draws_.push_back({m, n, v, caller ? caller : ""});
            return v;
        });
    }
    ~ScriptedRandom() { pf::setRandomSource(nullptr); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    // Queues the next draws.
    ScriptedRandom& then(std::initializer_list<int64_t> values) {
        next_.insert(next_.end(), values.begin(), values.end());
        return *this;
    }
    // Drops what is left of the script and the record.
    void clear() {
        next_.clear();
        draws_.clear();
    }
    const std::vector<Draw>& draws() const { return draws_; }
    size_t left() const { return next_.size(); }

  private:
    std::deque<int64_t> next_;
    std::vector<Draw> draws_;
};

}  // namespace testsupport
