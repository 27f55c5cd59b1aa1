// Headless play of a whole shipped level by the built-in player, and one frame of the whole game
// scene during play (with its heap allocations).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "app/autoplay/AutoPlayer.h"
#include "engine/EngineSystems.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "src/collection/CollectionLoader.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/DesignLoader.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/game/GameManager.h"
#include "src/game/SceneIndex.h"
#include "src/level/LevelLoader.h"
#include "src/level/LevelMaker.h"
#include "src/level/LevelSet.h"
#include "src/scene/CharacterModels.h"
#include "src/scene/GameScenes.h"

namespace {

using namespace engine;

struct Finish {
    static inline bool done = false;
    static void On(const LevelFinished& e) {
        if (e.LevelResult != LevelResult::Exited) done = true;
    }
};

// The game as the app sets it up, headless, with the built-in player.
struct Game {
    AutoPlayer player;
    std::unique_ptr<EngineSystems> systems;
    explicit Game(bool render) {
        Log::SetMinimumLevel(LogLevel::Error);
        Runtime::Reset();
        Resources::SetContentRoot(STILT_CONTENT_DIR);
        AssetDatabase::Clear();
        std::string error;
        if (!DesignLoader::Load(error) || !LevelLoader::Install({}, error) ||
            !CollectionLoader::Install(stilt::CharacterModelTemplate, error))
            throw std::runtime_error(error);
        player.startThroughScreens = false;
        player.continueAfterEnd = false;
        Runtime::AddSystem(&player);
        systems = std::make_unique<EngineSystems>(render);
        stilt::RegisterGameScenes();
        LevelFinished::AddListener<&Finish::On>();
    }
    ~Game() {
        LevelFinished::RemoveListener<&Finish::On>();
        systems.reset();
        Runtime::RemoveSystem(&player);
        Runtime::Reset();
    }
    static void Load(int level) {
        PreferenceStore::SetCurrent(nullptr);
        GameState::Default().Reload();
        GameSettings::Default().Reload();
        GameState::Default().Get<LevelIndexSavable>()->SetValue(level);
        Runtime::LoadScene(SceneIndex::Game);
        Finish::done = false;
    }
};

// Plays the level to its end once per iteration and reports game time against run time.
void PlayLevel(benchmark::State& state, int level) {
    double gameSeconds = 0;
    long long levels = 0;
    for (auto _ : state) {
        Game::Load(level);
        double start = Time::timeAsDouble;
        while (!Finish::done && Time::timeAsDouble - start < 600)
            Runtime::Frame(1.0 / 60.0);
        gameSeconds += Time::timeAsDouble - start;
        ++levels;
    }
    state.counters["game_s/level"] = gameSeconds / static_cast<double>(levels);
    state.counters["x_realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

// As the app plays headless: no rendering.
void WholeLevel(benchmark::State& state) {
    Game game(false);
    PlayLevel(state, static_cast<int>(state.range(0)));
}
BENCHMARK(WholeLevel)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

// A level of about a minute: the first shipped level's modules over and over. Every module built
// stays until the end, so this shows what a long track costs each frame.
void MinuteLevel(benchmark::State& state) {
    Game game(false);
    LevelSet set = LevelSet::Current();
    const std::vector<LevelModuleDefinition> first = set.levels.at(0).modules;
    LevelDefinition& level = set.levels.at(0);
    level.modules.clear();
    for (std::size_t i = 0; level.modules.size() < static_cast<std::size_t>(state.range(0)); ++i)
        level.modules.push_back(first[i % first.size()]);
    LevelSet::SetCurrent(std::move(set));
    PlayLevel(state, 0);
}
BENCHMARK(MinuteLevel)->Arg(71)->Unit(benchmark::kMillisecond);

// One load of the game scene and its first frame, every character of the collection included,
// with a level set of this many levels: every load builds from the installed set without copying
// it, so the cost stays flat.
void SceneLoad(benchmark::State& state) {
    Game game(false);
    LevelSet set = LevelSet::Current();
    const LevelDefinition first = set.levels.at(0);
    set.levels.assign(static_cast<std::size_t>(state.range(0)), first);
    LevelSet::SetCurrent(std::move(set));
    for (auto _ : state) {
        Game::Load(0);
        Runtime::Frame(1.0 / 60.0);
    }
}
BENCHMARK(SceneLoad)->Arg(10)->Arg(20000)->Unit(benchmark::kMillisecond);

// Frames in the middle of a run, after the track ahead is built. Frames that build a track
// module are counted apart. The screens (counters, bar, panel animations) allocate nothing here;
// what the other frames still allocate is built into the run: a pickup makes a side module that
// stays on the track as scenery (its own copy of its stripe material for the highlight fade, its
// wheel and painted-part lists), the finish line's confetti takes its particle pools once a level,
// and the stair repaint makes its colour steps the first time the process plays them.
// The whole scene, rendering (to a backend that draws nothing) included.
void FrameDuringPlay(benchmark::State& state) {
    Game game(true);
    Game::Load(0);
    for (int i = 0; i < 90; ++i)
        Runtime::Frame(1.0 / 60.0); // start, and a second and a half of play
    long long allocations = 0, quietFrames = 0, quietAllocations = 0;
    for (auto _ : state) {
        const int modulesBefore = LevelMaker::instance ? LevelMaker::instance->ModuleCounter() : 0;
        long long before = bench::allocationCount.load();
        Runtime::Frame(1.0 / 60.0);
        long long made = bench::allocationCount.load() - before;
        allocations += made;
        const bool built = LevelMaker::instance && LevelMaker::instance->ModuleCounter() != modulesBefore;
        if (!built) {
            ++quietFrames;
            quietAllocations += made;
        }
        if (Finish::done || GameManager::instance->gameStage != GameManager::GameStage::Play) {
            state.PauseTiming();
            Game::Load(0);
            for (int i = 0; i < 90; ++i)
                Runtime::Frame(1.0 / 60.0);
            state.ResumeTiming();
        }
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["allocs/frame_without_builds"] =
        quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0;
}
BENCHMARK(FrameDuringPlay)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
