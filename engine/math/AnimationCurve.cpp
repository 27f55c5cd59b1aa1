/*
 * Keeps keyframes sorted by time and evaluates the curve between them. The constructor and AddKey
 * both maintain that order, and the binary searches in AddKey and Evaluate depend on it. The
 * factory functions only choose keys and tangents, then hand them to the constructor.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>

namespace engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyList) : keys(std::move(keyList)) {
    // NaN compares false with everything, which would break the strict ordering that the sort and
    // later searches need.
    std::erase_if(keys, [](const Keyframe& k) { return std::isnan(k.time); });
    std::stable_sort(keys.begin(), keys.end(), EarlierThan);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (std::isnan(key.time)) return -1;
    auto at = std::lower_bound(keys.begin(), keys.end(), key, EarlierThan);
    // lower_bound stops at the first key not earlier than the new one, so a duplicate time can
    // only sit here.
    if (at != keys.end() && at->time == key.time) return -1;
    at = keys.insert(at, key);
    return static_cast<int>(at - keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return;
    keys.erase(keys.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // NaN fails both comparisons above; let through, it would make upper_bound return end, which
    // must not be dereferenced.
    if (std::isnan(time)) return keys.front().value;

    // First key strictly after time; the segment [prev, next] then has a positive duration.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    float dt = k1.time - k0.time;
    float s = (time - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit time, so dt scales them to the segment. With flat tangents,
    // keys (0, 0) and (2, 10) at time 1 give s = 0.5, h01 = 0.5 and value 5.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero in the slope.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart}});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe{timeStart, valueStart, slope, slope}, Keyframe{timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart}});
    return AnimationCurve({Keyframe{timeStart, valueStart}, Keyframe{timeEnd, valueEnd}});
}

std::ostream& operator<<(std::ostream& os, const Keyframe& k) {
    return os << "Keyframe(" << k.time << ", " << k.value << ", in " << k.inTangent << ", out "
              << k.outTangent << ')';
}

} // namespace engine
