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
