// Frame cost of the engine: many nodes running action sequences, many node schedules.
#include <benchmark/benchmark.h>

#include "platform/engine/Action.h"
#include "platform/engine/Director.h"

using namespace pf;

namespace {

// Every node runs a long repeating sequence of a move, a fade, an eased scale and a call.
void BM_FrameWithActionSequences(benchmark::State& state) {
    Director& dir = director();
    dir.reset();
    const int nodes = static_cast<int>(state.range(0));
    int calls = 0;
    for (int i = 0; i < nodes; ++i) {
        auto n = Node::create();
        dir.getRunningScene()->addChild(n);
        n->runAction(repeatForever(
            sequence({moveBy(0.2, {10, 0}), fadeTo(0.1, 100), easeInOut(scaleTo(0.3, 1.5), 2),
                      callFunc([&calls] { ++calls; })})));
    }
    for (auto _ : state) dir.step(1.0 / 60);
    benchmark::DoNotOptimize(calls);
    // Time per running action per frame.
    state.counters["per_action"] = benchmark::Counter(
        static_cast<double>(nodes),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    dir.reset();
}
BENCHMARK(BM_FrameWithActionSequences)->Arg(1000);

// The reference for the frame above: the same nodes changed by a plain loop, each frame a
// move, a fade and an eased scale of every node, with no actions, no enrolment and no
// Director. What the frame costs beyond this is the price of running them as actions.
void BM_PlainLoopChangingTheSameNodes(benchmark::State& state) {
    Director& dir = director();
    dir.reset();
    const int count = static_cast<int>(state.range(0));
    std::vector<NodePtr> nodes;
    for (int i = 0; i < count; ++i) {
        nodes.push_back(Node::create());
        dir.getRunningScene()->addChild(nodes.back());
    }
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60;
        const double phase = t - static_cast<int>(t / 0.6) * 0.6;
        for (const NodePtr& n : nodes) {
            const Vec2 p = n->getPosition();
            n->setPosition({p.x + 10.0 / 12, p.y});
            n->setOpacity(255 - static_cast<int>(phase * 100));
            n->setScale(1 + 0.5 * easeInOutRate(phase / 0.6, 2));
        }
        benchmark::ClobberMemory();
    }
    state.counters["per_node"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    dir.reset();
}
BENCHMARK(BM_PlainLoopChangingTheSameNodes)->Arg(1000);

// Schedules spread over 100 nodes, intervals around the frame time.
void BM_FrameWithSchedules(benchmark::State& state) {
    Director& dir = director();
    dir.reset();
    const int schedules = static_cast<int>(state.range(0));
    std::vector<NodePtr> owners;
    for (int i = 0; i < 100; ++i) {
        owners.push_back(Node::create());
        dir.getRunningScene()->addChild(owners.back());
    }
    long ticks = 0;
    for (int i = 0; i < schedules; ++i)
        owners[static_cast<size_t>(i % 100)]->schedule([&ticks](double) { ++ticks; },
                                                       0.01 + 0.0001 * (i % 50));
    for (auto _ : state) dir.step(1.0 / 60);
    benchmark::DoNotOptimize(ticks);
    state.counters["per_schedule"] = benchmark::Counter(
        static_cast<double>(schedules),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    dir.reset();
}
BENCHMARK(BM_FrameWithSchedules)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
