#pragma once
#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// What a ray met first. The collider pointer is valid until something destroys it; keep a
// Ref<Collider> to hold on to it past the current call.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

} // namespace engine
