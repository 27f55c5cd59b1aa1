/*
 * Adds 0.5 to the current runner's side length, hiding itself even without one.
 */
#include "src/level/Pickup.h"

#include "engine/core/GameObject.h"
#include "src/level/TrackRunner.h"

void Pickup::OnContactStart(engine::Collider&) {
    if (TrackRunner* runner = TrackRunner::Current()) runner->AddSideLength(0.5f);
    gameObject()->SetActive(false);
}
