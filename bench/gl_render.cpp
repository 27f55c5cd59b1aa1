// Cost of one real frame on the OpenGL ES backend: ~400 boxes in 6 lit materials on a ground
// plane, 20 text labels, a directional light with shadows, drawn offscreen at 540 x 960 on
// Mesa's llvmpipe with two raster threads. The same scene runs with instancing and with one draw
// call per object; the end of the run prints the medians of 300 frames and their ratio.
//
// CPU time is the benchmark thread's (scene side, driver submission and llvmpipe's setup);
// wall time also covers waiting for llvmpipe's raster threads (each frame ends with glFinish).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <vector>

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "CounterReporter.h"
#include "OffscreenGl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/TextMesh.h"
#include "engine/render/egl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"

using namespace engine;

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

struct Scene : bench::OffscreenGl {
    static Scene& Get() {
        static Scene scene;
        return scene;
    }

    Scene() {
        if (Start(Width, Height)) Build();
    }

    void Build() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = Camera::MainCameraTag;
        auto* camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color{0.55f, 0.8f, 0.95f, 1};
        cam->transform()->SetPositionAndRotation({0, 7, -6}, Quaternion::Euler(28, 0, 0));
        GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetRotation(
            Quaternion::Euler(50, -30, 0));

        auto ground = std::make_shared<Material>("Lit");
        ground->SetColor(Color{0.95f, 0.85f, 0.6f, 1});
        GameObject* plane = GameObject::Create("Ground");
        plane->transform()->SetPosition({0, 0, 25});
        plane->transform()->SetLocalScale({14, 1, 60});
        plane->AddComponent<MeshRenderer>(Mesh::Plane(), ground);

        const Color colors[6] = {{1, 0.3f, 0.3f, 1}, {0.3f, 0.8f, 0.3f, 1}, {0.3f, 0.5f, 1, 1},
                                 {1, 0.8f, 0.2f, 1}, {0.9f, 0.4f, 0.9f, 1}, {0.3f, 0.9f, 0.9f, 1}};
        std::vector<MaterialHandle> materials;
        for (const Color& c : colors) {
            materials.push_back(std::make_shared<Material>("Lit"));
            materials.back()->SetColor(c);
        }
        // A 10 x 40 field of boxes along the track, every one in view.
        for (int i = 0; i < 400; ++i) {
            GameObject* box = GameObject::Create("Box");
            float x = -5.4f + static_cast<float>(i % 10) * 1.2f, z = 1.0f + static_cast<float>(i / 10) * 1.2f;
            box->transform()->SetPosition({x, 0.4f, z});
            box->transform()->SetLocalScale({0.8f, 0.8f + static_cast<float>(i % 3) * 0.4f, 0.8f});
            box->AddComponent<MeshRenderer>(Mesh::Box(), materials[static_cast<std::size_t>(i * 7 % 6)]);
        }
        for (int i = 0; i < 20; ++i) {
            GameObject* go = GameObject::Create("Label");
            go->transform()->SetPosition(
                {-4.0f + static_cast<float>(i % 4) * 2.7f, 2.5f, 3.0f + static_cast<float>(i) * 2});
            auto* label = go->AddComponent<TextMesh>();
            label->text = std::to_string(10 * (i + 1));
            label->text.insert(0, 1, '+');
            label->anchor = TextAnchor::MiddleCenter;
            label->characterSize = 0.8f;
        }
    }
};

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

void Frame(benchmark::State& state, bool instancing) {
    Scene& scene = Scene::Get();
    if (!scene.backend) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    scene.backend->SetInstancing(instancing);
    for (int i = 0; i < 10; ++i)
        Runtime::Frame(1.0 / 60.0);
    glFinish();
    long long before = bench::allocationCount.load();
    // The render thread's own CPU time of every frame, for a median that one slow frame cannot move.
    std::vector<double> cpuMs;
    cpuMs.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        double start = ThreadCpuMs();
        Runtime::Frame(1.0 / 60.0);
        glFinish();
        cpuMs.push_back(ThreadCpuMs() - start);
    }
    std::sort(cpuMs.begin(), cpuMs.end());
    if (!cpuMs.empty()) state.counters["medianThreadCpuMs"] = cpuMs[cpuMs.size() / 2];
    const RenderStats& stats = scene.backend->frameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["allocsPerFrame"] =
        benchmark::Counter(static_cast<double>(bench::allocationCount.load() - before) /
                           static_cast<double>(state.iterations()));
    if (scene.backend->glErrorCount() > 0) state.SkipWithError(scene.backend->firstGlError().c_str());
}

void GlFrameInstanced(benchmark::State& state) {
    Frame(state, true);
}
void GlFrameOneCallPerObject(benchmark::State& state) {
    Frame(state, false);
}

// 300 frames each: the median of their render-thread CPU time is the number to compare.
BENCHMARK(GlFrameInstanced)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(GlFrameOneCallPerObject)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

int main(int argc, char** argv) {
    bench::CounterReporter reporter;
    bench::RunGlBenchmarks(argc, argv, reporter);
    double instanced = reporter.Get("GlFrameInstanced", "medianThreadCpuMs");
    double single = reporter.Get("GlFrameOneCallPerObject", "medianThreadCpuMs");
    if (instanced > 0 && single >= 0)
        std::printf(
            "median render-thread CPU per frame over 300 frames: instanced %.2f ms, one call per object "
            "%.2f ms, ratio %.2f\n",
            instanced, single, single / instanced);
    benchmark::Shutdown();
    return 0;
}
