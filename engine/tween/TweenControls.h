#pragma once
// The settings shared by tweens and sequences, chainable on either:
//   Tween::To(...).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
#include <cstddef>

#include "engine/tween/InlineFunction.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

template <class Self> class TweenControls : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self& SetEase(Ease ease, float overshoot = Easing::DefaultOvershoot) {
        ApplyEase(ease, overshoot);
        return self();
    }
    // A designer curve over 0..1 in place of a named ease.
    Self& SetEase(const AnimationCurve& curve) {
        ApplyEaseCurve(curve);
        return self();
    }
    // Only before the tween starts and while it is not inside a sequence.
    Self& SetDelay(float seconds) {
        ApplyDelay(seconds);
        return self();
    }
    // `loops` -1 loops forever. Only before the tween starts and while it is not inside a sequence.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        ApplyLoops(loops, type);
        return self();
    }
    // True: real time, running while the game is paused by timeScale 0. False (default): game time.
    Self& SetUpdate(bool unscaled) {
        ApplyUnscaled(unscaled);
        return self();
    }
    Self& OnComplete(TweenCallback callback) {
        ApplyOnComplete(std::move(callback));
        return self();
    }
    // After every step that moved the tween.
    Self& OnUpdate(TweenCallback callback) {
        ApplyOnUpdate(std::move(callback));
        return self();
    }
    // Binds the tween to an object: once the object is destroyed the tween is killed silently, and
    // Tweens::Kill(object) finds it.
    Self& SetTarget(const Ref<Object>& target) {
        ApplyTarget(target, true);
        return self();
    }
    Self& SetTarget(std::nullptr_t) {
        ApplyTarget(Ref<Object>(), false);
        return self();
    }
    Self& Pause() {
        ApplyPaused(true);
        return self();
    }
    Self& Play() {
        ApplyPaused(false);
        return self();
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

} // namespace engine
