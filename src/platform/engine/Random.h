// Random: the one seedable random generator of the whole client.
// PCG32 (XSH-RR, 64-bit state) with our own unbiased range reduction, so one seed gives
// the same draws on every platform and compiler. Battle simulation and replay rely on
// the exact order of draws.
#pragma once

#include <cstdint>
#include <functional>

namespace pf {

// Restarts the shared generator from a seed.
void seed(uint64_t n);
// A uniform integer in [m, n], both included (m > n: the bounds are swapped). The caller
// names the drawing code for the trace (nullptr: unnamed).
int64_t random(int64_t m, int64_t n, const char* caller = nullptr);
// Called after every draw with the range, the value and the caller's name ("" when the
// caller gave none); nullptr: none.
using RandomTraceHook =
    std::function<void(int64_t m, int64_t n, int64_t value, const char* caller)>;
void setRandomTraceHook(RandomTraceHook hook);
// Number of draws since the last seed.
uint64_t randomDrawCount();
// A source that answers the draws in place of the generator (the range already ordered),
// for tests that set the next draws themselves; nullptr: the generator. The trace hook and
// the draw count see its answers as draws.
using RandomSource = std::function<int64_t(int64_t m, int64_t n, const char* caller)>;
void setRandomSource(RandomSource source);

// The generator itself, for code that needs a private stream (tests, benchmarks).
class Pcg32 {
  public:
    // The shared generator uses the default stream.
    static constexpr uint64_t kDefaultStream = 1442695040888963407ULL >> 1;
    explicit Pcg32(uint64_t seed = 0, uint64_t stream = kDefaultStream)
        : inc_((stream << 1u) | 1u) {
        reseed(seed);
    }
    void reseed(uint64_t seed);
    uint32_t next();
    // 64 bits from two draws, the first one high.
    uint64_t wide();
    // Uniform in [0, bound) without bias; bound 0 means the whole 64-bit range.
    uint64_t below(uint64_t bound);

  private:
    uint64_t state_ = 0;
    uint64_t inc_;
};

}  // namespace pf
