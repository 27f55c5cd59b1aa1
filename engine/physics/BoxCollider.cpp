/*
 * Builds the world-space box from local size, centre and transform, and marks the cached shape
 * stale when the size changes.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& value) {
    boxSize = value;
    ShapeChanged();
}

ColliderShape BoxCollider::WorldShape() const {
    const Transform* t = transform();
    Vector3 half = Vector3::Scale(boxSize, t->lossyScale()) * 0.5f;
    return ColliderShape::Box(t->TransformPoint(center()), t->rotation(), half);
}

} // namespace engine
