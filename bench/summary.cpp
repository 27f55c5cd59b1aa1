// The level summary: a frame with the summary shown, its conversion sequence running (the continue
// button half way through its entrance) and the payout's coins flying to the currency bar, over
// the game's screens, with its heap allocations. Also counted (conversion_allocs): every allocation of the
// whole conversion after its first frame; they all come from the payout at 0.5 s, where the save system
// rewrites its documents and the currency bar's counter starts counting.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "engine/EngineSystems.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderPipeline.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderSource.h"
#include "src/core/assets/DesignLoader.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/ScoreAdded.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "src/core/save/PolicyAcceptedSavable.h"
#include "src/level/Coin.h"
#include "src/scene/PanelTemplates.h"
#include "src/scene/SummaryScene.h"
#include "src/ui/meta/UIParticleJumpAnimation.h"
#include "src/ui/panels/LevelSummaryPanel.h"

namespace {

using namespace engine;

constexpr double Frame = 1.0 / 60.0;

struct Summary {
    std::unique_ptr<EngineSystems> systems = std::make_unique<EngineSystems>(true);
    CanvasRenderSource canvas;
    long long conversionAllocations = 0;

    Summary() {
        Log::SetMinimumLevel(LogLevel::Error);
        Runtime::Reset();
        Resources::SetContentRoot(STILT_CONTENT_DIR);
        std::string error;
        DesignLoader::Load(error);
        Screen::SetSize(1080, 1920);
        PreferenceStore::SetCurrent(nullptr);
        GameState::Default().Reload();
        GameSettings::Default().Reload();
        GameSettings::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
        systems->render().AddUiSource(&canvas);
        Runtime::RegisterScene(0, "Summary", [] {
            stilt::BuildScreens();
            stilt::BuildLevelSummaryScreens();
        });
        Runtime::LoadScene(0);
        Runtime::Frame(Frame);
        Runtime::Frame(Frame);
        // 20 coins, 3 bonus steps: the summary opens and, 0.25 s later, starts its conversion.
        ScoreAdded::Raise(20, 20, Vector3::Zero());
        Coin::scoreMultiplier = 3;
        LevelFinished::Raise(0, LevelResult::Completed, 0);
        for (int i = 0; i < 16; ++i)
            Runtime::Frame(Frame);
        // The first frame of the conversion is behind; count the rest of it, to 4.6 s.
        const long long before = bench::allocationCount.load();
        for (int i = 0; i < 276; ++i)
            Runtime::Frame(Frame);
        conversionAllocations = bench::allocationCount.load() - before;
    }
    ~Summary() {
        Time::timeScale = 1;
        systems->render().RemoveUiSource(&canvas);
        Runtime::Reset();
        systems.reset();
    }
    // Opens the summary again and stops its clock in the continue button's entrance, with the
    // coins of the payout still in flight, so every measured frame runs both.
    static void HoldInTheEntrance() {
        Runtime::LoadScene(0);
        Runtime::Frame(Frame);
        Runtime::Frame(Frame);
        // The flight runs on real time: it is made to take "forever" instead.
        if (auto* flight = Runtime::FindObjectOfType<UIParticleJumpAnimation>()) flight->duration = 1e5f;
        ScoreAdded::Raise(20, 20, Vector3::Zero());
        LevelFinished::Raise(0, LevelResult::Completed, 0);
        // 0.25 s of show, then 1.6 s into the conversion.
        for (int i = 0; i < 111; ++i)
            Runtime::Frame(Frame);
        Time::timeScale = 1e-6f;
    }
};

void SummaryConversionFrame(benchmark::State& state) {
    Summary summary;
    summary.HoldInTheEntrance();
    Runtime::Frame(Frame);
    const auto* panel = Runtime::FindObjectOfType<LevelSummaryPanel>();
    const auto* flight = Runtime::FindObjectOfType<UIParticleJumpAnimation>();
    const float scale = panel ? panel->nextLevelButtonBasicGroup->transform()->localScale().x : 0;
    if (!panel || !panel->isShown() || scale <= 0 || scale >= 1 || !flight || !flight->IsJumping()) {
        state.SkipWithError("the summary is not in its continue button's entrance with coins in flight");
        return;
    }
    const long long before = bench::allocationCount.load();
    for (auto _ : state)
        Runtime::Frame(Frame);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount.load() - before) / static_cast<double>(state.iterations());
    state.counters["conversion_allocs"] = static_cast<double>(summary.conversionAllocations);
    state.counters["ui_draws"] = summary.systems->render().stats().uiDraws;
}
BENCHMARK(SummaryConversionFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
