/*
 * Renders a frame through one backend: the cameras by depth, then the UI. For each camera, Collect
 * builds a sorted draw list and the active features enqueue passes; RunPasses and DrawRange then
 * take turns, so passes run before, between and after the opaque and transparent draws. Passes
 * record command buffers, which ExecuteCommandBuffer replays on the backend once it has resolved
 * the targets they name. The draw list, batch and pass position are members reused by each camera,
 * so cameras must not nest.
 */
#include "engine/render/RenderPipeline.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/Shader.h"
#include "engine/render/UiDrawContext.h"
#include "engine/render/UiRenderSource.h"

namespace engine {
namespace {

// The constructor saves the old value in `previous` and the destructor puts it back, so a pipeline
// made for a while can stand in for another.
RenderPipeline* current = nullptr;

// The dynamic class of a feature or pass, without namespaces, for error messages only.
std::string ClassNameOf(const std::type_info& type) {
    int status = 0;
    // With a null buffer the result is allocated with malloc, hence the free below. On failure it
    // is null, the raw type name is used, and freeing null does nothing.
    char* full = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && full) ? full : type.name();
    std::free(full);
    // In "engine::Renderer" the last "::" is at 6, so 8 characters go and "Renderer" remains.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

// A failing feature, pass or UI source is logged with its class and the frame goes on.
template <class T, class F> void Guarded(const T& who, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        // For a type with virtual functions, typeid on the reference gives the derived class, so
        // the message names the concrete pass rather than its base.
        Log::Error("RenderPipeline", ClassNameOf(typeid(who)) + " " + what + " failed: " + e.what());
    } catch (...) {
        Log::Error("RenderPipeline", ClassNameOf(typeid(who)) + " " + what + " failed");
    }
}

// Stable and in place: std::stable_sort takes a heap buffer, and these lists (cameras, passes, UI
// sources) hold a handful of entries.
template <class T, class Less> void StableSortInPlace(std::vector<T>& items, Less less) {
    // Insertion sort: each item is lifted out, greater ones shift right, and it drops into the
    // gap. An item passes another only when strictly less, so equal ones keep their order: keys 2,
    // 1a, 1b become 1a, 2, 1b and then 1a, 1b, 2.
    for (std::size_t i = 1; i < items.size(); ++i) {
        T item = items[i];
        std::size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j)
            items[j] = items[j - 1];
        items[j] = item;
    }
}

// One snapshot of camera, main light and ambient colour, so the backend, culling and sorting work
// from the same values for the whole camera.
CameraState MakeState(const Camera& camera) {
    CameraState s;
    const Transform* t = camera.transform();
    s.camera = &camera;
    s.view = camera.worldToCameraMatrix();
    s.projection = camera.projectionMatrix();
    s.position = t->position();
    s.rotation = t->rotation();
    s.target = camera.targetTexture.get();
    s.pixelRect = camera.pixelRect();
    s.clearFlags = camera.clearFlags;
    s.backgroundColor = camera.backgroundColor;
    // Without a main light, hasLight stays false and the light fields keep their defaults.
    if (const Light* light = Light::Main()) {
        s.hasLight = true;
        s.lightDirection = light->direction();
        // Intensity scales the colour but not alpha: (1, 0.5, 0) at intensity 0.5 gives (0.5,
        // 0.25, 0).
        s.lightColor = Color{light->color.r * light->intensity, light->color.g * light->intensity,
                             light->color.b * light->intensity, light->color.a};
    }
    s.ambientLight = RenderSettings::ambientLight;
    s.shadows = camera.renderShadows;
    return s;
}

} // namespace

RenderPipeline::RenderPipeline(RenderBackend& backend) : target(&backend), previous(current) {
    current = this;
    Shader::MarkAllGlobalsChanged();
}

void RenderPipeline::SetBackend(RenderBackend& backend) {
    target = &backend;
    // The new backend has seen no global value yet.
    Shader::MarkAllGlobalsChanged();
}

RenderPipeline::~RenderPipeline() {
    Runtime::RemoveSystem(this);
    // A pipeline that is not the current one leaves `current` alone, so a newer one stays in
    // charge.
    if (current == this) current = previous;
}

RenderPipeline* RenderPipeline::Current() {
    return current;
}

