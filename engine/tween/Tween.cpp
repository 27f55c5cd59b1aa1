/*
 * Builds value and path tweens in the tween pool and returns handles that hold only an id. The To
 * overloads and most transform builders pass through MakeValue, which checks the closures and
 * fills the core; the path builders fill a PathTween. No getter is called here, as start values
 * are read when a tween starts. A missing closure or transform gives a warning and an empty
 * handle. The transform builders capture a raw pointer, so they also set the transform as the
 * tween's target.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/ValueTween.h"

namespace engine {
namespace {

// Negative, NaN and infinite durations become 0 instead of reaching the time arithmetic of the
// core.
double Seconds(float value) {
    return std::isfinite(value) && value > 0 ? value : 0.0;
}

// Core can be any pooled type with the fields of ValueTween<T>; LocalRotate passes its own type to
// change how the tween starts.
template <class T, class Core = ValueTween<T>>
Tween MakeValue(TweenGetter<T> getter, TweenSetter<T> setter, const T& endValue, float duration,
                Object* target = nullptr) {
    // Checked before Make, so a refused tween takes no core from the pool.
    if (!getter || !setter) {
        Log::Warning("Tween", "a tween needs both a getter and a setter");
        return Tween();
    }
    TweenId id;
    Core& core = TweenPool::Make<Core>(id);
    core.getter = std::move(getter);
    core.setter = std::move(setter);
    core.endValue = endValue;
    core.duration = Seconds(duration);
    // The Ref and hasTarget are set together, since hasTarget is what marks the tween as bound to
    // an object.
    if (target) {
        core.target = Ref<Object>(target);
        core.hasTarget = true;
    }
    return Tween(id);
}

bool CheckTransform(const Transform* transform, const char* builder) {
    if (transform) return true;
    Log::Warning("Tween", std::string(builder) + " needs a transform");
    return false;
}

// Takes the short way round per axis unless asked not to; the start is only known when it runs.
class LocalRotateTween : public ValueTween<Vector3> {
public:
    RotateMode mode = RotateMode::Fast;

    // Overridden so that the call receives the full LocalRotateTween, including mode, and not just
    // its ValueTween part.
    void Renew() override { RenewKeepingStorage(*this); }

protected:
    // The base Startup has to run first because the loop below works from startValue. The end
    // value is then rewritten in place as the start plus the shortest turn: from 350 to 10 degrees
    // the difference is 20, so the end becomes 370 and the axis turns 20 degrees forward, not 340
    // back. Other modes keep the end value as given.
    void Startup() override {
        ValueTween<Vector3>::Startup();
        if (mode != RotateMode::Fast) return;
        for (int axis = 0; axis < 3; ++axis)
            endValue[axis] = startValue[axis] + Mathf::DeltaAngle(startValue[axis], endValue[axis]);
    }
};

} // namespace

Tween Tween::To(TweenGetter<float> getter, TweenSetter<float> setter, float endValue, float duration) {
    return MakeValue<float>(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tween::To(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter, Vector2 endValue, float duration) {
    return MakeValue<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tween::To(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 endValue, float duration) {
    return MakeValue<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tween::To(TweenGetter<Color> getter, TweenSetter<Color> setter, Color endValue, float duration) {
    return MakeValue<Color>(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tween::To(TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter, Quaternion endValue,
                float duration) {
    return MakeValue<Quaternion>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::Move(Transform* t, Vector3 endPosition, float duration) {
    if (!CheckTransform(t, "Move")) return Tween();
    // Each closure captures one pointer, which fits inside InlineFunction, so building the tween
    // puts no closure on the heap. The last argument makes the transform the target, which ties
    // the tween to the life of that pointer.
    return MakeValue<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); },
                              endPosition, duration, t);
}

Tween Tween::LocalMove(Transform* t, Vector3 endLocalPosition, float duration) {
    if (!CheckTransform(t, "LocalMove")) return Tween();
    return MakeValue<Vector3>([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
                              endLocalPosition, duration, t);
}

Tween Tween::Scale(Transform* t, Vector3 endLocalScale, float duration) {
    if (!CheckTransform(t, "Scale")) return Tween();
    return MakeValue<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
                              endLocalScale, duration, t);
}

Tween Tween::LocalRotate(Transform* t, Vector3 endLocalEuler, float duration, RotateMode mode) {
    if (!CheckTransform(t, "LocalRotate")) return Tween();
    Tween made = MakeValue<Vector3, LocalRotateTween>([t] { return t->localEulerAngles(); },
                                                      [t](Vector3 v) { t->SetLocalEulerAngles(v); },
                                                      endLocalEuler, duration, t);
    // MakeValue fills only the fields that value tweens share, so mode is set afterwards; that is
    // soon enough, because Startup is what reads it. The cast relies on the id having just been
    // made for a LocalRotateTween.
    if (auto* core = static_cast<LocalRotateTween*>(TweenPool::Find(made.id()))) core->mode = mode;
    return made;
}

Tween Tween::Path(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter,
                  std::span<const Vector3> waypoints, float duration) {
    if (!getter || !setter) {
        Log::Warning("Tween", "a path tween needs both a getter and a setter");
        return Tween();
    }
    TweenId id;
    PathTween& core = TweenPool::Make<PathTween>(id);
    core.getter = std::move(getter);
    core.setter = std::move(setter);
    // Only the waypoints are stored. The curve's first point comes from the getter at Startup,
    // which is why room for one more point is reserved below.
    core.waypoints.assign(waypoints.begin(), waypoints.end());
    // Sized now so that starting the tween in the frame loop does not allocate.
    core.path.Reserve(core.waypoints.size() + 1);
    core.duration = Seconds(duration);
    return Tween(id);
}

Tween Tween::Path(Transform* t, std::span<const Vector3> waypoints, float duration, PathOptions options) {
    if (!CheckTransform(t, "Path")) return Tween();
    Tween made = options.local ? Path([t] { return t->localPosition(); },
                                      [t](Vector3 v) { t->SetLocalPosition(v); }, waypoints, duration)
                               : Path([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); },
                                      waypoints, duration);
    // The cast holds because both branches above build a PathTween. The overload they call knows
    // no transform and sets no target, so the target is added here to cover the raw pointer in the
    // closures.
    auto* core = static_cast<PathTween*>(TweenPool::Find(made.id()));
    if (!core) return made;
    core->target = Ref<Object>(t);
    core->hasTarget = true;
    // The path's direction is in the same space as its points, so a local path must turn the local
    // rotation and a world path the world rotation. Without this option orient stays empty and
    // Render stops after setting the position.
    if (options.orientToPath) {
        if (options.local)
            core->orient = [t](Quaternion q) { t->SetLocalRotation(q); };
        else
            core->orient = [t](Quaternion q) { t->SetRotation(q); };
    }
    return made;
}

} // namespace engine
