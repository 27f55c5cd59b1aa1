#include "src/character/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "src/core/events/CameraShakeRequested.h"

void CameraShake::Awake() {
    if (engine::Transform* parent = transform()->parent()) originalPosition = parent->position();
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
    const engine::Vector2 c = engine::Random::insideUnitCircle();
    if (engine::Transform* parent = transform()->parent())
        parent->SetPosition(originalPosition +
                            engine::Vector3{c.x * currentIntensity, c.y * currentIntensity, 0});
    currentIntensity = engine::Mathf::Max(0.0f, currentIntensity - decay * engine::Time::unscaledDeltaTime);
}
