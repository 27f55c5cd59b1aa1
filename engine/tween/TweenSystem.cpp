/*
 * Forwards the frame hooks to Tweens, handing over both delta times because each tween picks its
 * own clock.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace engine {

void TweenSystem::AfterRoutines() {
    Tweens::Update(Time::deltaTime, Time::unscaledDeltaTime);
}
void TweenSystem::SceneUnloaded() {
    Tweens::KillOrphans();
}
void TweenSystem::Reset() {
    Tweens::Reset();
}

} // namespace engine
