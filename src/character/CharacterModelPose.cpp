/*
 * Turns the animator's current state and normalized time into a position and pitch for the figure
 * and mirrored angles for the arms. Awake hashes the state names that LateUpdate compares against.
 * Each frame writes absolute local values, so nothing accumulates and an unmatched state falls
 * back to the defaults.
 */
#include "src/character/CharacterModelPose.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace {

constexpr float HopHeight = 0.8f;
constexpr float FallDegrees = 80.0f;
constexpr float SkateLeanDegrees = 12.0f;

} // namespace

void CharacterModelPose::Awake() {
    skateState = engine::Animator::StringToHash("Skate");
    jumpState = engine::Animator::StringToHash("Jump");
    fallState = engine::Animator::StringToHash("Fall");
}

void CharacterModelPose::LateUpdate() {
    engine::Animator* source = animator.get();
    engine::Transform* body = figure.get();
    if (!source || !body) return;
    const int state = source->currentState();
    const float t = source->normalizedTime();
    // The fraction restarts the skate bob and the hop with each pass of the state: 2.25 gives
    // 0.25.
    const float cycle = t - std::floor(t);

    engine::Vector3 offset{0, 0, 0};
    float pitch = 0, arms = 10;
    if (state == skateState) {
        offset.y = -0.08f + 0.03f * std::sin(cycle * 2 * engine::Mathf::PI);
        pitch = SkateLeanDegrees;
        arms = 60;
    } else if (state == jumpState) {
        offset.y = HopHeight * std::sin(cycle * engine::Mathf::PI);
        arms = 160;
    } else if (state == fallState) {
        // Clamped, not wrapped, so the figure stays down after the state has run through: 0.5
        // gives -40 degrees, 1 and beyond -80.
        const float k = engine::Mathf::Clamp01(t);
        pitch = -FallDegrees * k;
        offset.y = -0.3f * k;
        arms = 120;
    }
    body->SetLocalPosition(offset);
    body->SetLocalRotation(engine::Quaternion::Euler(pitch, 0, 0));
    if (engine::Transform* left = armLeft.get())
        left->SetLocalRotation(engine::Quaternion::Euler(0, 0, -arms));
    if (engine::Transform* right = armRight.get())
        right->SetLocalRotation(engine::Quaternion::Euler(0, 0, arms));
}
