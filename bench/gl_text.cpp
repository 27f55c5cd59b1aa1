// Text on the OpenGL ES backend: a menu of 16 buttons (a plain rect and a label each, in six
// scripts, a third of them best fit) on a 1080 x 1920 reference canvas, and 20 world labels, drawn
// offscreen at 540 x 960 from the baked distance-field atlases. Reports the heap allocations of a
// steady frame, the draw calls the frame's statistics count and those GL really received.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "BenchUi.h"
#include "GlBenchRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderSource.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Exactly half the canvas's 1080 x 1920 reference in both directions, so the menu keeps its
// proportions.
constexpr int Width = 540;
constexpr int Height = 960;

// UTF-8 bytes written as escapes. Build picks entries with i % 6, so a change in their number must
// be made there too.
const char* const Labels[] = {
    "Play",
    "Spielen",
    "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0\xD1\x82\xD1\x8C", // Играть
    "\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4",             // プレイ
    "\xED\x94\x8C\xEB\xA0\x88\xEC\x9D\xB4",             // 플레이
    "\xE5\xBC\x80\xE5\xA7\x8B",                         // 开始
};

// Member order matters: the backend pointer is borrowed from the renderer, and the pipeline is
// built on that backend. Members are destroyed in reverse, so the pipeline goes before the
// renderer.
struct Scene {
    bench::GlBenchRenderer renderer{Width, Height};
    GlRenderBackend* backend = renderer.backend.get();
    std::unique_ptr<RenderPipeline> pipeline;
    CanvasRenderSource canvas;

    // Without a backend the scene stays empty and the pipeline null; the benchmark then reports
    // the renderer's error.
    Scene() {
        if (!backend) return;
        pipeline = std::make_unique<RenderPipeline>(*backend);
        pipeline->AddUiSource(&canvas);
        Runtime::AddSystem(pipeline.get());
        Build();
    }
    // The canvas source is declared after the pipeline and would be destroyed first, so it is
    // taken off while both still exist. The pipeline is null when no backend came up.
    ~Scene() {
        if (pipeline) pipeline->RemoveUiSource(&canvas);
    }

    void Build() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = Camera::MainCameraTag;
        cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
        for (int i = 0; i < 20; ++i) {
            GameObject* go = GameObject::Create("Label");
            // Four columns at x -3, -1, 1 and 3, each label one unit deeper than the last: label 5
            // stands at x -1, z 5 and reads x6.
            go->transform()->SetPosition(
                {-3.0f + static_cast<float>(i % 4) * 2, 1, 4.0f + static_cast<float>(i)});
            auto* label = go->AddComponent<TextMesh>();
            label->text = "x" + std::to_string(i + 1);
            label->anchor = TextAnchor::MiddleCenter;
        }
        auto* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
        for (int i = 0; i < 16; ++i) {
            // Two columns and eight rows, with steps of 500 and 220 that leave 40 units between
            // buttons. The last one ends at 1020 across and 1820 down, inside the reference size.
            const Vector2 corner{static_cast<float>(60 + (i % 2) * 500),
                                 static_cast<float>(100 + (i / 2) * 220)};
            RectTransform* button = bench::AddRect("Button", canvasObject->transform(), corner, {460, 180});
            button->gameObject()->AddComponent<Image>()->color = Color{0.13f, 0.77f, 0.37f, 1};
            // An inset of 20 on every side: 20 + 420 + 20 fills the width of 460, and 20 + 140 +
            // 20 the height of 180.
            auto* text = bench::AddRect("Label", button->transform(), {20, 20}, {420, 140})
                             ->gameObject()
                             ->AddComponent<Text>();
            text->text = Labels[i % 6];
            text->fontSize = 64;
            // Since 3 divides 6, best fit always falls on entries 0 and 3 of Labels, on six of the
            // 16 buttons.
            text->bestFit = i % 3 == 0;
            text->alignment = TextAnchor::MiddleCenter;
            text->color = Color::White();
        }
    }
};

void GlTextFrame(benchmark::State& state) {
    Scene scene;
    if (!scene.backend) {
        state.SkipWithError(scene.renderer.error.c_str());
        return;
    }
    for (int i = 0; i < 10; ++i)
        Runtime::Frame(1.0 / 60.0);
    // Drains the warm-up's GL work so the first timed frame does not wait for it.
    glFinish();
    long long before = bench::allocationCount.load();
    for (auto _ : state) {
        Runtime::Frame(1.0 / 60.0);
        // Blocks until GL has finished the frame, so drawing is part of the measured time.
        glFinish();
    }
    state.counters["allocsPerFrame"] =
        benchmark::Counter(static_cast<double>(bench::allocationCount.load() - before) /
                           static_cast<double>(state.iterations()));
    // Both draw counts are taken as they stand after the loop, not averaged like the allocations.
    state.counters["drawCalls"] = scene.pipeline->stats().drawCalls;
    state.counters["glDrawCalls"] = scene.backend->frameStats().drawCalls;
    // A GL error marks the run as failed, so its timings do not pass for a valid result.
    if (scene.backend->glErrorCount() > 0) state.SkipWithError(scene.backend->firstGlError().c_str());
}
BENCHMARK(GlTextFrame)->Unit(benchmark::kMillisecond)->Iterations(400);

} // namespace

// The scene is built only once the benchmarks run, so the variable is set before that. The last
// argument of 1 replaces a value already in the environment.
int main(int argc, char** argv) {
    // llvmpipe reads its thread count when the first context is made.
    setenv("LP_NUM_THREADS", "2", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
