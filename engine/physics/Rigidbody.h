#pragma once
// Marks an object (and the colliders on it and below it) as one moving body. Nothing simulates
// forces: bodies are moved by code, kinematically, and the physics world only reports the
// contacts they start. A body counts from its Awake until it is destroyed, whatever its enabled
// flag says, as a body cannot be switched off.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

class Rigidbody : public Behaviour {
public:
    ~Rigidbody() override;

    bool isKinematic() const { return kinematic; }
    void SetIsKinematic(bool value) { kinematic = value; }
    // Stored for the game's sake; no gravity is simulated.
    bool useGravity() const { return gravity; }
    void SetUseGravity(bool value) { gravity = value; }

    Vector3 position() const;
    Quaternion rotation() const;
    // A kinematic move: it sets the transform, and the next physics step sees the new pose.
    void MovePosition(const Vector3& position);

    void Awake() final;
    void OnDestroy() final;

    // The body on `object` itself, or nullptr.
    static Rigidbody* On(const GameObject* object);
    // The body a collider on `transform` belongs to: the nearest one on it or above it.
    static Rigidbody* AttachedTo(const Transform* transform);
    // Grows whenever a body appears or goes away, so colliders know to look for theirs again.
    static std::uint32_t Version();

private:
    void Join();
    void Leave();

    bool kinematic = true;
    bool gravity = true;
    bool joined = false;
};

} // namespace engine
