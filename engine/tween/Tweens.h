#pragma once
// The tweens as a whole: the per-frame update and killing by target or all at once.
#include "engine/core/Object.h"

namespace engine {

class Tweens {
public:
    // Advances every running tween once: scaled ones by `deltaTime`, unscaled ones by
    // `unscaledDeltaTime`. TweenSystem calls it once per frame; a second call from inside a
    // callback is ignored.
    static void Update(float deltaTime, float unscaledDeltaTime);

    // Kills every top-level tween and sequence bound to `target` (tweens inside a sequence belong
    // to the sequence). With `complete` they jump to their end and run their callbacks first.
    // Returns how many were killed.
    static int Kill(const Ref<Object>& target, bool complete = false);
    static int KillAll(bool complete = false);
    // Kills, silently, every tween whose target has been destroyed.
    static int KillOrphans();
    static bool IsTweening(const Ref<Object>& target);
    // Top-level tweens and sequences still running.
    static int ActiveCount();
    // Forgets every tween; handles from before read as inactive.
    static void Reset();
};

} // namespace engine
