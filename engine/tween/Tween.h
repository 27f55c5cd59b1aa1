#pragma once
// Value tweens. Each builder starts the tween playing at once; it takes its start value when it
// first runs (after its delay), advances once per frame in the tween update, and ends by itself.
//
//   Tween::To([this] { return alpha; }, [this](float a) { alpha = a; }, 1.0f, 0.3f)
//       .SetTarget(this).SetEase(Ease::OutCubic);
//   Tween::Move(transform(), {0, 2, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo);
//
// Give a tween whose getter or setter touches an object that object as target (the transform
// builders do it themselves): once the object is destroyed the tween stops without calling them.
#include <initializer_list>
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/InlineFunction.h"
#include "engine/tween/TweenControls.h"

namespace engine {

class Transform;

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenControls<Tween>(id) {}

    // From the getter's value at the start to `endValue` in `duration` seconds.
    static Tween To(TweenGetter<float> getter, TweenSetter<float> setter, float endValue, float duration);
    static Tween To(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter, Vector2 endValue,
                    float duration);
    static Tween To(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 endValue,
                    float duration);
    static Tween To(TweenGetter<Color> getter, TweenSetter<Color> setter, Color endValue, float duration);
    // Along the shorter arc.
    static Tween To(TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter, Quaternion endValue,
                    float duration);

    // Transform builders. Each targets the transform itself, so Tweens::Kill(transform) stops them.
    static Tween Move(Transform* transform, Vector3 endPosition, float duration);
    static Tween LocalMove(Transform* transform, Vector3 endLocalPosition, float duration);
    static Tween Scale(Transform* transform, Vector3 endLocalScale, float duration);
    static Tween Scale(Transform* transform, float endLocalScale, float duration) {
        return Scale(transform, Vector3{endLocalScale, endLocalScale, endLocalScale}, duration);
    }
    // Local Euler angles in degrees.
    static Tween LocalRotate(Transform* transform, Vector3 endLocalEuler, float duration,
                             RotateMode mode = RotateMode::Fast);

    // Along a Catmull-Rom curve from the current position through every waypoint, at constant speed.
    // The waypoints are copied into the tween's own storage, which a recycled tween reuses.
    static Tween Path(Transform* transform, std::span<const Vector3> waypoints, float duration,
                      PathOptions options = {});
    static Tween Path(Transform* transform, std::initializer_list<Vector3> waypoints, float duration,
                      PathOptions options = {}) {
        return Path(transform, std::span<const Vector3>(waypoints.begin(), waypoints.size()), duration,
                    options);
    }
    static Tween Path(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
                      std::span<const Vector3> waypoints, float duration);
    static Tween Path(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
                      std::initializer_list<Vector3> waypoints, float duration) {
        return Path(std::move(getter), std::move(setter),
                    std::span<const Vector3>(waypoints.begin(), waypoints.size()), duration);
    }
};

} // namespace engine
