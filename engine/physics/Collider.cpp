/*
 * Connects a collider's lifetime to the physics world: enabling registers it, while disabling,
 * destroying or destructing takes it out.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    LeaveWorld();
}

void Collider::SetCenter(const Vector3& value) {
    localCenter = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world) world->MarkShapeDirty(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return Rigidbody::AttachedTo(transform());
}

Bounds Collider::bounds() const {
    Vector3 min, max;
    // Computed afresh, not read from the world's cache, so it also works while unregistered.
    WorldShape().ComputeAabb(min, max);
    return Bounds::FromMinMax(min, max);
}

void Collider::OnEnable() {
    if (PhysicsWorld* current = PhysicsWorld::Instance()) current->Register(*this);
}

void Collider::OnDisable() {
    LeaveWorld();
}
void Collider::OnDestroy() {
    LeaveWorld();
}

void Collider::LeaveWorld() {
    // Unregister clears world, so repeated calls from OnDisable, OnDestroy and the destructor do
    // nothing.
    if (world) world->Unregister(*this);
}

} // namespace engine
