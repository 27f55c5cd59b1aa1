/*
 * Shakes by moving the parent's local position in LateUpdate: the position remembered in Awake
 * plus a random offset scaled by currentIntensity, which then decays. Starting from the remembered
 * position each time keeps the offsets from adding up.
 */
#include "src/character/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "src/core/events/CameraShakeRequested.h"

void CameraShake::Awake() {
    if (engine::Transform* parent = transform()->parent()) originalPosition = parent->localPosition();
    CameraShakeRequested::AddListener<&CameraShake::OnCameraShakeRequested>(this);
    subscribed = true;
}

void CameraShake::OnDestroy() {
    if (subscribed) CameraShakeRequested::RemoveListener<&CameraShake::OnCameraShakeRequested>(this);
    subscribed = false;
}

void CameraShake::OnCameraShakeRequested(const CameraShakeRequested& e) {
    Shake(e.Intensity);
}

void CameraShake::LateUpdate() {
    engine::Vector3 offset = engine::Vector3::Zero();
    if (currentIntensity > 0) {
        const engine::Vector2 circle = engine::Random::insideUnitCircle();
        offset = {circle.x * currentIntensity, circle.y * currentIntensity, 0};
    }
    if (engine::Transform* parent = transform()->parent()) {
        const engine::Vector3 target = originalPosition + offset;
        // At zero intensity the target is the original position, so the first quiet frame puts the
        // parent back and later ones skip the write.
        if (parent->localPosition() != target) parent->SetLocalPosition(target);
    }
    // Unscaled time lets the shake die out at the same pace while the game is slowed or paused.
    currentIntensity = engine::Mathf::Max(0.0f, currentIntensity - decay * engine::Time::unscaledDeltaTime);
}
