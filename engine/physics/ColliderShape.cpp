#include "engine/physics/ColliderShape.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

// Added to every |cos| between box axes: when two edges are (nearly) parallel their cross product
// is (nearly) zero and the edge-edge axes degenerate; the slack keeps rounding noise on such an
// axis from reporting a separation that is not there.
constexpr float ParallelSlack = 1e-5f;

} // namespace

ColliderShape ColliderShape::Box(const Vector3& center, const Quaternion& rotation,
                                 const Vector3& halfExtents) {
    ColliderShape shape;
    shape.kind = ShapeKind::Box;
    shape.center = center;
    shape.axes[0] = rotation * Vector3::Right();
    shape.axes[1] = rotation * Vector3::Up();
    shape.axes[2] = rotation * Vector3::Forward();
    shape.halfExtents = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    return shape;
}

ColliderShape ColliderShape::Sphere(const Vector3& center, float radius) {
    ColliderShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = center;
    shape.radius = std::fabs(radius);
    return shape;
}

void ColliderShape::ComputeAabb(Vector3& min, Vector3& max) const {
    Vector3 reach;
    if (kind == ShapeKind::Sphere) {
        reach = {radius, radius, radius};
    } else {
        for (int i = 0; i < 3; ++i)
            reach[i] = std::fabs(axes[0][i]) * halfExtents.x + std::fabs(axes[1][i]) * halfExtents.y +
                       std::fabs(axes[2][i]) * halfExtents.z;
    }
    min = center - reach;
    max = center + reach;
}

bool ColliderShape::Overlaps(const ColliderShape& other) const {
    if (kind == ShapeKind::Box)
        return other.kind == ShapeKind::Box ? BoxBox(*this, other) : SphereBox(other, *this);
    return other.kind == ShapeKind::Box ? SphereBox(*this, other) : SphereSphere(*this, other);
}

bool ColliderShape::SphereSphere(const ColliderShape& a, const ColliderShape& b) {
    float reach = a.radius + b.radius;
    return (b.center - a.center).SqrMagnitude() <= reach * reach;
}

bool ColliderShape::SphereBox(const ColliderShape& sphere, const ColliderShape& box) {
    // Distance from the sphere centre to the closest point of the box, measured in the box frame.
    Vector3 d = sphere.center - box.center;
    float sqr = 0;
    for (int i = 0; i < 3; ++i) {
        float along = std::fabs(Vector3::Dot(d, box.axes[i]));
        float outside = along - box.halfExtents[i];
        if (outside > 0) sqr += outside * outside;
    }
    return sqr <= sphere.radius * sphere.radius;
}

bool ColliderShape::BoxBox(const ColliderShape& a, const ColliderShape& b) {
    // Separating axes: the 3 face normals of each box and the 9 cross products of their edges,
    // all expressed in a's frame. r[i][j] is the cosine between a's axis i and b's axis j.
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + ParallelSlack;
        }
    Vector3 d = b.center - a.center;
    float t[3] = {Vector3::Dot(d, a.axes[0]), Vector3::Dot(d, a.axes[1]), Vector3::Dot(d, a.axes[2])};
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;

    for (int i = 0; i < 3; ++i) {
        float rb = eb.x * absR[i][0] + eb.y * absR[i][1] + eb.z * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea.x * absR[0][j] + ea.y * absR[1][j] + ea.z * absR[2][j];
        float along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(along) > ra + eb[j]) return false;
    }
    // Axis a_i x b_j. With (i, i1, i2) and (j, j1, j2) the cyclic orders, the projection of the
    // centre offset is t[i2] r[i1][j] - t[i1] r[i2][j], and each box reaches along it by its two
    // other half extents weighted by the matching cosines.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            float along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(along) > ra + rb) return false;
        }
    }
    return true;
}

bool ColliderShape::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                            float& distance, Vector3& normal) const {
    if (kind == ShapeKind::Sphere) {
        Vector3 m = origin - center;
        float b = Vector3::Dot(m, direction);
        float c = m.SqrMagnitude() - radius * radius;
        if (c <= 0) return false; // starts inside
        if (b > 0) return false;  // outside and pointing away
        float disc = b * b - c;
        if (disc < 0) return false;
        float hit = -b - std::sqrt(disc);
        if (hit > maxDistance) return false;
        distance = hit;
        normal = (origin + direction * hit - center).Normalized();
        return true;
    }
    // Slabs in the box frame: the ray is inside the box between the latest entry and the earliest exit.
    Vector3 local = origin - center;
    float enter = -Mathf::Infinity, exit = Mathf::Infinity;
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        float o = Vector3::Dot(local, axes[i]);
        float dir = Vector3::Dot(direction, axes[i]);
        float e = halfExtents[i];
        if (std::fabs(dir) < 1e-12f) {
            if (std::fabs(o) > e) return false;
            continue;
        }
        float t1 = (-e - o) / dir, t2 = (e - o) / dir;
        // Entering through the face whose outward normal points against the ray.
        float sign = dir > 0 ? -1.0f : 1.0f;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        if (t2 < exit) exit = t2;
        if (enter > exit) return false;
    }
    if (enterAxis < 0 || enter < 0 || enter > maxDistance) return false;
    distance = enter;
    normal = axes[enterAxis] * enterSign;
    return true;
}

} // namespace engine
