#pragma once
// Base of the collider shapes. A collider takes part in the physics world while it is enabled on
// an active object: it joins the world in OnEnable and leaves it in OnDisable. It belongs to the
// Rigidbody on its object or the nearest parent; without one it is static scenery.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
public:
    ~Collider() override;

    // In the object's local space.
    Vector3 center() const { return localCenter; }
    void SetCenter(const Vector3& value);
    // Stored for the game: triggers and solid colliders start contacts alike.
    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value) { trigger = value; }

    Rigidbody* attachedRigidbody() const;
    // World axis-aligned bounds of the shape as it stands now.
    Bounds bounds() const;
    // The shape in world space, from the transform as it stands now.
    virtual ColliderShape WorldShape() const = 0;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    Collider() = default;
    explicit Collider(const Vector3& center) : localCenter(center) {}
    // The cached world shape is stale: a size or centre changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    void LeaveWorld();

    Vector3 localCenter;
    bool trigger = false;
    PhysicsWorld* world = nullptr;
    std::uint32_t proxy = 0;
};

} // namespace engine
