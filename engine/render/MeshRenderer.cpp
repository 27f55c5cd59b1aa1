/*
 * Combines the object's transform with an optional placement and derives world bounds from the
 * result. bounds() takes its matrix from InstanceMatrix(), and both cache what they compute
 * against the transform's change stamp; the setters drop the caches their value feeds.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <utility>

#include "engine/core/Transform.h"

namespace engine {

MeshRenderer::MeshRenderer(MeshHandle mesh, MaterialHandle material) : meshHandle(std::move(mesh)) {
    SetSharedMaterial(std::move(material));
}

void MeshRenderer::SetMesh(MeshHandle value) {
    meshHandle = std::move(value);
    // A new mesh could be allocated at the address of a freed one, so the pointer comparison in
    // bounds() is not enough by itself.
    boundsValid = false;
}

void MeshRenderer::SetPlacement(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    placement = Matrix4x4::TRS(position, rotation, scale);
    hasPlacement = true;
    placedValid = false;
    boundsValid = false;
}

const Matrix4x4& MeshRenderer::InstanceMatrix() const {
    const Transform* t = transform();
    if (!hasPlacement) return t->localToWorldMatrix();
    if (!placedValid || placedStamp != t->ChangeStamp()) {
        // The placement applies first, then the object's matrix.
        placedWorld = Matrix4x4::MultiplyAffine(t->localToWorldMatrix(), placement);
        placedStamp = t->ChangeStamp();
        placedValid = true;
    }
    return placedWorld;
}

Bounds MeshRenderer::bounds() const {
    const Transform* t = transform();
    const Mesh* m = meshHandle.get();
    if (!m) return Bounds{t->position(), Vector3::Zero()};
    const Matrix4x4& world = InstanceMatrix();
    if (boundsValid && cachedStamp == t->ChangeStamp() && cachedMesh == m &&
        cachedMeshVersion == m->version())
        return cachedBounds;
    // The box around a transformed box: the centre moves with the matrix, each extent is the sum
    // of the absolute matrix row times the local extents.
    const Bounds& local = m->bounds();
    Vector3 center = world.MultiplyPoint3x4(local.center);
    Vector3 e = local.extents;
    // For a unit cube turned 45 degrees about y, the x extent is 0.5 * 0.707 + 0.5 * 0.707 =
    // 0.707; without fabs the terms could cancel.
    Vector3 extents;
    for (int row = 0; row < 3; ++row)
        extents[row] =
            std::fabs(world(row, 0)) * e.x + std::fabs(world(row, 1)) * e.y + std::fabs(world(row, 2)) * e.z;
    cachedBounds = Bounds{center, extents};
    cachedStamp = t->ChangeStamp();
    cachedMesh = m;
    cachedMeshVersion = m->version();
    boundsValid = true;
    return cachedBounds;
}

} // namespace engine
