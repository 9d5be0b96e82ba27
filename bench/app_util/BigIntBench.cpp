// Big-number add and compare: 8-digit operands take the plain path, 30-digit ones the exact path.
#include <benchmark/benchmark.h>

#include "app/common/bigInt.h"

namespace {

// Built from text before main runs, so the loops time only the calls. The sum, 99999999, has no
// carry and stays at 8 digits.
const Value kPlainA("12345678");
const Value kPlainB("87654321");
// Thirty digits overflow a 64-bit integer, which holds at most 19; this sum carries into a 31st
// digit.
const Value kExactA("123456789012345678901234567890");
const Value kExactB("987654321098765432109876543210");

void BM_AddPlain(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(addBigInt(kPlainA, kPlainB));
}
void BM_AddExact(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(addBigInt(kExactA, kExactB));
}
// Both operands have equal length, so digit count alone cannot decide the comparison.
void BM_ComparePlain(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MaxBigInt(kPlainA, kPlainB));
}
void BM_CompareExact(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MaxBigInt(kExactA, kExactB));
}

BENCHMARK(BM_AddPlain);
BENCHMARK(BM_AddExact);
BENCHMARK(BM_ComparePlain);
BENCHMARK(BM_CompareExact);

}  // namespace

BENCHMARK_MAIN();
