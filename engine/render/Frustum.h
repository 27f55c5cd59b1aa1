#pragma once
// The six planes of a camera's view volume, for culling boxes.
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

class Frustum {
public:
    // Planes of a GL-style clip space (x, y, z in [-w, w]) of projection * view.
    static Frustum FromMatrix(const Matrix4x4& viewProjection);

    // False only when the box lies wholly outside one plane; a box near a corner may pass.
    bool Intersects(const Bounds& box) const;

    // (normal, d): a point p is inside when Dot(normal, p) + d >= 0. Left, right, bottom, top,
    // near, far.
    Vector4 planes[6];
};

} // namespace engine
