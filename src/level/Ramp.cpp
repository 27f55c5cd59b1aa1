/*
 * Lifts the runner on a foot's contact: with the row at height 3 and up at 1, to 4.
 */
#include "src/level/Ramp.h"

#include "engine/core/Transform.h"
#include "src/level/Stair.h"
#include "src/level/TrackRunner.h"

void Ramp::OnContactStart(engine::Collider& other) {
    TrackRunner* runner = TrackRunner::Current();
    const Stair* row = stair.get();
    if (!runner || !row || !runner->IsFoot(other)) return;
    runner->LiftTo(row->transform()->position().y + up);
}
