// Random: PCG32 and the shared generator.
#include "platform/engine/Random.h"

#include <utility>

namespace pf {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;

struct Shared {
    Pcg32 gen{0};
    uint64_t draws = 0;
    RandomTraceHook trace;
    RandomSource source;
};
[[gnu::always_inline]] inline Shared& shared() {
    static Shared s;
    return s;
}
}  // namespace

void Pcg32::reseed(uint64_t seed) {
    state_ = 0;
    next();
    state_ += seed;
    next();
}

uint32_t Pcg32::next() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + inc_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// Two draws joined high then low. The calls are sequenced on purpose: inside one
// expression their order would be left to the compiler.
uint64_t Pcg32::wide() {
    const uint64_t high = next();
    const uint64_t low = next();
    return (high << 32) | low;
}

uint64_t Pcg32::below(uint64_t bound) {
    if (bound == 0) return wide();
    if (bound < (1ULL << 32)) {
        // The same residues in 32-bit arithmetic.
        const auto b = static_cast<uint32_t>(bound);
        const uint32_t threshold = (0u - b) % b;
        for (;;) {
            const uint32_t r = next();
            if (r >= threshold) return r % b;
        }
    }
    if (bound == (1ULL << 32)) {
        // Reject the low values that would make some residues more likely.
        const uint64_t threshold = ((1ULL << 32) - bound) % bound;
        for (;;) {
            const uint64_t r = next();
            if (r >= threshold) return r % bound;
        }
    }
    const uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const uint64_t r = wide();
        if (r >= threshold) return r % bound;
    }
}

void seed(uint64_t n) {
    shared().gen.reseed(n);
    shared().draws = 0;
}

namespace {
// A draw answered by the test source, or followed by the trace hook.
[[gnu::noinline]] int64_t randomHooked(Shared& sh, int64_t m, int64_t n, uint64_t span, const char* caller) {
    const auto v = sh.source ? sh.source(m, n, caller)
                             : static_cast<int64_t>(static_cast<uint64_t>(m) + sh.gen.below(span));
    ++sh.draws;
    if (sh.trace) sh.trace(m, n, v, caller ? caller : "");
    return v;
}
}  // namespace

int64_t random(int64_t m, int64_t n, const char* caller) {
    if (m > n) std::swap(m, n);
    // Span in unsigned arithmetic; the full 64-bit range wraps to 0, which below() reads
    // as "everything".
    const uint64_t span = static_cast<uint64_t>(n) - static_cast<uint64_t>(m) + 1;
    Shared& sh = shared();
    if (sh.source || sh.trace || span - 1 >= (1ULL << 32) - 1) return randomHooked(sh, m, n, span, caller);
    // below() for a bound under 2^32, here without the call.
    const auto b = static_cast<uint32_t>(span);
    const uint32_t threshold = (0u - b) % b;
    uint32_t r = sh.gen.next();
    while (r < threshold) r = sh.gen.next();
    ++sh.draws;
    return static_cast<int64_t>(static_cast<uint64_t>(m) + r % b);
}

void setRandomSource(RandomSource source) { shared().source = std::move(source); }

void setRandomTraceHook(RandomTraceHook hook) {
    shared().trace = std::move(hook);
}

uint64_t randomDrawCount() { return shared().draws; }

}  // namespace pf
