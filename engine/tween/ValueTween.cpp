#include "engine/tween/ValueTween.h"

namespace engine {
namespace {

// Overshooting eases go past 0..1, so every blend is unclamped.
float Blend(float a, float b, float t) {
    return Mathf::LerpUnclamped(a, b, t);
}
Vector2 Blend(Vector2 a, Vector2 b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}
Vector3 Blend(const Vector3& a, const Vector3& b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
Color Blend(const Color& a, const Color& b, float t) {
    return Color::LerpUnclamped(a, b, t);
}
Quaternion Blend(const Quaternion& a, const Quaternion& b, float t) {
    return Quaternion::SlerpUnclamped(a, b, t);
}

} // namespace

template <class T> void ValueTween<T>::Render(std::int64_t loopIndex, double, float fraction, bool) {
    float e = EasedProgress(loopIndex, fraction);
    // The ends are set exactly rather than blended, so a finished tween holds its end value bit for bit.
    if (e == 1.0f)
        setter(endValue);
    else if (e == 0.0f)
        setter(startValue);
    else
        setter(Blend(startValue, endValue, e));
}

template class ValueTween<float>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Color>;
template class ValueTween<Quaternion>;

} // namespace engine
