// Cost of one frame of the scene-side renderer for a built track: culling, sorting, batching and a
// post-processing-like pass with temporaries, against a backend that draws nothing. Also counts
// heap allocations per frame, which must be zero once the frame has warmed up.
#include "AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderingData.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/ScriptableRendererFeature.h"

using namespace engine;

namespace {

// Copy, downsampled blur and composite, as the game's post-processing does every frame.
class PostPass : public RenderPass {
public:
    MaterialHandle material = std::make_shared<Material>("Post");
    int copy = Shader::PropertyToID("_SourceCopy"), temp = Shader::PropertyToID("_TempRT1");
    int offset = Shader::PropertyToID("_BlurOffset");

    void Execute(ScriptableRenderContext& context, RenderingData& data) override {
        CommandBuffer* cmd = CommandBufferPool::Get("Post");
        RenderTextureDescriptor d = data.cameraData.cameraTargetDescriptor;
        d.depthBufferBits = 0;
        cmd->GetTemporaryRT(copy, d, FilterMode::Bilinear);
        cmd->CopyTexture(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier(copy));
        d.width /= 4;
        d.height /= 4;
        cmd->GetTemporaryRT(temp, d, FilterMode::Bilinear);
        cmd->SetGlobalFloat(offset, 1.0f);
        cmd->Blit(RenderTargetIdentifier(copy), RenderTargetIdentifier(temp), material, 3);
        cmd->Blit(RenderTargetIdentifier(temp), RenderTargetIdentifier(copy), material, 3);
        cmd->ReleaseTemporaryRT(temp);
        cmd->Blit(RenderTargetIdentifier(copy), RenderTargetIdentifier::CameraTarget(), material, 0);
        context.ExecuteCommandBuffer(*cmd);
        CommandBufferPool::Release(cmd);
    }
    void FrameCleanup(CommandBuffer& cmd) override { cmd.ReleaseTemporaryRT(copy); }
};

class PostFeature : public ScriptableRendererFeature {
public:
    PostPass pass;
    void Create() override { pass.renderPassEvent = RenderPassEvent::AfterRenderingTransparents; }
    void AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) override {
        renderer.EnqueuePass(&pass);
    }
};

// A straight track of `boxes` steps along +z in six alternating colours, seen from behind.
Camera* BuildTrack(int boxes) {
    std::vector<MaterialHandle> colours;
    for (int i = 0; i < 6; ++i)
        colours.push_back(std::make_shared<Material>("Lit"));
    for (int i = 0; i < boxes; ++i) {
        GameObject* step = GameObject::Create("step");
        step->transform()->SetPosition({static_cast<float>(i % 3) - 1.0f, 0, static_cast<float>(i / 3)});
        step->AddComponent<MeshRenderer>(Mesh::Box(), colours[static_cast<std::size_t>(i) % colours.size()]);
    }
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = Camera::MainCameraTag;
    cam->transform()->SetPosition({0, 6, -8});
    cam->transform()->SetEulerAngles({25, 0, 0});
    return cam->AddComponent<Camera>();
}

void BM_RenderTrack(benchmark::State& state) {
    Runtime::Reset();
    NullRenderBackend backend;
    RenderPipeline pipeline(backend);
    pipeline.AddFeature(std::make_shared<PostFeature>());
    const int boxes = static_cast<int>(state.range(0));
    Camera* camera = BuildTrack(boxes);
    const float trackLength = static_cast<float>(boxes / 3);
    // Warm up: vectors, pools and temporaries reach their steady size.
    for (int i = 0; i < 3; ++i)
        pipeline.Render();
    std::size_t before = bench::allocationCount.load();
    float run = 0;
    for (auto _ : state) {
        // The camera follows the runner along the first half of the track, so culling sees a
        // changing view with the rest of the track ahead.
        run += 0.05f;
        if (run > trackLength * 0.5f) run = 0;
        camera->transform()->SetPosition({0, 6, run - 8});
        pipeline.Render();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocationCount.load() - before) /
                           static_cast<double>(state.iterations()));
    state.counters["draws"] = pipeline.stats().meshDraws;
    state.counters["visible"] = pipeline.stats().visibleRenderers;
    Runtime::Reset();
}
BENCHMARK(BM_RenderTrack)->Arg(300)->Arg(1000)->Arg(3000);

} // namespace

BENCHMARK_MAIN();
