// UI hit tests and frames on a menu-sized UI: 12 panels of 16 buttons (an image and a label each),
// half the panels masked, every other one in a canvas group, on a scaled canvas.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "BenchUi.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"

using namespace engine;
using bench::AddRect;

namespace {

constexpr int Panels = 12;
constexpr int ButtonsPerPanel = 16;

// Runtime and the button listeners hold pointers into this object, so it must stay at one address
// for as long as it lives.
struct Menu {
    InputSystem input;
    EventSystem events;
    long long clicks = 0;
    Vector2 lastButtonCentre;

    Menu() {
        Runtime::Reset();
        Screen::SetSize(1080, 1920);
        Runtime::AddSystem(&input);
        Runtime::AddSystem(&events);
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
        scaler->referenceResolution = {540, 960};
        // Each panel covers the same 540 x 960 area, so the panels stack and buttons with the same
        // b lie over one another.
        for (int p = 0; p < Panels; ++p) {
            RectTransform* panel = AddRect("Panel", canvas->transform(), {0, 0}, {540, 960});
            panel->gameObject()->AddComponent<Image>();
            if (p % 2 == 0) panel->gameObject()->AddComponent<Mask>();
            if (p % 2 == 1) panel->gameObject()->AddComponent<CanvasGroup>();
            for (int b = 0; b < ButtonsPerPanel; ++b) {
                // Four columns by four rows: b = 15 gives the corner (410, 710), and the 120 x 200
                // button ends at (530, 910), still inside the panel.
                Vector2 corner{20.0f + (b % 4) * 130.0f, 20.0f + (b / 4) * 230.0f};
                RectTransform* rt = AddRect("Button", panel->transform(), corner, {120, 200});
                rt->gameObject()->AddComponent<Image>();
                rt->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
                auto* label = AddRect("Label", rt->transform(), {10, 10}, {100, 40})
                                  ->gameObject()
                                  ->AddComponent<Text>();
                label->text = "Play";
                label->raycastTarget = false;
                // Overwritten on every pass, so it ends as the centre of the last button of panel
                // 11, which has a canvas group and no mask.
                lastButtonCentre = rt->GetWorldRect().center();
            }
        }
        Runtime::Frame(1.0 / 60.0);
    }
    // The systems are members, so Runtime has to let go of them before they are destroyed.
    ~Menu() {
        Runtime::RemoveSystem(&events);
        Runtime::RemoveSystem(&input);
        Runtime::Reset();
    }

    // What a renderer reads from every drawn graphic each frame.
    static float ReadAllRects() {
        // Stays in scope through the loop, so all the reads run under one layout pass.
        RectTransform::LayoutPass pass;
        float sum = 0;
        for (Graphic* g : Graphic::ActiveGraphics())
            sum += g->rectTransform()->GetWorldRect().x;
        return sum;
    }
};

// Reports allocations per iteration: 3000 of them over 1000 iterations give 3. The count starts
// after the warm-up call, so what only the first call allocates is left out.
template <class Body> void Measure(benchmark::State& state, const char* counter, Body&& body) {
    body(); // warm up the reusable lists
    long long before = bench::allocationCount.load();
    for (auto _ : state)
        body();
    state.counters[counter] =
        static_cast<double>(bench::allocationCount.load() - before) / static_cast<double>(state.iterations());
}

// The point lies inside 12 panel images and 12 button images, since the panels coincide; labels
// are not raycast targets.
void RaycastOverButton(benchmark::State& state) {
    Menu menu;
    Measure(state, "allocs/hit",
            [&] { benchmark::DoNotOptimize(UiRaycaster::RaycastTop(menu.lastButtonCentre)); });
}
BENCHMARK(RaycastOverButton);

void IdleFrameReadingEveryRect(benchmark::State& state) {
    Menu menu;
    Measure(state, "allocs/frame", [&] {
        Runtime::Frame(1.0 / 60.0);
        benchmark::DoNotOptimize(Menu::ReadAllRects());
    });
}
BENCHMARK(IdleFrameReadingEveryRect);

void TapFrame(benchmark::State& state) {
    Menu menu;
    Measure(state, "allocs/frame", [&] {
        // Press and release are both fed before the frame, so a single frame has the whole tap to
        // handle.
        Input::FeedPointerPress(menu.lastButtonCentre);
        Input::FeedPointerRelease(menu.lastButtonCentre);
        Runtime::Frame(1.0 / 60.0);
    });
    // Guards against timing taps that miss; the warm-up tap counts as well.
    if (menu.clicks == 0) state.SkipWithError("the taps clicked nothing");
}
BENCHMARK(TapFrame);

void RelayoutAfterScreenChange(benchmark::State& state) {
    Menu menu;
    bool wide = false;
    Measure(state, "allocs/relayout", [&] {
        wide = !wide;
        // The size alternates, so each timed call differs from the one before. "Wide" is about
        // proportions: 1080 / 1920 is 0.56, 1170 / 2532 is 0.46. No frame runs, so the cost is the
        // size change and the reads.
        Screen::SetSize(wide ? 1080 : 1170, wide ? 1920 : 2532);
        benchmark::DoNotOptimize(Menu::ReadAllRects());
    });
}
BENCHMARK(RelayoutAfterScreenChange);

} // namespace

BENCHMARK_MAIN();
