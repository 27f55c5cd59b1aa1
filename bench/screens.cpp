// The screens around a run: a frame with every screen built, the level layer up and the home
// screen in the middle of its hide animation, with its heap allocations; and the same frames while
// the score counts, the progress bar glides and a panel comes and goes.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "engine/EngineSystems.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/TextFonts.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/UiDrawContext.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasRenderSource.h"
#include "src/core/events/LevelProgressAdded.h"
#include "src/core/events/LevelStarted.h"
#include "src/core/events/ScoreAdded.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/GameState.h"
#include "src/core/save/PolicyAcceptedSavable.h"
#include "src/scene/PanelTemplates.h"
#include "src/ui/panels/Panel.h"

namespace {

using namespace engine;

struct Screens {
    std::unique_ptr<EngineSystems> systems = std::make_unique<EngineSystems>(true);
    CanvasRenderSource canvas;

    Screens() {
        Log::SetMinimumLevel(LogLevel::Error);
        Runtime::Reset();
        Resources::SetContentRoot(STILT_CONTENT_DIR);
        Screen::SetSize(1080, 1920);
        // Measured with the baked atlases, as the game measures headless.
        TextMetrics::SetFonts(TextFonts::Load(STILT_FONTS_DIR));
        PreferenceStore::SetCurrent(nullptr);
        GameState::Default().Reload();
        GameSettings::Default().Reload();
        GameSettings::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
        systems->render().AddUiSource(&canvas);
        Runtime::RegisterScene(0, "Screens", [] { stilt::BuildScreens(); });
        Runtime::LoadScene(0);
        Runtime::Frame(1.0 / 60.0);
        Runtime::Frame(1.0 / 60.0);
        // The level layer comes up; the home screen takes "forever" to leave, so it animates in
        // every measured frame.
        for (Panel* panel : Panel::All())
            if (panel->gameObject()->name == "HomePanel") panel->animationDuration = 1e6f;
        LevelStarted::Raise(0, 0, 0.0f);
        for (int i = 0; i < 30; ++i)
            Runtime::Frame(1.0 / 60.0);
    }
    ~Screens() {
        systems->render().RemoveUiSource(&canvas);
        Runtime::Reset();
        systems.reset();
        TextMetrics::SetFonts({});
    }
};

template <class Body> void Measure(benchmark::State& state, Body&& body) {
    body();
    long long before = bench::allocationCount.load();
    for (auto _ : state)
        body();
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount.load() - before) / static_cast<double>(state.iterations());
}

// The whole frame of the UI: tweens, events, layout and drawing to a backend that draws nothing.
void ScreensFrame(benchmark::State& state) {
    Screens screens;
    Measure(state, [] { Runtime::Frame(1.0 / 60.0); });
    state.counters["ui_draws"] = screens.systems->render().stats().uiDraws;
}
BENCHMARK(ScreensFrame)->Unit(benchmark::kMicrosecond);

// What play asks of the screens: a coin every few frames (the score counter restarts its count and
// pop), progress now and then (the bar glides, its counter counts), and the currency panel shown
// and hidden in turn, each time completing the animation it was in. The first cycle (three seconds)
// is counted apart: it fills the tween pool; the frames after it show the steady cost.
void CountingFrame(benchmark::State& state) {
    Screens screens;
    Panel* currency = nullptr;
    for (Panel* panel : Panel::All())
        if (panel->gameObject()->name == "CurrencyPanel") currency = panel;
    int frame = 0, score = 0, progress = 0;
    auto playFrame = [&] {
        if (frame % 4 == 0) ScoreAdded::Raise(1, ++score, Vector3{});
        if (frame % 9 == 0) LevelProgressAdded::Raise(1, ++progress % 100, 100);
        if (currency && frame % 20 == 0) (frame / 20) % 2 ? currency->Hide(true) : currency->Show(true);
        Runtime::Frame(1.0 / 60.0);
        ++frame;
    };
    const long long beforeWarmUp = bench::allocationCount.load();
    for (int i = 0; i < 180; ++i)
        playFrame();
    // The runs after the first find the pool filled, so the first run's figure is the one kept.
    static const long long firstWarmUp = bench::allocationCount.load() - beforeWarmUp;
    state.counters["allocs_first_cycle"] = static_cast<double>(firstWarmUp);
    const long long before = bench::allocationCount.load();
    for (auto _ : state)
        playFrame();
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount.load() - before) / static_cast<double>(state.iterations());
    state.counters["tweens"] = Tweens::ActiveCount();
}
BENCHMARK(CountingFrame)->Unit(benchmark::kMicrosecond);

// Layout and canvas drawing alone, after the animation moved a step.
void LayoutAndDraw(benchmark::State& state) {
    Screens screens;
    NullRenderBackend backend;
    RenderStats stats;
    Measure(state, [&] {
        Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
        UiDrawContext draw(backend, stats, Screen::width(), Screen::height());
        screens.canvas.RenderUi(draw);
    });
}
BENCHMARK(LayoutAndDraw)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
