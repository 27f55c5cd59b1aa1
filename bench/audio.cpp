// Cost of the audio frame with many sources firing overlapping one-shots on the null backend,
// and of a game frame with the scene's sound players at work (music, the overlapping ambience and
// three event-bound effects) on the null backend and on OpenAL, with the heap allocations each
// makes once warmed up (there should be none).
#include "AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/events/CollectibleUnlocked.h"
#include "src/core/events/LevelSummaryStarted.h"
#include "src/core/events/RewardPanelRequested.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "src/feedback/AmbientSound.h"
#include "src/feedback/CollectibleUnlockedAudio.h"
#include "src/feedback/LevelSummaryStartedAudio.h"
#include "src/feedback/Music.h"
#include "src/feedback/RewardPanelRequestedAudio.h"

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

// The game scene's players as it sets them up, with clips of the shipped clips' shapes.
void BuildSoundPlayers() {
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->SetClip(AudioClip::Tone("music", 220, 16, 44100, 2, 0.3f));
    music->SetLoop(true);
    music->SetVolume(0.45f);
    music->Play();
    music->gameObject()->AddComponent<Music>();
    GameObject* ambient = GameObject::Create("AmbientSound");
    ambient->AddComponent<AudioSource>()->playOnAwake = false;
    ambient->AddComponent<AmbientSound>()->audioClip = AudioClip::Tone("ambient", 110, 14, 44100, 2, 0.2f);
    auto effect = [](auto* player, float seconds) {
        player->audioClips = {AudioClip::Tone("effect", 880, seconds, 44100, 1, 0.4f)};
        player->pitchVariation = 0.05f;
    };
    effect(GameObject::Create("Summary")->AddComponent<LevelSummaryStartedAudio>(), 1.6f);
    effect(GameObject::Create("Unlock")->AddComponent<CollectibleUnlockedAudio>(), 1.5f);
    effect(GameObject::Create("Reward")->AddComponent<RewardPanelRequestedAudio>(), 0.8f);
}

// Arg 0: the null backend (headless); 1: OpenAL (OpenAL Soft mixing on its own thread, on
// whatever output ALSOFT_DRIVERS allows; "null" mixes without a sound card).
void BM_SoundPlayersFrame(benchmark::State& state) {
    Runtime::Reset();
    if (state.range(0) == 1) {
        if (!OpenAlBackend::Install()) {
            state.SkipWithError("no OpenAL output could be opened");
            return;
        }
    } else {
        AudioSystem::Instance().SetBackend(std::make_unique<NullAudioBackend>());
    }
    PreferenceStore::SetCurrent(nullptr);
    GameState::Default().Reload();
    GameSettings::Default().Reload();
    Music::ForgetPosition();
    BuildSoundPlayers();
    constexpr std::size_t Warmup = 800;
    std::size_t frame = 0, before = 0;
    for (auto _ : state) {
        // Each effect every half second, so the three overlap one another and their own repeats.
        switch (frame % 30) {
        case 0:
            LevelSummaryStarted::Raise();
            break;
        case 10:
            CollectibleUnlocked::Raise();
            break;
        case 20:
            RewardPanelRequested::Raise();
            break;
        default:
            break;
        }
        Runtime::Frame(1.0 / 60.0);
        // Past the ambience's first repeat and every pool at its size.
        if (++frame == Warmup) before = bench::allocationCount.load();
    }
    if (frame > Warmup)
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(bench::allocationCount.load() - before) /
                               static_cast<double>(frame - Warmup));
    Runtime::Reset();
    AudioSystem::Instance().SetBackend(nullptr);
}
BENCHMARK(BM_SoundPlayersFrame)->Arg(0)->Arg(1)->Iterations(3000);

} // namespace

BENCHMARK_MAIN();
