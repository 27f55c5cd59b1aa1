// Raising one event with three member-function listeners, its EventProcessed included.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "src/core/events/LevelStarted.h"

namespace {

struct Listener {
    long long sum = 0;
    void OnStarted(const LevelStarted& e) { sum += e.LevelIndex; }
    void OnStartedAgain(const LevelStarted& e) { sum += e.RequiredProgress; }
    void OnStartedThird(const LevelStarted& e) { sum += static_cast<long long>(e.Difficulty); }
};

void RaiseWithThreeListeners(benchmark::State& state) {
    Listener a, b, c;
    // A listener is the pair of a member function and an object's address, so each needs its own
    // call here and a matching removal below.
    LevelStarted::AddListener<&Listener::OnStarted>(&a);
    LevelStarted::AddListener<&Listener::OnStartedAgain>(&b);
    LevelStarted::AddListener<&Listener::OnStartedThird>(&c);
    LevelStarted::Raise(0, 0, 0.0f); // warm the pools
    // Taken after the first raise, so that one's allocations are not charged to the timed raises.
    long long before = bench::allocationCount.load();
    int i = 0;
    for (auto _ : state) {
        LevelStarted::Raise(i++, 1, 2.0f);
        // Makes the sum count as used, so the compiler cannot drop the work behind it.
        benchmark::DoNotOptimize(a.sum);
    }
    state.counters["allocs/raise"] =
        static_cast<double>(bench::allocationCount.load() - before) / static_cast<double>(state.iterations());
    // The listeners are locals and the library may call this function several times, so
    // registrations left behind would point at dead objects.
    LevelStarted::RemoveListener<&Listener::OnStarted>(&a);
    LevelStarted::RemoveListener<&Listener::OnStartedAgain>(&b);
    LevelStarted::RemoveListener<&Listener::OnStartedThird>(&c);
}
BENCHMARK(RaiseWithThreeListeners);

} // namespace

BENCHMARK_MAIN();
