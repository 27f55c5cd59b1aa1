#include "src/level/GateTop.h"

#include "src/level/TrackContact.h"

void GateTop::OnContactStart(engine::Collider&) {
    CharacterController* character = CharacterController::instance;
    if (!character) return;
    character->SetSideLength(0);
    if (engine::Animator* animator = character->characterAnimator.get()) animator->Play("Fall");
}
