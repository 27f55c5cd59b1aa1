/*
 * Zeroes the current runner's side length, then plays its fall.
 */
#include "src/level/GateTop.h"

#include "src/level/TrackRunner.h"

void GateTop::OnContactStart(engine::Collider&) {
    TrackRunner* runner = TrackRunner::Current();
    if (!runner) return;
    runner->SetSideLength(0);
    runner->PlayFall();
}
