#pragma once
// The frame's rendering, run in the Render phase: for every enabled camera by increasing depth it
// culls the enabled renderers against the camera's frustum, sorts them (opaque by material and
// mesh so equal draws sit together, nearest first within a group; transparent farthest first),
// draws them with consecutive equal mesh + material merged into one instanced draw, and runs the
// renderer features' passes at their events. Then, once, the UI sources.
//
// Its owner adds it to the runtime's systems (where it runs in the Render phase); it leaves them
// by itself when destroyed. The most recent one is what Camera::Render and Texture2D::ReadPixels
// use. The backend is not owned. Steady-state frames allocate nothing: the
// draw list, batches, pass queue, command buffers and temporaries are all reused.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderingData.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/ScriptableRendererFeature.h"
#include "engine/render/TemporaryTargetPool.h"

namespace engine {

class Camera;
class CommandBuffer;
class Frustum;
class Material;
class Mesh;
class RenderBackend;
class RenderPass;
class Renderer;
class Texture;
class UiRenderSource;
struct CameraState;
struct RenderTargetIdentifier;

class RenderPipeline : public FrameSystem {
public:
    FramePhase phase() const override { return FramePhase::Render; }
    static constexpr int MaxInstancesPerBatch = 1023;

    explicit RenderPipeline(RenderBackend& backend);
    ~RenderPipeline() override;
    RenderPipeline(const RenderPipeline&) = delete;
    RenderPipeline& operator=(const RenderPipeline&) = delete;

    // The most recently made pipeline still alive, or null.
    static RenderPipeline* Current();
    RenderBackend& backend() const { return *target; }
    // Draws the next frames with this backend instead (one made again for a GPU context that was
    // lost and came back). Features, materials and targets stay: the new backend uploads them as it
    // first meets them; shaders registered on the old backend by name must be registered again.
    void SetBackend(RenderBackend& backend);

    // Calls the feature's Create() once, then asks it every camera and frame for passes.
    void AddFeature(std::shared_ptr<ScriptableRendererFeature> feature);
    void RemoveFeature(const ScriptableRendererFeature* feature);
    const std::vector<std::shared_ptr<ScriptableRendererFeature>>& features() const { return featureList; }

    void AddUiSource(UiRenderSource* source);
    void RemoveUiSource(UiRenderSource* source);

    // The frame: every enabled camera, then the UI.
    void Render() override;
    // One camera now, enabled or not (previews). Refused while another camera is rendering.
    void RenderCamera(Camera& camera);
    // Plays a command buffer on the backend (what ScriptableRenderContext does).
    void ExecuteCommandBuffer(const CommandBuffer& cmd);

    // This frame so far; cleared when the next frame starts rendering.
    const RenderStats& stats() const { return frameStats; }
    const TemporaryTargetPool& temporaryTargets() const { return temporaries; }

    void Reset() override;

private:
    struct DrawItem {
        Renderer* renderer;
        const Material* material;
        const Mesh* mesh;
        int queue;
        float depth;
        std::uint32_t materialId;
        std::uint32_t meshId;
        std::uint64_t order;
    };

    void Collect(const Camera& camera, const Frustum& frustum, const CameraState& state);
    void DrawRange(std::size_t begin, std::size_t end, const CameraState& state);
    void FlushBatch();
    void RunPasses(RenderPassEvent below, RenderingData& data);
    void CleanupPasses();
    void RenderUi();
    bool Resolve(const RenderTargetIdentifier& id, Texture*& out);
    bool ResolveDestination(const RenderTargetIdentifier& id, const RenderTexture*& out);

    RenderBackend* target;
    std::vector<std::shared_ptr<ScriptableRendererFeature>> featureList;
    std::vector<UiRenderSource*> uiSources;
    std::vector<UiRenderSource*> uiOrder;
    std::vector<Camera*> cameraOrder;
    std::vector<DrawItem> drawItems;
    std::vector<Matrix4x4> batchMatrices;
    const Mesh* batchMesh = nullptr;
    const Material* batchMaterial = nullptr;
    ScriptableRenderer renderer;
    std::size_t nextPass = 0;
    TemporaryTargetPool temporaries;
    std::vector<int> leftovers;
    RenderStats frameStats;
    Camera* renderingCamera = nullptr;
    RenderPipeline* previous = nullptr;
};

} // namespace engine
