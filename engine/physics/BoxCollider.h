#pragma once
// An oriented box: `size` in local units around `center`, turned with the object and scaled by
// its lossy scale.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vector3& size, const Vector3& center = Vector3::Zero())
        : Collider(center), boxSize(size) {}

    Vector3 size() const { return boxSize; }
    void SetSize(const Vector3& value);

    ColliderShape WorldShape() const override;

private:
    Vector3 boxSize{1, 1, 1};
};

} // namespace engine
