#pragma once
// What every tween and sequence shares: timing, loops, ease, target and callbacks, and the move to a
// point in time. Cores live in pool slots owned by TweenPool; game code reaches them only through
// handles, so a finished tween can never be reached through a dangling pointer.
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/InlineFunction.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class SequenceCore;

class TweenCore {
public:
    // Where a tween stands relative to its own time line, as last rendered.
    enum class Phase : std::uint8_t { Before, Inside, After };

    virtual ~TweenCore() = default;

    // Delay plus every loop; infinite for endless loops.
    double TotalDuration() const;
    // Every loop, without the delay.
    double LoopsDuration() const;
    bool TargetMissing() const { return hasTarget && target.IsMissing(); }
    bool Nested() const { return parent != nullptr; }
    // Timing may change only while nothing has been played and no sequence has laid it out.
    bool TimingLocked() const { return started || parent != nullptr; }

    // Moves to `pos` seconds since the tween began (delay included) and renders the value there.
    // `forward` tells which way time went, which matters for sequences and the finished state.
    void GoTo(double pos, bool forward, bool callbacks);
    // Jumps to the end of the last loop. Callbacks the current loop has not reached yet run once.
    void CompleteNow(bool callbacks);

    virtual SequenceCore* AsSequence() { return nullptr; }
    // Back to the state of a newly made core of the same type, so the pool can hand it out again.
    // Closures are destroyed here; storage a later use can fill again is kept.
    virtual void Renew() = 0;

    // Runs a user callback; a throw is logged and contained. The callback may replace itself.
    void Call(TweenCallback& callback);

    // Settings.
    Ref<Object> target;
    bool hasTarget = false;
    double delay = 0;
    double duration = 0; // one loop
    int loops = 1;       // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = Easing::DefaultOvershoot;
    // Replaces `ease` while `curvedEase` is set; kept across uses so setting a curve again reuses its keys.
    AnimationCurve easeCurve;
    bool curvedEase = false;
    bool unscaled = false;
    TweenCallback onComplete;
    TweenCallback onUpdate;
    std::uint32_t callbackEdits = 0;

    // State.
    double position = 0;
    std::int64_t loop = 0;
    Phase phase = Phase::Before;
    bool started = false;
    bool playing = true;
    bool killed = false;
    bool inStep = false;
    bool pendingComplete = false;
    bool pendingCompleteCallbacks = true;
    SequenceCore* parent = nullptr;
    std::uint32_t slot = 0;

protected:
    TweenCore() = default;
    // Renew assigns a fresh core over a used one.
    TweenCore& operator=(TweenCore&&) = default;

    // Renews `core` as a fresh Core while keeping the ease curve's storage.
    template <class Core> static void RenewKeepingStorage(Core& core) {
        AnimationCurve kept = std::move(core.easeCurve);
        kept.Clear();
        core = Core();
        core.easeCurve = std::move(kept);
    }

    // Progress through the loop (0..1) with yoyo direction and ease applied.
    float EasedProgress(std::int64_t loopIndex, float fraction) const;
    bool PlaysBackward(std::int64_t loopIndex) const {
        return loopType == LoopType::Yoyo && (loopIndex & 1) != 0;
    }

    // Captures start values the first time the tween is reached.
    virtual void Startup() {}
    // Applies the state at `fraction` (0..1) of loop `loopIndex`; `inLoop` is the same in seconds.
    virtual void Render(std::int64_t loopIndex, double inLoop, float fraction, bool callbacks) = 0;
    // Called when time crosses loop boundaries, before rendering in the new loop.
    virtual void CrossLoops(std::int64_t from, std::int64_t to, bool callbacks) {}
};

} // namespace engine
