// Cost of the save system's common write: replace a ~10 KB document and flush it.
#include "engine/prefs/FilePrefsBackend.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace engine;

namespace {

constexpr size_t DocumentSize = 10 * 1024;

// A JSON-like document with the quotes a real save string has, so escaping is part of the cost.
std::string Document() {
    std::string text;
    while (text.size() < DocumentSize)
        text += R"({"level":12,"coins":3400,"owned":["hat","cape"]},)";
    text.resize(DocumentSize);
    return text;
}

void SetAndFlush(benchmark::State& state, PreferenceStore& store) {
    std::string document = Document();
    size_t round = 0;
    for (auto _ : state) {
        document[round++ % document.size()] ^= 1; // a real change each time, so every flush writes
        store.SetString("save", std::string_view(document));
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
}

void BM_SetStringFlushMemory(benchmark::State& state) {
    PreferenceStore store(std::make_shared<MemoryPrefsBackend>());
    SetAndFlush(state, store);
}
BENCHMARK(BM_SetStringFlushMemory);

void BM_SetStringFlushFile(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "stilt-prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        PreferenceStore store(
            std::make_shared<FilePrefsBackend>(std::filesystem::path(pattern) / "prefs.json"));
        SetAndFlush(state, store);
    }
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}
BENCHMARK(BM_SetStringFlushFile)->Unit(benchmark::kMicrosecond);

void BM_FlushUnchanged(benchmark::State& state) {
    PreferenceStore store(std::make_shared<MemoryPrefsBackend>());
    store.SetString("save", Document());
    store.Flush();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Flush());
}
BENCHMARK(BM_FlushUnchanged);

} // namespace

BENCHMARK_MAIN();
