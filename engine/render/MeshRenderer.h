#pragma once
// Draws a mesh (usually a shared primitive such as Mesh::Box()) with the renderer's material at
// the object's world matrix. Renderers sharing mesh and material batch into one instanced draw.
#include <cstdint>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshHandle mesh, MaterialHandle material = nullptr);

    const MeshHandle& mesh() const { return meshHandle; }
    void SetMesh(MeshHandle value);

    Bounds bounds() const override;
    const Mesh* BatchMesh() const override { return meshHandle.get(); }
    bool CanDraw() const override { return meshHandle != nullptr; }

private:
    MeshHandle meshHandle;
    // World bounds are recomputed only when the transform or the mesh changed.
    mutable Bounds cachedBounds;
    mutable std::uint32_t cachedStamp = 0;
    mutable std::uint32_t cachedMeshVersion = 0;
    mutable const Mesh* cachedMesh = nullptr;
    mutable bool boundsValid = false;
};

} // namespace engine
