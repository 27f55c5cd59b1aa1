// The screens around a run: a frame with every screen built, the level layer up and the home
// screen in the middle of its hide animation, with its heap allocations; the same frames while
// the score counts, the progress bar glides and a panel comes and goes; and play frames with
// floating scores and coin flights running.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "engine/EngineSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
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
#include "src/level/CoinCounter.h"
#include "src/scene/FloatingFeedbackScene.h"
#include "src/scene/PanelTemplates.h"
#include "src/ui/panels/Panel.h"

namespace {

using namespace engine;

// The screens alone, or with the floating feedback over a character seen by the main camera.
void BuildScreens() {
    stilt::BuildScreens();
}
void BuildScreensWithFloatingFeedback() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = Camera::MainCameraTag;
    camera->AddComponent<Camera>();
    GameObject* character = GameObject::Create("Character");
    character->transform()->SetPosition({0, 0, 8});
    stilt::BuildScreens();
    stilt::BuildFloatingFeedback(character->transform());
}

struct Screens {
    std::unique_ptr<EngineSystems> systems = std::make_unique<EngineSystems>(true);
    CanvasRenderSource canvas;

    explicit Screens(void (*build)() = BuildScreens) {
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
        Runtime::RegisterScene(0, "Screens", build);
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

// Play frames while coins are taken every `state.range(0)` frames: each one floats a "+1" from where
// it was and sends a coin flying to the counter. Frames that take a coin are counted apart from
// the frames in between, in which only the running scores and flights move; those must allocate
// nothing once the pools are warm (the first round through every pooled copy is not measured).
void FloatingScoresFrame(benchmark::State& state) {
    Screens screens(BuildScreensWithFloatingFeedback);
    const int every = static_cast<int>(state.range(0));
    int frame = 0;
    int total = 0;
    auto takeCoinIfDue = [&] {
        if (frame++ % every != 0) return false;
        ++total;
        // As a coin does: its score from where it stood, and the counter's currency animation.
        ScoreAdded::Raise(1, total, Vector3{static_cast<float>(total % 5) - 2, 1, 10});
        CoinCounter::PlayCurrencyAnimation();
        return true;
    };
    for (int i = 0; i < 40 * every; ++i) {
        takeCoinIfDue();
        Runtime::Frame(1.0 / 60.0);
    }
    long long runningFrames = 0, runningAllocations = 0, coinFrames = 0, coinAllocations = 0;
    for (auto _ : state) {
        const long long before = bench::allocationCount.load();
        const bool coin = takeCoinIfDue();
        Runtime::Frame(1.0 / 60.0);
        const long long made = bench::allocationCount.load() - before;
        (coin ? coinFrames : runningFrames) += 1;
        (coin ? coinAllocations : runningAllocations) += made;
    }
    state.counters["allocs/running_frame"] =
        runningFrames ? static_cast<double>(runningAllocations) / static_cast<double>(runningFrames) : 0;
    state.counters["allocs/coin_frame"] =
        coinFrames ? static_cast<double>(coinAllocations) / static_cast<double>(coinFrames) : 0;
    state.counters["tweens"] = Tweens::ActiveCount();
}
BENCHMARK(FloatingScoresFrame)->Arg(6)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
