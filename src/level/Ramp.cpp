#include "src/level/Ramp.h"

#include "src/level/Stair.h"
#include "src/level/TrackContact.h"

void Ramp::OnContactStart(engine::Collider& other) {
    if (!TrackContact::IsFoot(other)) return;
    CharacterController* character = CharacterController::instance;
    const Stair* row = stair.get();
    if (!character || !row) return;
    engine::Transform* body = character->transform();
    engine::Vector3 position = body->position();
    position.y = row->transform()->position().y + up;
    body->SetPosition(position);
}
