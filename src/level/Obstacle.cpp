/*
 * Takes 0.5 from the current runner's side length; the collider is switched off even when there is
 * no runner.
 */
#include "src/level/Obstacle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "src/level/TrackRunner.h"

void Obstacle::OnContactStart(engine::Collider&) {
    if (TrackRunner* runner = TrackRunner::Current()) runner->AddSideLength(-0.5f);
    if (engine::Collider* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
}
