#include "src/level/SpeedBoost.h"

#include "src/level/TrackRunner.h"

void SpeedBoost::OnContactStart(engine::Collider& other) {
    TrackRunner* runner = TrackRunner::Current();
    // Set, not added: a boost taken while one runs restarts it.
    if (runner && runner->IsFoot(other)) runner->SetSpeedBoost(Boost);
}
