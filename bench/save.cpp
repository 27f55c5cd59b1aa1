// Cost of the save system's common work: a savable change (both documents rewritten, the store
// flushed to the in-memory backend), a fetch from a set, and a reload of both sets.
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/save/AudioSettingSavable.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/DeveloperModeSavable.h"
#include "src/core/save/FakeAdsSavable.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "src/core/save/ItemFeaturedSavable.h"
#include "src/core/save/LastUnlockedCollectibleSavable.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/core/save/MusicSettingSavable.h"
#include "src/core/save/PolicyAcceptedSavable.h"
#include "src/core/save/RewardProgressSavable.h"
#include "src/core/save/VibrationsSettingSavable.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int Collectibles = 24;

// A store holding what a player some way into the game has: every savable of both sets and a
// collection with a couple of dozen unlocked ids.
std::shared_ptr<engine::MemoryPrefsBackend> PlayedStore() {
    auto backend = std::make_shared<engine::MemoryPrefsBackend>();
    engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>(backend));
    SavableSet& state = GameState::Default();
    SavableSet& settings = GameSettings::Default();
    state.Reload();
    settings.Reload();
    state.Get<CurrencySavable>()->SetValue(1250);
    state.Get<LevelIndexSavable>()->SetValue(17);
    state.Get<RewardProgressSavable>()->SetValue(40);
    auto collection = state.Get<CollectionSavable>();
    for (int i = 0; i < Collectibles; ++i)
        collection->Unlock("collectible_" + std::to_string(i));
    state.Get<LastUnlockedCollectibleSavable>()->SetValue("collectible_23");
    state.Get<ItemFeaturedSavable>()->SetValue("collectible_4");
    settings.Get<AudioSettingSavable>();
    settings.Get<MusicSettingSavable>()->SetValue(false);
    settings.Get<VibrationsSettingSavable>();
    settings.Get<PolicyAcceptedSavable>()->SetValue(true);
    settings.Get<DeveloperModeSavable>();
    settings.Get<FakeAdsSavable>();
    return backend;
}

void BM_SavableChange(benchmark::State& state) {
    auto backend = PlayedStore();
    auto currency = GameState::Default().Get<CurrencySavable>();
    const int flushesBefore = backend->SaveCount();
    int value = 0;
    for (auto _ : state)
        currency->SetValue(++value); // a real change every time
    if (backend->SaveCount() - flushesBefore != static_cast<int>(state.iterations()))
        state.SkipWithError("a change was not flushed");
    state.counters["document bytes"] =
        static_cast<double>(engine::PreferenceStore::Current().GetString(GameState::Key).size() +
                            engine::PreferenceStore::Current().GetString(GameSettings::Key).size());
}
BENCHMARK(BM_SavableChange)->Unit(benchmark::kMicrosecond);

void BM_GetExisting(benchmark::State& state) {
    PlayedStore();
    SavableSet& settings = GameSettings::Default();
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.Get<FakeAdsSavable>()); // the last of its set
}
BENCHMARK(BM_GetExisting);

void BM_ReloadBothSets(benchmark::State& state) {
    PlayedStore();
    for (auto _ : state) {
        GameState::Default().Reload();
        GameSettings::Default().Reload();
    }
    if (GameState::Default().count() != 6) state.SkipWithError("the game state did not load whole");
}
BENCHMARK(BM_ReloadBothSets)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
