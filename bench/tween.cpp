// The tween update: 1,000 running float tweens advanced one frame, 1,000 running sequences advanced
// one frame, and 1,000 small sequences built and completed. Reports heap allocations per frame,
// which must be zero for running tweens, and per sequence built, which must be zero once the pool
// holds as many as are built at a time.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

constexpr int Count = 1000;
constexpr float Frame = 1.0f / 60.0f;

void AdvanceFloatTweens(benchmark::State& state) {
    Tweens::Reset();
    std::vector<float> values(Count);
    for (float& v : values)
        // Endless yoyo loops keep every tween running however long the benchmark takes.
        Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Tweens::Update(Frame, Frame); // first step: start values taken, entries settled
    const long long before = bench::allocationCount.load();
    for (auto _ : state) {
        Tweens::Update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * Count);
    Tweens::Reset();
}
BENCHMARK(AdvanceFloatTweens);

void AdvanceSequences(benchmark::State& state) {
    Tweens::Reset();
    std::vector<float> values(2 * Count);
    long long calls = 0;
    for (int i = 0; i < Count; ++i) {
        float& a = values[2 * i];
        float& b = values[2 * i + 1];
        Sequence::Create()
            .Append(Tween::To([&a] { return a; }, [&a](float x) { a = x; }, 1.0f, 0.5f))
            .Join(Tween::To([&b] { return b; }, [&b](float x) { b = x; }, 2.0f, 0.25f).SetEase(Ease::OutBack))
            .AppendCallback([&calls] { ++calls; })
            .SetLoops(-1, LoopType::Yoyo);
    }
    Tweens::Update(Frame, Frame);
    const long long before = bench::allocationCount.load();
    for (auto _ : state) {
        Tweens::Update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * Count);
    benchmark::DoNotOptimize(calls);
    Tweens::Reset();
}
BENCHMARK(AdvanceSequences);

void CreateAndCompleteSequences(benchmark::State& state) {
    Tweens::Reset();
    std::vector<float> values(Count);
    long long calls = 0;
    std::vector<Sequence> made;
    made.reserve(Count);
    long long allocations = 0, rounds = 0;
    for (auto _ : state) {
        const long long before = bench::allocationCount.load();
        made.clear();
        for (float& v : values) {
            v = 0;
            made.push_back(Sequence::Create()
                               .Append(Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.3f))
                               .AppendInterval(0.1f)
                               .AppendCallback([&calls] { ++calls; }));
        }
        for (Sequence& s : made)
            s.Complete();
        benchmark::DoNotOptimize(values.data());
        // The first round fills the pool; what the others allocate is the steady cost.
        if (rounds++ > 0) allocations += bench::allocationCount.load() - before;
    }
    state.counters["allocs/sequence"] =
        rounds > 1 ? static_cast<double>(allocations) / static_cast<double>((rounds - 1) * Count) : 0;
    state.SetItemsProcessed(state.iterations() * Count);
    benchmark::DoNotOptimize(calls);
    Tweens::Reset();
}
BENCHMARK(CreateAndCompleteSequences);

} // namespace

BENCHMARK_MAIN();
