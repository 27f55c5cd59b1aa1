#pragma once
// Draws a mesh (usually a shared primitive such as Mesh::Box()) with the renderer's material at
// the object's world matrix. Renderers sharing mesh and material batch into one instanced draw.
// A placement puts the mesh at a pose of its own inside the object, so one object can carry the
// look of an element without a child object for each visible part.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshHandle mesh, MaterialHandle material = nullptr);

    const MeshHandle& mesh() const { return meshHandle; }
    void SetMesh(MeshHandle value);

    // Position, rotation and scale of the mesh in the object's local space.
    void SetPlacement(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    bool HasPlacement() const { return hasPlacement; }

    Bounds bounds() const override;
    const Mesh* BatchMesh() const override { return meshHandle.get(); }
    const Matrix4x4& InstanceMatrix() const override;
    bool CanDraw() const override { return meshHandle != nullptr; }

private:
    MeshHandle meshHandle;
    Matrix4x4 placement = Matrix4x4::Identity();
    bool hasPlacement = false;
    mutable Matrix4x4 placedWorld;
    mutable std::uint32_t placedStamp = 0;
    mutable bool placedValid = false;
    // World bounds are recomputed only when the transform or the mesh changed.
    mutable Bounds cachedBounds;
    mutable std::uint32_t cachedStamp = 0;
    mutable std::uint32_t cachedMeshVersion = 0;
    mutable const Mesh* cachedMesh = nullptr;
    mutable bool boundsValid = false;
};

} // namespace engine
