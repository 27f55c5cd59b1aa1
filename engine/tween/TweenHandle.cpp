/*
 * Turns a stored id into a live core through TweenPool::Find on every call, so nothing here holds
 * a pointer between calls and a stale id reads as zero or false, or does nothing. Setters write
 * straight into the core, except that delay and loops are refused once its timing is locked.
 * Ending a tween goes through the pool, which decides when the slot can be released.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenPool.h"

namespace engine {
namespace {

// The pool steps top-level tweens only, so the outermost sequence decides whether a nested one is
// playing.
const TweenCore* Root(const TweenCore* c) {
    while (c->parent)
        c = c->parent;
    return c;
}

// Timing settings shape the layout of a sequence and the play head of a started tween.
bool TimingEditable(const TweenCore* c, const char* what) {
    if (!c->TimingLocked()) return true;
    Log::Warning("Tween", std::string(what) + " ignored: the tween has started or belongs to a sequence");
    return false;
}

// NaN, infinite and negative delays all become 0, which keeps positions finite.
float Seconds(float value) {
    return std::isfinite(value) && value > 0 ? value : 0.0f;
}

} // namespace

bool TweenHandle::IsActive() const {
    return TweenPool::Find(tweenId) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenCore* c = TweenPool::Find(tweenId);
    return c && Root(c)->playing;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const TweenCore* c = TweenPool::Find(tweenId);
    if (!c) return 0.0f;
    double played = c->position > c->delay ? c->position - c->delay : 0.0;
    if (!includeLoops && c->duration > 0) {
        // The end of the last loop reads as a full loop, not as zero.
        double inLoop = played - static_cast<double>(c->loop) * c->duration;
        // GoTo moves position before loop, so code it runs in between can see them disagree: with
        // no delay, duration 2, position 5 and loop still 0, the raw 5 is clamped to 2.
        played = inLoop < 0 ? 0 : (inLoop > c->duration ? c->duration : inLoop);
    }
    return static_cast<float>(played);
}

float TweenHandle::Duration(bool includeLoops) const {
    const TweenCore* c = TweenPool::Find(tweenId);
    if (!c) return 0.0f;
    return static_cast<float>(includeLoops ? c->LoopsDuration() : c->duration);
}

void TweenHandle::Kill(bool complete) {
    TweenCore* c = TweenPool::Find(tweenId);
    if (!c) return;
    if (complete)
        TweenPool::Complete(c, true);
    else
        TweenPool::Kill(c);
}

void TweenHandle::Complete(bool withCallbacks) {
    if (TweenCore* c = TweenPool::Find(tweenId)) TweenPool::Complete(c, withCallbacks);
}

void TweenHandle::ApplyEase(Ease ease, float overshoot) {
    TweenCore* c = TweenPool::Find(tweenId);
    if (!c) return;
    c->ease = ease;
    c->overshoot = overshoot;
    // The curve would otherwise keep overriding the ease; its keys stay stored for reuse.
    c->curvedEase = false;
}

void TweenHandle::ApplyEaseCurve(const AnimationCurve& curve) {
    TweenCore* c = TweenPool::Find(tweenId);
    if (!c) return;
    c->easeCurve = curve; // copied into the kept key storage
    c->curvedEase = true;
}

void TweenHandle::ApplyDelay(float seconds) {
    TweenCore* c = TweenPool::Find(tweenId);
    if (c && TimingEditable(c, "SetDelay")) c->delay = Seconds(seconds);
}

void TweenHandle::ApplyLoops(int loops, LoopType type) {
    TweenCore* c = TweenPool::Find(tweenId);
    if (!c || !TimingEditable(c, "SetLoops")) return;
    // 0 plays once like 1; anything below -1 loops forever like -1.
    c->loops = loops == 0 ? 1 : (loops < -1 ? -1 : loops);
    c->loopType = type;
}

void TweenHandle::ApplyUnscaled(bool unscaled) {
    if (TweenCore* c = TweenPool::Find(tweenId)) c->unscaled = unscaled;
}

void TweenHandle::ApplyOnComplete(TweenCallback callback) {
    TweenCore* c = TweenPool::Find(tweenId);
    if (!c) return;
    c->onComplete = std::move(callback);
    // TweenCore::Call puts the closure it ran back only if this count is unchanged, so a callback
    // that replaces itself keeps the replacement.
    ++c->callbackEdits;
}

void TweenHandle::ApplyOnUpdate(TweenCallback callback) {
    TweenCore* c = TweenPool::Find(tweenId);
    if (!c) return;
    c->onUpdate = std::move(callback);
    ++c->callbackEdits;
}

void TweenHandle::ApplyTarget(const Ref<Object>& target, bool bind) {
    TweenCore* c = TweenPool::Find(tweenId);
    if (!c) return;
    c->target = target;
    // Without bind the reference is stored, but losing the object does not end the tween, and
    // KillTarget and IsTweening pass over it.
    c->hasTarget = bind;
}

void TweenHandle::ApplyPaused(bool paused) {
    TweenCore* c = TweenPool::Find(tweenId);
    if (!c) return;
    if (c->parent) {
        Log::Warning("Tween", "Pause and Play are ignored on a tween inside a sequence; use the sequence");
        return;
    }
    c->playing = !paused;
}

} // namespace engine
