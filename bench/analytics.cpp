// Recording an analytics event from a bus event: LevelStarted raised, its EventProcessed turned into
// a record with the three global parameters, handed to the event log, formatted as a JSON line and
// given to a sink. Reported per raise: the allocations, and the record's own share of them (the map
// nodes of its parameters, the only thing that is new each time).
//   BM_RecordToMemory      a sink that keeps nothing: the game's thread alone
//   BM_RecordToCollector   the collector's disk queue (in /tmp), its worker parked in a request
//                          that never ends (the allocation count is the process's, so a sending
//                          worker would blur it): what a frame pays with a collector on
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/services/CollectorAnalyticsSink.h"
#include "engine/platform/services/Services.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/analytics/AnalyticsDispatcher.h"
#include "src/analytics/EventLogAnalytics.h"
#include "src/analytics/TemplateAnalyticsParameters.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"

namespace {

struct CountingSink : engine::IAnalyticsSink {
    long long records = 0;
    std::size_t bytes = 0;
    bool Append(std::string_view record) override {
        ++records;
        bytes += record.size();
        return true;
    }
};

// Holds the worker's first request until the sink closes.
struct ParkedCollector : engine::IHttpTransport {
    std::shared_ptr<std::atomic<bool>> called = std::make_shared<std::atomic<bool>>(false);
    engine::HttpResponse Post(const engine::HttpRequest& request) override {
        *called = true;
        while (!request.cancel->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return {0, "cancelled"};
    }
};

// The scene's analytics objects over a played store: a collection of eight, three unlocked.
void BuildScene() {
    engine::PreferenceStore::SetCurrent(
        std::make_unique<engine::PreferenceStore>(std::make_shared<engine::MemoryPrefsBackend>()));
    GameState::Default().Reload();
    GameSettings::Default().Reload();
    engine::Runtime::RegisterScene(0, "Analytics", [] {
        engine::GameObject* root = engine::GameObject::Create("Analytics");
        root->AddComponent<AnalyticsDispatcher>();
        auto* parameters = root->AddComponent<TemplateAnalyticsParameters>();
        parameters->collection.emplace();
        for (int i = 0; i < 8; ++i) {
            auto* item = engine::GameObject::Create("Item")->AddComponent<Collectible>();
            item->id = "character_" + std::to_string(i);
            item->type = CollectibleType::Currency;
            parameters->collection->emplace_back(item);
        }
        root->AddComponent<EventLogAnalytics>();
    });
    engine::Runtime::LoadScene(0);
    engine::Runtime::Frame(1.0 / 60.0);
    for (int i = 0; i < 3; ++i)
        GameState::Default().Get<CollectionSavable>()->Unlock("character_" + std::to_string(i));
}

void WarmUp() {
    for (int i = 0; i < 64; ++i)
        LevelStarted::Raise(i, 0, 0.0f); // warm the event pools and the line's capacity
}

void RaiseAndCount(benchmark::State& state) {
    const long long before = bench::allocationCount.load();
    int level = 0;
    for (auto _ : state)
        LevelStarted::Raise(level++ & 63, 0, 0.0f);
    const double perRaise =
        static_cast<double>(bench::allocationCount.load() - before) / static_cast<double>(state.iterations());
    state.counters["allocs/record"] = perRaise;
    // One map node each for the record's parameters: its own LevelIndex, Currency and
    // UnlockProgress (the global LevelIndex gives way to the event's).
    state.counters["allocs beyond the record"] = perRaise - 3;
}

void BM_RecordToMemory(benchmark::State& state) {
    auto sink = std::make_unique<CountingSink>();
    CountingSink* counting = sink.get();
    engine::Services::SetAnalytics(std::move(sink));
    BuildScene();
    WarmUp();
    RaiseAndCount(state);
    if (counting->records < static_cast<long long>(state.iterations()))
        state.SkipWithError("records were lost");
    state.counters["bytes/record"] =
        static_cast<double>(counting->bytes) / static_cast<double>(std::max(counting->records, 1LL));
    engine::Runtime::Reset();
    engine::Services::Reset();
}
BENCHMARK(BM_RecordToMemory);

void BM_RecordToCollector(benchmark::State& state) {
    const std::filesystem::path queue =
        std::filesystem::temp_directory_path() / ("stilt-bench-queue-" + std::to_string(getpid()) + ".jsonl");
    std::string error;
    engine::CollectorAnalyticsSink::Settings settings;
    settings.drainSeconds = 0;
    auto transport = std::make_unique<ParkedCollector>();
    auto called = transport->called;
    engine::Services::SetAnalytics(std::make_unique<engine::CollectorAnalyticsSink>(
        *engine::CollectorUrl::Parse("http://127.0.0.1:9/records", error), queue.string(),
        std::move(transport), settings));
    BuildScene();
    WarmUp();
    while (!*called)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    RaiseAndCount(state);
    engine::Runtime::Reset();
    engine::Services::Reset();
    std::filesystem::remove(queue);
    std::filesystem::remove(queue.string() + ".ack");
}
BENCHMARK(BM_RecordToCollector);

} // namespace

BENCHMARK_MAIN();
