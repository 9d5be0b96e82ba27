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
// names the drawing code for the trace (nullptr: unnamed). Inline below.
inline int64_t random(int64_t m, int64_t n, const char* caller = nullptr);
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

namespace detail {
inline constexpr uint64_t kPcgMultiplier = 6364136223846793005ULL;
// One PCG32 step: the output of the state, and the state moved on.
[[gnu::always_inline]] inline uint32_t pcgStep(uint64_t& state, uint64_t inc) {
    const uint64_t old = state;
    state = old * kPcgMultiplier + inc;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}
}  // namespace detail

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
    uint32_t next() { return detail::pcgStep(state_, inc_); }
    // 64 bits from two draws, the first one high.
    uint64_t wide();
    // Uniform in [0, bound) without bias; bound 0 means the whole 64-bit range.
    uint64_t below(uint64_t bound);

  private:
    uint64_t state_ = 0;
    uint64_t inc_;
};

namespace detail {
// The shared generator's state, the draw count and whether a draw must take the general
// way (a test source or a trace hook is set). Statically initialised as seed 0 leaves it,
// so a draw made before any seed gives what it always gave.
struct SharedRandom {
    uint64_t state;
    uint64_t inc;
    uint64_t draws;
    bool hooked;
};
inline constexpr uint64_t kSharedInc = (Pcg32::kDefaultStream << 1u) | 1u;
// Pcg32::reseed(0): one step from 0 (the state becomes inc), 0 added, one more step.
inline constinit SharedRandom sharedRandom{kSharedInc * kPcgMultiplier + kSharedInc, kSharedInc, 0, false};
// A draw answered by the test source, followed by the trace hook, or of a span of 2^32
// and more.
int64_t randomGeneral(int64_t m, int64_t n, uint64_t span, const char* caller);
}  // namespace detail

// Inline, so that a constant range's reduction is the compiler's (a multiply, not a
// division). The rejection threshold (2^32 - b) mod b is below b, so a first output of b
// or more is taken without computing it; the values are those of Pcg32::below.
inline int64_t random(int64_t m, int64_t n, const char* caller) {
    if (m > n) {
        const int64_t t = m;
        m = n;
        n = t;
    }
    // Span in unsigned arithmetic; the full 64-bit range wraps to 0, which below() reads
    // as "everything".
    const uint64_t span = static_cast<uint64_t>(n) - static_cast<uint64_t>(m) + 1;
    detail::SharedRandom& g = detail::sharedRandom;
    if (g.hooked || span - 1 >= (1ULL << 32) - 1) [[unlikely]]
        return detail::randomGeneral(m, n, span, caller);
    const auto b = static_cast<uint32_t>(span);
    uint32_t r = detail::pcgStep(g.state, g.inc);
    if (r < b) [[unlikely]] {
        const uint32_t threshold = (0u - b) % b;
        while (r < threshold) r = detail::pcgStep(g.state, g.inc);
    }
    ++g.draws;
    return static_cast<int64_t>(static_cast<uint64_t>(m) + r % b);
}

}  // namespace pf
