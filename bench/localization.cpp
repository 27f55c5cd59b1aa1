// Loading the shipped translation tables, as the first lookup of a run does it (reading the files,
// parsing, merging, detecting the language), and a lookup once they are loaded.
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "src/core/localization/LocalizationManager.h"

#include <benchmark/benchmark.h>

namespace {

void UseShippedContent(const char* language) {
    engine::Resources::SetContentRoot(STILT_CONTENT_DIR);
    engine::Application::SetSystemLanguage(language);
}

void BM_FirstLookupLoadsAllTables(benchmark::State& state) {
    UseShippedContent("Japanese");
    for (auto _ : state) {
        LocalizationManager::Reset();
        benchmark::DoNotOptimize(LocalizationManager::Localize("HomePlay"));
    }
}
BENCHMARK(BM_FirstLookupLoadsAllTables)->Unit(benchmark::kMicrosecond);

void BM_LookupOfLoadedTables(benchmark::State& state) {
    UseShippedContent("German");
    LocalizationManager::Reset();
    LocalizationManager::TryInitialize();
    for (auto _ : state)
        benchmark::DoNotOptimize(LocalizationManager::Localize("PolicyMessage"));
}
BENCHMARK(BM_LookupOfLoadedTables);

} // namespace

BENCHMARK_MAIN();
