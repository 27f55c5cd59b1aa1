/*
 * Turns a view-projection matrix into six clip planes and rejects a box that lies wholly behind
 * any one of them.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    Frustum f;
    // Clip-space x >= -w becomes Dot(r3 + r0, p) >= 0, and the other five follow alike. The planes
    // stay unnormalised, which cannot change the sign Intersects tests.
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vector4& p : planes) {
        // Distance of the centre against the box's reach toward the plane's normal.
        float distance = p.x * box.center.x + p.y * box.center.y + p.z * box.center.z + p.w;
        float reach =
            std::fabs(p.x) * box.extents.x + std::fabs(p.y) * box.extents.y + std::fabs(p.z) * box.extents.z;
        if (distance + reach < 0) return false;
    }
    return true;
}

} // namespace engine
