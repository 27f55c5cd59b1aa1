#include "src/level/Obstacle.h"

#include "src/level/TrackContact.h"

void Obstacle::OnContactStart(engine::Collider&) {
    TrackContact::AddSideLength(-0.5f);
    if (engine::Collider* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
}
