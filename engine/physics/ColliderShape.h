#pragma once
// A collider's shape in world space: an oriented box or a sphere. The physics world caches one per
// collider and rebuilds it only when the collider or its transform changed.
//
// Touching counts as overlapping: two shapes that share a face, an edge or a point overlap, and so
// do boxes closer than a hair (about 1e-5 of their size), which keeps near-parallel edges from
// reporting a false gap through rounding.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class ShapeKind : std::uint8_t { Box, Sphere };

struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center;
    // Unit world axes of a box (its local x, y, z).
    Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 halfExtents;
    float radius = 0;

    static ColliderShape Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
    static ColliderShape Sphere(const Vector3& center, float radius);

    // The smallest world axis-aligned box around the shape.
    void ComputeAabb(Vector3& min, Vector3& max) const;
    bool Overlaps(const ColliderShape& other) const;
    // First hit of the ray origin + t * direction (direction of unit length) with 0 <= t <= maxDistance.
    // A ray that starts inside the shape does not hit it.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                 Vector3& normal) const;

    static bool BoxBox(const ColliderShape& a, const ColliderShape& b);
    static bool SphereBox(const ColliderShape& sphere, const ColliderShape& box);
    static bool SphereSphere(const ColliderShape& a, const ColliderShape& b);
};

} // namespace engine
