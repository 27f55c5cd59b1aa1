#include "src/level/Pickup.h"

#include "src/level/TrackContact.h"

void Pickup::OnContactStart(engine::Collider&) {
    TrackContact::AddSideLength(0.5f);
    gameObject()->SetActive(false);
}
