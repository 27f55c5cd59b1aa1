#pragma once
// A sphere of `radius` around `center`; the radius grows with the largest axis of the object's
// lossy scale, so a squashed object keeps a round collider that still holds it.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vector3& center = Vector3::Zero())
        : Collider(center), sphereRadius(radius) {}

    float radius() const { return sphereRadius; }
    void SetRadius(float value);

    ColliderShape WorldShape() const override;

private:
    float sphereRadius = 0.5f;
};

} // namespace engine
