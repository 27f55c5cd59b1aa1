/*
 * Turns tween progress from 0 to 1 into eased progress. Evaluate pins both ends, then picks a
 * formula by ease; the longer curves live in the file-local helpers, which rely on that pinning
 * and do no range checks of their own. Back and elastic curves leave the 0 to 1 range on the way,
 * so callers must not assume a bounded result. Nothing is stored between calls.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Four parabolas that meet at 1. Since n equals d * d, the first reaches 1 at t = 1/d; the next
// bottoms out at 0.75 when t = 1.5/d and is back at 1 when t = 2/d. Changing n or d alone opens
// gaps.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Negative while t < s / (s + 1): with s = 1, t = 0.25 gives -0.03125.
float InBack(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}
float OutBack(float t, float s) {
    float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}
float InOutBack(float t, float s) {
    float k = s * 1.525f; // keeps the swing of each half as large as the single-sided ease
    float u = 2.0f * t;
    // Both halves give 0.5 at t = 0.5, where u is 1 and then -1.
    if (u < 1.0f) return 0.5f * u * u * ((k + 1.0f) * u - k);
    u -= 2.0f;
    return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
}

// The phase offsets make the sine -1 at the large-swing end, giving exactly 0 for out at t = 0 and
// 1 for in at t = 1. The other end misses by about 0.0005.
float Elastic(float t, bool out) {
    constexpr float c = 2.0f * Mathf::PI / 3.0f;
    if (out) return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
}
float InOutElastic(float t) {
    constexpr float c = 2.0f * Mathf::PI / 4.5f;
    float s = std::sin((20.0f * t - 11.125f) * c);
    if (t < 0.5f) return -0.5f * std::pow(2.0f, 20.0f * t - 10.0f) * s;
    return 0.5f * std::pow(2.0f, -20.0f * t + 10.0f) * s + 1.0f;
}

} // namespace

// NaN progress gives 0, as it fails the first comparison. Only the Back eases use overshoot.
float Easing::Evaluate(Ease ease, float t, float overshoot) {
    // The formulas are not all exact at the ends in float; pin them so a tween ends on its value.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        float u = 1.0f - t;
        return 1.0f - 4.0f * u * u * u;
    }
    case Ease::InBack:
        return InBack(t, overshoot);
    case Ease::OutBack:
        return OutBack(t, overshoot);
    case Ease::InOutBack:
        return InOutBack(t, overshoot);
    case Ease::InSine:
        return 1.0f - std::cos(t * Mathf::PI * 0.5f);
    case Ease::OutSine:
        return std::sin(t * Mathf::PI * 0.5f);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(Mathf::PI * t));
    case Ease::InExpo:
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                        : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InElastic:
        return Elastic(t, false);
    case Ease::OutElastic:
        return Elastic(t, true);
    case Ease::InOutElastic:
        return InOutElastic(t);
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Two half-size bounces joined at 0.5: t = 0.25 uses OutBounce(0.5) = 0.765625 and gives
        // about 0.117.
        return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                        : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    }
    // A value matching no case eases linearly.
    return t;
}

} // namespace engine
