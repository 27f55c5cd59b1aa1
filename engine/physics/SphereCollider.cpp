/*
 * Turns the local centre and radius into a world-space sphere.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void SphereCollider::SetRadius(float value) {
    sphereRadius = value;
    ShapeChanged();
}

ColliderShape SphereCollider::WorldShape() const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    // Absolute values count mirrored axes in full: radius 0.5 at scale (-2, 1, 1) becomes 1.
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return ColliderShape::Sphere(t->TransformPoint(center()), sphereRadius * scale);
}

} // namespace engine