void RenderPipeline::AddFeature(std::shared_ptr<ScriptableRendererFeature> feature) {
    if (!feature) return;
    // A feature whose Create throws is logged and still joins the list. The call comes before the
    // move, which empties `feature`.
    Guarded(*feature, "Create", [&] { feature->Create(); });
    featureList.push_back(std::move(feature));
}

void RenderPipeline::RemoveFeature(const ScriptableRendererFeature* feature) {
    featureList.erase(std::remove_if(featureList.begin(), featureList.end(),
                                     [feature](const auto& f) { return f.get() == feature; }),
                      featureList.end());
}

void RenderPipeline::AddUiSource(UiRenderSource* source) {
    // A source listed twice would draw twice. The list holds plain pointers and owns nothing, so a
    // source must be removed before it is destroyed.
    if (source && std::find(uiSources.begin(), uiSources.end(), source) == uiSources.end())
        uiSources.push_back(source);
}

void RenderPipeline::RemoveUiSource(UiRenderSource* source) {
    uiSources.erase(std::remove(uiSources.begin(), uiSources.end(), source), uiSources.end());
}

void RenderPipeline::Render() {
    // Cleared at the start, so the numbers stay readable after the frame. A camera rendered on its
    // own through RenderCamera adds to them until the next Render.
    frameStats.Clear();
    target->BeginFrame(Screen::width(), Screen::height());
    Shader::UploadChangedGlobals(*target);
    const auto& cameras = Camera::allCameras();
    // A copy is sorted, which leaves the camera list itself in its own order. Lower depth renders
    // first, so a camera of higher depth draws over it on a shared target.
    cameraOrder.assign(cameras.begin(), cameras.end());
    StableSortInPlace(cameraOrder, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : cameraOrder)
        RenderCamera(*camera);
    RenderUi();
    target->EndFrame();
    temporaries.Trim(Time::frameCount);
}

void RenderPipeline::RenderCamera(Camera& camera) {
    // A pass could ask for another camera from within its Execute. Letting it through would
    // overwrite the draw list, pass queue and batch that the outer camera is still using.
    if (renderingCamera) {
        Log::Warning("RenderPipeline", "a camera cannot render while another one is rendering");
        return;
    }
    renderingCamera = &camera;
    ++frameStats.cameras;
    CameraState state = MakeState(camera);
    // View is applied first and projection second, so the planes come out in world space, where
    // the renderers' bounds are tested against them.
    Frustum frustum = Frustum::FromMatrix(state.projection * state.view);
    target->BeginCamera(state);
    Shader::UploadChangedGlobals(*target);

    Collect(camera, frustum, state);
    // The list is sorted by queue, so the first item above GeometryLast splits it in two. With no
    // such item this equals the list size and the transparent range is empty.
    auto firstTransparent = static_cast<std::size_t>(
        std::find_if(drawItems.begin(), drawItems.end(),
                     [](const DrawItem& d) { return d.queue > RenderQueue::GeometryLast; }) -
        drawItems.begin());

    RenderingData data;
    data.cameraData.camera = &camera;
    data.cameraData.pixelWidth = camera.pixelWidth();
    data.cameraData.pixelHeight = camera.pixelHeight();
    data.cameraData.view = state.view;
    data.cameraData.projection = state.projection;
    // Describes the camera's target for the passes, which receive it in Configure: the texture's
    // own depth and format if there is one, else the fallback values.
    data.cameraData.cameraTargetDescriptor = RenderTextureDescriptor{
        data.cameraData.pixelWidth, data.cameraData.pixelHeight,
        camera.targetTexture ? camera.targetTexture->depth() : 24,
        camera.targetTexture ? camera.targetTexture->format() : RenderTextureFormat::Default, 1};

    // Passes are enqueued afresh for each camera; leftovers from the last one would run again.
    renderer.queue.clear();
    for (const auto& feature : featureList)
        if (feature->isActive())
            Guarded(*feature, "AddRenderPasses", [&] { feature->AddRenderPasses(renderer, data); });
    StableSortInPlace(renderer.queue, [](const RenderPass* a, const RenderPass* b) {
        return static_cast<int>(a->renderPassEvent) < static_cast<int>(b->renderPassEvent);
    });
    // RunPasses carries on from this position in its three calls below, so it must be zero before
    // the first.
    nextPass = 0;

    // Each bound is exclusive. Of passes at 250, 300 and 500, the first runs here, the second
    // after the opaque draws, since 300 is not below 300, and the third after the transparent
    // ones.
    RunPasses(RenderPassEvent::AfterRenderingOpaques, data);
    DrawRange(0, firstTransparent, state);
    RunPasses(RenderPassEvent::AfterRenderingTransparents, data);
    DrawRange(firstTransparent, drawItems.size(), state);
    // The bound is the largest int, so it takes the passes that remain.
    RunPasses(static_cast<RenderPassEvent>(0x7FFFFFFF), data);
    CleanupPasses();

    // Runs after FrameCleanup, so only temporaries that no pass released are taken back and
    // reported by name.
    temporaries.ReleaseAll(leftovers, Time::frameCount);
    for (int id : leftovers)
        Log::Warning("RenderPipeline", "temporary render target '" + Shader::PropertyName(id) +
                                           "' was not released; released after the camera");
    target->EndCamera();
    renderingCamera = nullptr;
}

