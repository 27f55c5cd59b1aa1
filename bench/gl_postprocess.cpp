// Cost of the post-processing pass with the shipped look (design.json) on the OpenGL ES backend,
// drawn offscreen at 540 x 960 on Mesa's llvmpipe with two raster threads, against a plain blit
// of the same frame (camera target onto itself, no material). A frame without either is measured
// too, so each pass's own cost is its frame minus that one; the three take turns frame by frame.
// The end of the run prints the medians of 300 frames of each, the ratio of the two passes' costs
// and the draw calls each adds.
//
// Wall time: llvmpipe rasterises on its own threads, and each frame ends with glFinish.
#include <benchmark/benchmark.h>

#include <time.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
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
#include "engine/render/CommandBuffer.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/egl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/resources/Resources.h"
#include "src/rendering/MobilePostprocessingRendererFeature.h"
#include "src/rendering/PostprocessSettingsLoader.h"

using namespace engine;

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

// The camera's picture blitted onto itself without a material: the least a full-screen pass costs.
class PlainBlitFeature : public ScriptableRendererFeature {
public:
    struct Pass : RenderPass {
        void Execute(ScriptableRenderContext& context, RenderingData&) override {
            CommandBuffer* cmd = CommandBufferPool::Get("Plain blit");
            cmd->Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::CameraTarget());
            context.ExecuteCommandBuffer(*cmd);
            CommandBufferPool::Release(cmd);
        }
    } pass;
    void Create() override { pass.renderPassEvent = RenderPassEvent::AfterRenderingTransparents; }
    void AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) override {
        renderer.EnqueuePass(&pass);
    }
};

struct Scene : bench::OffscreenGl {
    std::shared_ptr<PlainBlitFeature> plain = std::make_shared<PlainBlitFeature>();
    std::shared_ptr<MobilePostprocessingRendererFeature> post =
        std::make_shared<MobilePostprocessingRendererFeature>();

    static Scene& Get() {
        static Scene scene;
        return scene;
    }

    Scene() {
        if (!Start(Width, Height)) return;
        Resources::SetContentRoot(STILT_CONTENT_DIR);
        std::string source;
        if (!Resources::ReadText(MobilePostprocessingRendererFeature::ShaderFile, source, error) ||
            !backend->RegisterShader(MobilePostprocessingRendererFeature::ShaderName, "", source, error)) {
            backend = nullptr;
            return;
        }
        post->postprocessMaterial =
            std::make_shared<Material>(MobilePostprocessingRendererFeature::ShaderName);
        *post->settings = PostprocessSettingsLoader::Load();
        Build();
    }

    // A track of white and pink boxes under a blue sky, like the game's.
    static void Build() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = Camera::MainCameraTag;
        auto* camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color{0.55f, 0.82f, 1, 1};
        cam->transform()->SetPositionAndRotation({0, 6, -6}, Quaternion::Euler(30, 0, 0));
        GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetRotation(
            Quaternion::Euler(50, -30, 0));
        MaterialHandle white = std::make_shared<Material>("Lit"), pink = std::make_shared<Material>("Lit");
        white->SetColor(Color::White());
        pink->SetColor(Color{1, 0.33f, 0.72f, 1});
        for (int i = 0; i < 200; ++i) {
            GameObject* box = GameObject::Create("Box");
            box->transform()->SetPosition(
                {-2.5f + static_cast<float>(i % 5) * 1.25f, 0, static_cast<float>(i / 5)});
            box->transform()->SetLocalScale({1.2f, 0.4f, 0.95f});
            box->AddComponent<MeshRenderer>(Mesh::Box(), (i / 5) % 3 ? white : pink);
        }
    }

    // Both features stay on the pipeline; the frame's choice only switches them on or off.
    void Use(const ScriptableRendererFeature* feature) {
        plain->SetActive(feature == plain.get());
        post->SetActive(feature == post.get());
    }
};

double WallMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// One kind of frame: its wall times and its draw calls.
struct Measured {
    const ScriptableRendererFeature* feature;
    std::vector<double> wallMs;
    int drawCalls = 0;
    long long allocations = 0;

    double Median() {
        std::sort(wallMs.begin(), wallMs.end());
        return wallMs.empty() ? 0 : wallMs[wallMs.size() / 2];
    }
};

// The three kinds of frame take turns, so a busy machine slows them alike.
void PostprocessingAgainstPlainBlit(benchmark::State& state) {
    Scene& scene = Scene::Get();
    if (!scene.backend) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    scene.pipeline->AddFeature(scene.plain);
    scene.pipeline->AddFeature(scene.post);
    Measured kinds[] = {{nullptr, {}}, {scene.plain.get(), {}}, {scene.post.get(), {}}};
    for (Measured& kind : kinds) {
        kind.wallMs.reserve(static_cast<std::size_t>(state.max_iterations));
        scene.Use(kind.feature);
        for (int i = 0; i < 10; ++i)
            Runtime::Frame(1.0 / 60.0);
    }
    glFinish();
    for (auto _ : state)
        for (Measured& kind : kinds) {
            scene.Use(kind.feature);
            long long allocationsBefore = bench::allocationCount.load();
            double start = WallMs();
            Runtime::Frame(1.0 / 60.0);
            glFinish();
            kind.wallMs.push_back(WallMs() - start);
            kind.allocations += bench::allocationCount.load() - allocationsBefore;
            kind.drawCalls = scene.backend->frameStats().drawCalls;
        }
    const char* names[] = {"noPass", "plainBlit", "shipped"};
    for (int i = 0; i < 3; ++i) {
        state.counters[std::string(names[i]) + "Ms"] = kinds[i].Median();
        state.counters[std::string(names[i]) + "DrawCalls"] = kinds[i].drawCalls;
        state.counters[std::string(names[i]) + "AllocsPerFrame"] =
            static_cast<double>(kinds[i].allocations) / static_cast<double>(state.iterations());
    }
    if (scene.backend->glErrorCount() > 0) state.SkipWithError(scene.backend->firstGlError().c_str());
}

BENCHMARK(PostprocessingAgainstPlainBlit)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

int main(int argc, char** argv) {
    bench::CounterReporter reporter;
    bench::RunGlBenchmarks(argc, argv, reporter);
    const std::string run = "PostprocessingAgainstPlainBlit";
    double none = reporter.Get(run, "noPassMs"), plain = reporter.Get(run, "plainBlitMs"),
           post = reporter.Get(run, "shippedMs");
    if (none >= 0 && plain >= 0 && post >= 0) {
        double plainCost = plain - none, postCost = post - none;
        std::printf(
            "median wall time per frame over 300 frames each: no pass %.2f ms, plain blit %.2f ms (+%.2f), "
            "shipped post-processing %.2f ms (+%.2f)\n",
            none, plain, plainCost, post, postCost);
        if (plainCost > 0)
            std::printf("shipped post-processing costs %.2fx a plain blit\n", postCost / plainCost);
        double draws = reporter.Get(run, "noPassDrawCalls");
        std::printf("extra draw calls: plain blit %+.0f, shipped post-processing %+.0f\n",
                    reporter.Get(run, "plainBlitDrawCalls") - draws,
                    reporter.Get(run, "shippedDrawCalls") - draws);
    }
    benchmark::Shutdown();
    return 0;
}
