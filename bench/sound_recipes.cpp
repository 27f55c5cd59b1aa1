// What each of the game's clips costs to synthesize from its recipe: the browser makes them at start,
// the one-shots in the first frame and the loops in the frames after it.
#include <benchmark/benchmark.h>

#include <string>

#include "src/core/assets/SoundRecipes.h"

static void BM_MakeClip(benchmark::State& state) {
    const SoundRecipes::Recipe& recipe = SoundRecipes::All()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(recipe.name);
    for (auto _ : state) {
        SoundRecipes::Clip clip;
        std::string error;
        benchmark::DoNotOptimize(SoundRecipes::Make(recipe, clip, error));
        benchmark::DoNotOptimize(clip.pcm.data());
    }
}
BENCHMARK(BM_MakeClip)
    ->DenseRange(0, static_cast<int>(SoundRecipes::All().size()) - 1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
