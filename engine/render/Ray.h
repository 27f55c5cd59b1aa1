#pragma once
// A half-line from an origin along a unit direction, as made by Camera::ScreenPointToRay.
#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Ray() = default;
    // The direction is normalised so distances along the ray are world units.
    Ray(const Vector3& rayOrigin, const Vector3& rayDirection)
        : origin(rayOrigin), direction(rayDirection.Normalized()) {}
};

} // namespace engine
