#pragma once
// Base of everything the pipeline draws: mesh renderers, 3D text labels and particle effects.
// An enabled renderer on an active object is in the pipeline's list; it is culled by its world
// bounds and sorted by its material.
//
// sharedMaterial() is the material in use, possibly shared with other renderers. material() makes
// this renderer's own copy the first time it is called and returns that copy from then on, so
// painting it never repaints another renderer or the shared material. Assigning a material
// (SetSharedMaterial / SetMaterial) drops the copy.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;
class RenderBackend;
struct CameraState;
struct RenderStats;

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    const MaterialHandle& sharedMaterial() const { return current; }
    void SetSharedMaterial(MaterialHandle value);
    const MaterialHandle& material();
    void SetMaterial(MaterialHandle value) { SetSharedMaterial(std::move(value)); }
    bool HasOwnMaterial() const { return ownsCopy; }

    // World-space box around what this renderer draws.
    virtual Bounds bounds() const = 0;
    // Drawn by some camera in the last rendered frame.
    bool isVisible() const;

    void OnEnable() override;
    void OnDisable() override;

    // ---- for the pipeline ----
    // Renderers that return a mesh are drawn as instances of it with their world matrix and
    // batched with their neighbours; the others draw themselves in DrawSelf.
    virtual const Mesh* BatchMesh() const { return nullptr; }
    // The matrix a batched mesh is drawn with.
    virtual const Matrix4x4& InstanceMatrix() const;
    virtual void DrawSelf(RenderBackend& backend, const CameraState& camera, RenderStats& stats) {}
    // Whether it can draw without a material (text falls back to the backend's own).
    virtual bool NeedsMaterial() const { return true; }
    // False when there is nothing to draw right now (no mesh, no text, no live particle).
    virtual bool CanDraw() const { return true; }
    virtual int DefaultRenderQueue() const { return RenderQueue::Geometry; }
    int EffectiveRenderQueue() const { return current ? current->renderQueue() : DefaultRenderQueue(); }
    void MarkVisible(std::int64_t frame) { visibleFrame = frame; }

    // Every enabled renderer on an active object, in no particular order.
    static const std::vector<Renderer*>& Enabled();

protected:
    Renderer() = default;

private:
    MaterialHandle current;
    bool ownsCopy = false;
    std::int32_t listIndex = -1;
    std::int64_t visibleFrame = -1;
};

} // namespace engine
