#include "engine/tween/TweenCore.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenPool.h"

namespace engine {

double TweenCore::LoopsDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return duration * loops;
}

double TweenCore::TotalDuration() const {
    return delay + LoopsDuration();
}

float TweenCore::EasedProgress(std::int64_t loopIndex, float fraction) const {
    float f = PlaysBackward(loopIndex) ? 1.0f - fraction : fraction;
    if (curvedEase) {
        // Pin the ends like the built-in eases, whatever the curve's keys say.
        if (f <= 0.0f) return 0.0f;
        if (f >= 1.0f) return 1.0f;
        return easeCurve.Evaluate(f);
    }
    return Easing::Evaluate(ease, f, overshoot);
}

void TweenCore::GoTo(double pos, bool forward, bool callbacks) {
    if (killed || TargetMissing()) return;
    if (!(pos > 0)) pos = 0;
    const double total = TotalDuration();
    if (pos > total) pos = total;
    position = pos;
    // Waiting out the delay, or parked at the start by a sequence: nothing to show.
    if (pos < delay && phase == Phase::Before) return;
    if (!started) {
        started = true;
        Startup();
    }

    const std::int64_t finalLoop = loops < 0 ? loop : loops - 1;
    const double t = pos > delay ? pos - delay : 0.0;
    std::int64_t target;
    double inLoop;
    float fraction;
    bool atEnd = false;
    if (duration <= 0) {
        // Zero-length loops all pass at the instant the delay ends.
        bool past = forward ? pos >= delay : pos > delay;
        target = past ? finalLoop : 0;
        inLoop = 0;
        fraction = past ? 1.0f : 0.0f;
        atEnd = past;
    } else if (loops >= 0 && t >= LoopsDuration()) {
        target = finalLoop;
        inLoop = duration;
        fraction = 1.0f;
        atEnd = true;
    } else {
        double whole = std::floor(t / duration);
        if (loops >= 0 && whole > finalLoop) whole = static_cast<double>(finalLoop);
        target = static_cast<std::int64_t>(whole);
        inLoop = t - whole * duration;
        fraction = static_cast<float>(inLoop / duration);
    }

    if (target != loop) {
        CrossLoops(loop, target, callbacks);
        if (killed) return;
        loop = target;
    }
    Render(target, inLoop, fraction, callbacks);
    if (killed) return;

    if (forward && atEnd)
        phase = Phase::After;
    else if (!forward && pos <= delay)
        phase = Phase::Before;
    else
        phase = Phase::Inside;

    if (callbacks && onUpdate) Call(onUpdate);
    if (killed || TargetMissing()) return;
    if (phase == Phase::After && callbacks && onComplete) Call(onComplete);
}

void TweenCore::CompleteNow(bool callbacks) {
    // A tween whose target is gone ends silently, here as in the update.
    if (killed || phase == Phase::After || TargetMissing()) return;
    if (!started) {
        started = true;
        Startup();
    }
    // Finish the loop in progress first: that is where the pending callbacks of a sequence are.
    Render(loop, duration, 1.0f, callbacks);
    if (killed) return;
    const std::int64_t finalLoop = loops < 0 ? loop : loops - 1;
    if (finalLoop != loop) {
        // The remaining loops are skipped, not played: only their end state is shown.
        Render(finalLoop, duration, 1.0f, false);
        if (killed) return;
        loop = finalLoop;
    }
    if (loops >= 0) position = TotalDuration();
    phase = Phase::After;
    if (callbacks && onComplete) Call(onComplete);
}

void TweenCore::Call(TweenCallback& callback) {
    TweenPool::BusyScope busy;
    // Run a moved-out copy so that a callback replacing itself does not destroy the closure it runs in.
    TweenCallback running = std::move(callback);
    callback = nullptr;
    const std::uint32_t edits = callbackEdits;
    try {
        running();
    } catch (const std::exception& e) {
        Log::Error("Tween", std::string("callback failed: ") + e.what());
    } catch (...) {
        Log::Error("Tween", "callback failed with an unknown exception");
    }
    if (callbackEdits == edits) callback = std::move(running);
}

} // namespace engine
