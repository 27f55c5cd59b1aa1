#pragma once
// What game code keeps of a tween or sequence: a slot and a generation, never a pointer. Once the
// tween is killed or completed the handle reads as inactive, and every call on it does nothing.
// Copies name the same tween.
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/InlineFunction.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : tweenId(id) {}

    // Alive: not yet killed or completed (a tween inside a running sequence is active).
    bool IsActive() const;
    // Active and not paused (a tween inside a sequence follows its sequence).
    bool IsPlaying() const;
    // Seconds played since the delay ended; with includeLoops false, within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or every loop (infinite for endless loops); the delay is not included.
    float Duration(bool includeLoops = true) const;

    // Stops the tween. No callbacks run unless `complete`, which first jumps to the end.
    void Kill(bool complete = false);
    // Jumps to the end and stops. With callbacks, the ones not reached yet run once, then OnComplete.
    void Complete(bool withCallbacks = true);

    TweenId id() const { return tweenId; }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a.tweenId.index == b.tweenId.index && a.tweenId.generation == b.tweenId.generation;
    }

protected:
    void ApplyEase(Ease ease, float overshoot);
    void ApplyEaseCurve(const AnimationCurve& curve);
    void ApplyDelay(float seconds);
    void ApplyLoops(int loops, LoopType type);
    void ApplyUnscaled(bool unscaled);
    void ApplyOnComplete(TweenCallback callback);
    void ApplyOnUpdate(TweenCallback callback);
    void ApplyTarget(const Ref<Object>& target, bool bind);
    void ApplyPaused(bool paused);

    TweenId tweenId;
};

} // namespace engine
