// Cost of the audio frame with many sources firing overlapping one-shots on the null backend,
// and the heap allocations it makes once warmed up (there should be none).
#include "AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

void BM_OneShotFrame(benchmark::State& state) {
    Runtime::Reset();
    auto clip = AudioClip::Tone("tick", 880, 0.25f, 8000);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        sources.push_back(s);
    }
    AudioSystem& audio = AudioSystem::Instance();
    std::size_t frame = 0, before = 0;
    for (auto _ : state) {
        // Each source fires every fourth frame, so a few one-shots overlap on each.
        for (std::size_t i = frame % 4; i < sources.size(); i += 4)
            sources[i]->PlayOneShot(clip, 0.8f);
        audio.EndFrame();
        if (++frame == 64) before = bench::allocationCount.load(); // the voice pool has reached its size
    }
    if (frame > 64)
        state.counters["allocs/frame"] = benchmark::Counter(
            static_cast<double>(bench::allocationCount.load() - before) / static_cast<double>(frame - 64));
    Runtime::Reset();
}
BENCHMARK(BM_OneShotFrame)->Arg(16)->Arg(128);

} // namespace

BENCHMARK_MAIN();