void RenderPipeline::Collect(const Camera& camera, const Frustum& frustum, const CameraState& state) {
    drawItems.clear();
    const Vector3 forward = state.rotation * Vector3::Forward();
    for (Renderer* r : Renderer::Enabled()) {
        int layer = r->gameObject()->layer;
        // The range check must come first, because shifting by a negative count or by 32 and more
        // is undefined. Layer 5 is drawn when bit 5 of the mask is set.
        if (layer < 0 || layer > 31 || !((camera.cullingMask >> layer) & 1u)) continue;
        const Material* mat = r->sharedMaterial().get();
        // A missing material rules out only those renderers that need one; others go on and draw
        // themselves.
        if ((!mat && r->NeedsMaterial()) || !r->CanDraw()) continue;
        Bounds b = r->bounds();
        if (!frustum.Intersects(b)) {
            // Only frustum misses count as culled, not renderers skipped above by layer, material
            // or CanDraw.
            ++frameStats.culledRenderers;
            continue;
        }
        const Mesh* mesh = r->BatchMesh();
        // Depth is measured along the view direction, not as straight distance: from the origin
        // looking down +z, a centre at (3, 0, 4) has depth 4, not 5. A null mesh or material keeps
        // the item out of batches.
        drawItems.push_back(DrawItem{r, mat, mesh, r->EffectiveRenderQueue(),
                                     Vector3::Dot(b.center - state.position, forward), mat ? mat->id() : 0,
                                     mesh ? mesh->id() : 0, r->GetInstanceID()});
    }
    std::sort(drawItems.begin(), drawItems.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // Opaque items are grouped by material and then mesh, so DrawRange finds equal pairs side
        // by side and can batch them; front to back decides only within a group. Transparent items
        // must blend over what lies behind them, so depth comes first, far before near: 10 is
        // drawn before 4.
        if (a.queue <= RenderQueue::GeometryLast) {
            if (a.materialId != b.materialId) return a.materialId < b.materialId;
            if (a.meshId != b.meshId) return a.meshId < b.meshId;
            if (a.depth != b.depth) return a.depth < b.depth;
        } else {
            if (a.depth != b.depth) return a.depth > b.depth;
            if (a.materialId != b.materialId) return a.materialId < b.materialId;
            if (a.meshId != b.meshId) return a.meshId < b.meshId;
        }
        // std::sort is not stable, so the instance id settles full ties; otherwise equal items
        // could swap places between frames.
        return a.order < b.order;
    });
}

