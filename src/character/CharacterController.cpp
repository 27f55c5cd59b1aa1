#include "src/character/CharacterController.h"

void CharacterController::Wind(bool on) {
    engine::ParticleEffect* wind = particleWind.get();
    if (!wind) return;
    if (on) {
        wind->gameObject()->SetActive(true);
        wind->Play();
    } else {
        wind->Stop();
        wind->gameObject()->SetActive(false);
    }
}

void CharacterController::SetTrailActive(bool active) {
    for (const auto& trail : particleTrail)
        if (engine::GameObject* object = trail.get()) object->SetActive(active);
}

// Until the sides and the per-row feedback join, the setter keeps the rule that a length at or
// below 0 is 0.
void CharacterController::SetSideLength(float value) { sideLength = value > 0 ? value : 0; }
