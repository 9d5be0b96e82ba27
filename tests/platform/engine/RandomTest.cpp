// Shared random generator: reproducible, exact bounds, unbiased, traced.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"

using namespace pf;

namespace {
std::vector<int64_t> draws(uint64_t s, int n, int64_t lo, int64_t hi) {
    seed(s);
    std::vector<int64_t> r;
    for (int i = 0; i < n; ++i) r.push_back(random(lo, hi));
    return r;
}
}  // namespace

TEST(Random, TheSameSeedGivesTheSameSequenceOnEveryPlatform) {
    EXPECT_EQ(draws(432100, 50, 1, 10000), draws(432100, 50, 1, 10000));
    EXPECT_NE(draws(432100, 50, 1, 10000), draws(432101, 50, 1, 10000));
    // The generator is PCG32 as published: its reference output for seed 42, stream 54.
    Pcg32 ref(42, 54);
    for (uint32_t want :
         {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(ref.next(), want);
    // Pinned draws of the shared generator: a change of stream or range reduction would
    // break stored replays.
    EXPECT_EQ(draws(432100, 6, 1, 100), (std::vector<int64_t>{5, 21, 15, 39, 57, 58}));
}

TEST(Random, BoundsAreInclusiveAndARangeOfOneValueAlwaysGivesIt) {
    seed(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(random(5, 5), 5);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 2000; ++i) {
        const int64_t v = random(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        sawLo |= v == 0;
        sawHi |= v == 3;
    }
    EXPECT_TRUE(sawLo && sawHi);
    EXPECT_GE(random(9, 2), 2);  // swapped bounds
    const int64_t lo = std::numeric_limits<int64_t>::min(),
                  hi = std::numeric_limits<int64_t>::max();
    (void)random(lo, hi);  // the whole range is fine
    const int64_t big = random(hi - 1, hi);
    EXPECT_GE(big, hi - 1);
}

TEST(Random, DrawsAreUnbiasedWithinALooseStatisticalBound) {
    // Range 1..6 (not a power of two) and 1..10000 bucketed; chi-square against uniform
    // with a bound far above its 99.9% point, so only real bias fails.
    struct Case {
        int64_t lo, hi;
        int buckets;
        double bound;
    };
    for (const Case c : {Case{1, 6, 6, 30}, Case{1, 10000, 10, 40}, Case{0, 100, 101, 200}}) {
        seed(20261227);
        const int n = 120000;
        std::vector<int> counts(static_cast<size_t>(c.buckets));
        const int64_t span = c.hi - c.lo + 1;
        for (int i = 0; i < n; ++i) {
            const int64_t v = random(c.lo, c.hi) - c.lo;
            ++counts[static_cast<size_t>(v * c.buckets / span)];
        }
        double chi = 0;
        const double expected = static_cast<double>(n) / c.buckets;
        for (int k : counts) chi += (k - expected) * (k - expected) / expected;
        EXPECT_LT(chi, c.bound) << c.lo << ".." << c.hi;
    }
}

TEST(Random, TheTraceHookSeesEveryDrawInOrder) {
    std::vector<std::tuple<int64_t, int64_t, int64_t, std::string>> trace;
    setRandomTraceHook([&](int64_t m, int64_t n, int64_t v, const char* caller) {
        trace.emplace_back(m, n, v, caller);
    });
    seed(1);
    const int64_t a = random(1, 10000, "dodge"), b = random(0, 100);
    EXPECT_EQ(randomDrawCount(), 2u);
    setRandomTraceHook(nullptr);
    random(1, 2);
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0], std::make_tuple(int64_t{1}, int64_t{10000}, a, std::string("dodge")));
    EXPECT_EQ(trace[1], std::make_tuple(int64_t{0}, int64_t{100}, b, std::string()));
}

// The wide draw takes the first 32-bit draw as its high half, on every compiler.
TEST(Random, TheWideDrawIsHighThenLow) {
    Pcg32 a(77), b(77);
    const uint64_t high = b.next();
    const uint64_t low = b.next();
    EXPECT_EQ(a.wide(), (high << 32) | low);
    Pcg32 c(78), d(78);
    const uint64_t h2 = d.next();
    const uint64_t l2 = d.next();
    EXPECT_EQ(c.below(0), (h2 << 32) | l2);
}

// The shared draw is the generator's reduction, whichever way it takes: small and odd
// spans, a span of 3e9 (its rejection threshold 2^32 mod 3e9 = 1,294,967,296 throws away
// about three outputs in ten), 2^32 - 1 (threshold 1), 2^32 and the whole 64-bit range (the
// general way), each in turn and with a trace hook set for a stretch, which takes the
// general way for every span and must leave the generator where the inline way expects it.
TEST(Random, TheSharedDrawIsTheDefaultStreamsReductionForEverySpan) {
    const int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
    const std::vector<std::pair<int64_t, int64_t>> ranges = {
        {1, 100}, {0, 100}, {1, 10000}, {1, 6}, {-5, 5}, {0, 2999999999LL},
        {0, 4294967294LL}, {0, 4294967295LL}, {lo, hi}, {7, 7}};
    for (uint64_t s : {uint64_t{1}, uint64_t{1700000000}}) {
        seed(s);
        Pcg32 ref(s);
        uint64_t traced = 0;
        for (int i = 0; i < 3000; ++i) {
            if (i == 1000) setRandomTraceHook([&traced](int64_t, int64_t, int64_t, const char*) { ++traced; });
            if (i == 2000) setRandomTraceHook(nullptr);
            const auto [m, n] = ranges[static_cast<size_t>(i) % ranges.size()];
            const uint64_t span = static_cast<uint64_t>(n) - static_cast<uint64_t>(m) + 1;
            const auto want = static_cast<int64_t>(static_cast<uint64_t>(m) + ref.below(span));
            ASSERT_EQ(random(m, n), want) << "draw " << i << " of seed " << s;
        }
        EXPECT_EQ(traced, 1000u);
        EXPECT_EQ(randomDrawCount(), 3000u);
    }
}
