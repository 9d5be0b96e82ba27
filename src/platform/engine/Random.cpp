// Random: PCG32 and the shared generator.
#include "platform/engine/Random.h"

#include <utility>

namespace pf {

namespace {
// The trace hook and the test source of the shared generator (its state is
// detail::sharedRandom).
struct Hooks {
    RandomTraceHook trace;
    RandomSource source;
};
Hooks& hooks() {
    static Hooks h;
    return h;
}
void rehook() {
    const Hooks& h = hooks();
    detail::sharedRandom.hooked = static_cast<bool>(h.trace) || static_cast<bool>(h.source);
}
}  // namespace

void Pcg32::reseed(uint64_t seed) {
    state_ = 0;
    next();
    state_ += seed;
    next();
}

namespace {
// Two draws joined high then low. The calls are sequenced on purpose: inside one
// expression their order would be left to the compiler.
template <class Next>
uint64_t wideOf(Next& next) {
    const uint64_t high = next();
    const uint64_t low = next();
    return (high << 32) | low;
}

// Uniform in [0, bound) from the outputs of next, without bias; bound 0 means the whole
// 64-bit range.
template <class Next>
uint64_t belowOf(Next& next, uint64_t bound) {
    if (bound == 0) return wideOf(next);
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
        const uint64_t r = wideOf(next);
        if (r >= threshold) return r % bound;
    }
}
}  // namespace

uint64_t Pcg32::wide() {
    auto next = [this] { return this->next(); };
    return wideOf(next);
}

uint64_t Pcg32::below(uint64_t bound) {
    auto next = [this] { return this->next(); };
    return belowOf(next, bound);
}

void seed(uint64_t n) {
    detail::SharedRandom& g = detail::sharedRandom;
    g.state = 0;
    detail::pcgStep(g.state, g.inc);
    g.state += n;
    detail::pcgStep(g.state, g.inc);
    g.draws = 0;
}

int64_t detail::randomGeneral(int64_t m, int64_t n, uint64_t span, const char* caller) {
    Hooks& h = hooks();
    auto next = [] { return pcgStep(sharedRandom.state, sharedRandom.inc); };
    const auto v = h.source ? h.source(m, n, caller) : static_cast<int64_t>(static_cast<uint64_t>(m) + belowOf(next, span));
    ++sharedRandom.draws;
    if (h.trace) h.trace(m, n, v, caller ? caller : "");
    return v;
}

void setRandomSource(RandomSource source) {
    hooks().source = std::move(source);
    rehook();
}

void setRandomTraceHook(RandomTraceHook hook) {
    hooks().trace = std::move(hook);
    rehook();
}

uint64_t randomDrawCount() { return detail::sharedRandom.draws; }

}  // namespace pf