void RenderPipeline::DrawRange(std::size_t begin, std::size_t end, const CameraState& state) {
    for (std::size_t i = begin; i < end; ++i) {
        const DrawItem& item = drawItems[i];
        item.renderer->MarkVisible(Time::frameCount);
        ++frameStats.visibleRenderers;
        if (item.mesh && item.material) {
            // Only neighbours in the list join. For one material and meshes A, A, B, A this gives
            // three draws, since reaching back past B would break the sorted order. A full batch
            // also starts a new one.
            bool joins = item.mesh == batchMesh && item.material == batchMaterial &&
                         batchMatrices.size() < static_cast<std::size_t>(MaxInstancesPerBatch);
            if (!joins) {
                FlushBatch();
                batchMesh = item.mesh;
                batchMaterial = item.material;
            }
            batchMatrices.push_back(item.renderer->InstanceMatrix());
        } else {
            // Items gathered so far come earlier in the sorted order, so they must be drawn before
            // this renderer draws itself.
            FlushBatch();
            Guarded(*item.renderer, "DrawSelf", [&] { item.renderer->DrawSelf(*target, state, frameStats); });
        }
    }
    // The last batch has to go out before the passes that follow this range, which may switch the
    // target.
    FlushBatch();
}

void RenderPipeline::FlushBatch() {
    // Matrices are added only after DrawRange has set the mesh and material, so a filled batch has
    // both pointers. An empty batch draws and counts nothing.
    if (!batchMatrices.empty()) {
        target->DrawMesh(*batchMesh, *batchMaterial, 0, batchMatrices, {});
        ++frameStats.drawCalls;
        ++frameStats.meshDraws;
        frameStats.instances += static_cast<int>(batchMatrices.size());
        // A mesh of 12 triangles drawn 100 times adds 1200.
        frameStats.triangles += static_cast<long long>(batchMesh->triangleCount() * batchMatrices.size());
        batchMatrices.clear();
    }
    // Forgetting the pair makes the next batched item start afresh and keeps no pointer to a mesh
    // beyond its draw.
    batchMesh = nullptr;
    batchMaterial = nullptr;
}

void RenderPipeline::RunPasses(RenderPassEvent below, RenderingData& data) {
    ScriptableRenderContext context(*this);
    while (nextPass < renderer.queue.size() &&
           static_cast<int>(renderer.queue[nextPass]->renderPassEvent) < static_cast<int>(below)) {
        // The position moves on before the pass runs, so a pass that throws is not tried again.
        RenderPass* pass = renderer.queue[nextPass++];
        ++frameStats.passes;
        CommandBuffer* cmd = CommandBufferPool::Get("Configure");
        Guarded(*pass, "Configure", [&] { pass->Configure(*cmd, data.cameraData.cameraTargetDescriptor); });
        // Replayed before Execute, so targets acquired in Configure exist by then. If Configure
        // throws, the commands it had recorded still run, and so does Execute.
        ExecuteCommandBuffer(*cmd);
        CommandBufferPool::Release(cmd);
        Guarded(*pass, "Execute", [&] { pass->Execute(context, data); });
    }
}

void RenderPipeline::CleanupPasses() {
    CommandBuffer* cmd = CommandBufferPool::Get("FrameCleanup");
    for (RenderPass* pass : renderer.queue) {
        // One buffer serves the passes in turn, and without the clear each would replay the
        // commands of those before it. Passes whose Execute failed are cleaned up too, so their
        // temporaries can still be released.
        cmd->Clear();
        Guarded(*pass, "FrameCleanup", [&] { pass->FrameCleanup(*cmd); });
        ExecuteCommandBuffer(*cmd);
    }
    CommandBufferPool::Release(cmd);
}

void RenderPipeline::RenderUi() {
    if (uiSources.empty()) return;
    uiOrder.assign(uiSources.begin(), uiSources.end());
    // Lower sort orders draw first and end up underneath; equal ones keep the order in which they
    // were added.
    StableSortInPlace(uiOrder, [](const UiRenderSource* a, const UiRenderSource* b) {
        return a->UiSortOrder() < b->UiSortOrder();
    });
    target->BeginUi(Screen::width(), Screen::height());
    UiDrawContext draw(*target, frameStats, Screen::width(), Screen::height());
    for (UiRenderSource* source : uiOrder)
        Guarded(*source, "RenderUi", [&] { source->RenderUi(draw); });
    target->EndUi();
}

