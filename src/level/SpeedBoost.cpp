#include "src/level/SpeedBoost.h"

#include "src/level/TrackContact.h"

void SpeedBoost::OnContactStart(engine::Collider& other) {
    if (!TrackContact::IsFoot(other)) return;
    // Set, not added: a boost taken while one runs restarts it.
    if (CharacterController* character = CharacterController::instance) character->speedBoost = Boost;
}