// Success with a null `out` means the camera's own target, so callers must test the return value,
// not the pointer. False means the error is already logged and the command is to be dropped.
bool RenderPipeline::Resolve(const RenderTargetIdentifier& id, Texture*& out) {
    switch (id.kind) {
    case RenderTargetIdentifier::Kind::CameraTarget:
        out = nullptr;
        return true;
    case RenderTargetIdentifier::Kind::Temporary:
        // Looked up when the command runs, not when it was recorded, so an acquire earlier in the
        // same buffer counts.
        out = temporaries.Find(id.nameId);
        if (out) return true;
        Log::Error("CommandBuffer", "temporary render target '" + Shader::PropertyName(id.nameId) +
                                        "' is used without being acquired");
        return false;
    case RenderTargetIdentifier::Kind::Texture:
        out = id.texture.get();
        if (out) return true;
        Log::Error("CommandBuffer", "a command uses a texture that was destroyed");
        return false;
    case RenderTargetIdentifier::Kind::None:
        break;
    }
    Log::Error("CommandBuffer", "a command names no render target");
    return false;
}

bool RenderPipeline::ResolveDestination(const RenderTargetIdentifier& id, const RenderTexture*& out) {
    Texture* texture = nullptr;
    if (!Resolve(id, texture)) return false;
    // The cast turns null into null, so the camera target passes through; only a real texture of
    // another kind is refused below.
    out = dynamic_cast<const RenderTexture*>(texture);
    if (texture && !out) {
        Log::Error("CommandBuffer",
                   "'" + texture->name + "' is not a render texture and cannot be drawn into");
        return false;
    }
    return true;
}

void RenderPipeline::ExecuteCommandBuffer(const CommandBuffer& cmd) {
    const std::int64_t frame = Time::frameCount;
    for (const RenderCommand& c : cmd.commands()) {
        Texture* source = nullptr;
        const RenderTexture* destination = nullptr;
        switch (c.type) {
        case CommandType::SetRenderTarget:
            if (ResolveDestination(c.destination, destination)) target->SetRenderTarget(destination);
            break;
        case CommandType::ClearRenderTarget:
            // Clears whichever target is bound now, so its place among the commands matters.
            target->ClearRenderTarget(c.clearDepth, c.flag, c.color);
            break;
        case CommandType::Blit:
            // Both ends must resolve before anything is drawn. The break leaves only the switch,
            // so a bad command is skipped and the rest of the buffer still runs.
            if (!Resolve(c.source, source) || !ResolveDestination(c.destination, destination)) break;
            target->Blit(source, destination, c.material, c.pass);
            ++frameStats.drawCalls;
            ++frameStats.blits;
            break;
        case CommandType::CopyTexture:
            if (!Resolve(c.source, source) || !ResolveDestination(c.destination, destination)) break;
            target->CopyTexture(source, destination);
            ++frameStats.copies;
            break;
        case CommandType::GetTemporaryRT:
            temporaries.Acquire(c.nameId, c.descriptor, c.filter, frame);
            break;
        case CommandType::ReleaseTemporaryRT:
            temporaries.Release(c.nameId, frame);
            break;
        case CommandType::SetGlobalFloat:
            // A float travels in the x of the command's vector.
            Shader::SetGlobalFloat(c.nameId, c.value.x);
            break;
        case CommandType::SetGlobalVector:
            Shader::SetGlobalVector(c.nameId, c.value);
            break;
        case CommandType::SetGlobalTexture:
            if (Resolve(c.source, source)) Shader::SetGlobalTexture(c.nameId, source);
            break;
        case CommandType::SetKeyword:
            Shader::SetKeyword(c.nameId, c.flag);
            break;
        case CommandType::DrawMesh:
            // A span of one over the command's own matrix, drawn at once as a single instance.
            // DrawRange leaves no batch pending when it returns, so the order between geometry and
            // passes holds.
            target->DrawMesh(*c.mesh, *c.material, c.pass, {&c.matrix, 1}, {});
            ++frameStats.drawCalls;
            ++frameStats.meshDraws;
            ++frameStats.instances;
            frameStats.triangles += static_cast<long long>(c.mesh->triangleCount());
            break;
        }
        // Globals reach the backend in command order, before the next draw reads them.
        Shader::UploadChangedGlobals(*target);
    }
}

// Reaches beyond this pipeline: shader globals, render settings and the active render texture are
// shared static state. Features and UI sources stay registered.
void RenderPipeline::Reset() {
    temporaries.Clear();
    frameStats.Clear();
    Shader::ResetGlobals();
    RenderSettings::Reset();
    RenderTexture::SetActive(nullptr);
}

} // namespace engine
