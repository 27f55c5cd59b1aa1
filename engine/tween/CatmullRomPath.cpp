#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Uniform Catmull-Rom between p1 and p2, pinned at the ends so the curve meets its points exactly.
Vector3 Segment(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    if (t <= 0.0f) return p1;
    if (t >= 1.0f) return p2;
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

} // namespace

void CatmullRomPath::Reserve(std::size_t pointCount) {
    points.reserve(pointCount);
    const std::size_t sampleCount = (pointCount > 0 ? pointCount - 1 : 0) * SamplesPerSegment + 1;
    lengths.reserve(sampleCount);
    samples.reserve(sampleCount);
}

void CatmullRomPath::Clear() {
    points.clear();
    samples.clear();
    lengths.clear();
}

void CatmullRomPath::Build(const Vector3& start, std::span<const Vector3> waypoints) {
    Clear();
    points.push_back(start);
    points.insert(points.end(), waypoints.begin(), waypoints.end());
    lengths.push_back(0.0f);
    samples.push_back(start);
    const int count = SegmentCount() * SamplesPerSegment;
    for (int i = 1; i <= count; ++i) {
        Vector3 p = Evaluate(static_cast<float>(i) / SamplesPerSegment);
        lengths.push_back(lengths.back() + Vector3::Distance(samples.back(), p));
        samples.push_back(p);
    }
}

Vector3 CatmullRomPath::Evaluate(float u) const {
    const int segments = SegmentCount();
    if (segments <= 0) return points.empty() ? Vector3::Zero() : points.front();
    u = Mathf::Clamp(u, 0.0f, static_cast<float>(segments));
    int i = std::min(static_cast<int>(u), segments - 1);
    const Vector3& p1 = points[i];
    const Vector3& p2 = points[i + 1];
    // Past the ends the curve continues in a straight line, so the first and last segments do not bulge.
    Vector3 p0 = i > 0 ? points[i - 1] : 2.0f * p1 - p2;
    Vector3 p3 = i + 2 <= segments ? points[i + 2] : 2.0f * p2 - p1;
    return Segment(p0, p1, p2, p3, u - static_cast<float>(i));
}

Vector3 CatmullRomPath::PointAt(float fraction) const {
    // Straight between samples: the speed is then exactly constant along the sampled length, and
    // every waypoint, being a sample, is met exactly.
    const int count = static_cast<int>(samples.size()) - 1;
    if (count <= 0) return samples.empty() ? Vector3::Zero() : samples.front();
    fraction = Mathf::Clamp01(fraction);
    const float total = Length();
    if (fraction >= 1.0f || total <= 0.0f) return fraction >= 1.0f ? samples.back() : samples.front();
    const float distance = fraction * total;
    // The first sample at or past the distance ends the piece the point lies on.
    auto it = std::lower_bound(lengths.begin() + 1, lengths.end(), distance);
    int k = std::clamp(static_cast<int>(it - lengths.begin()) - 1, 0, count - 1);
    float span = lengths[k + 1] - lengths[k];
    float local = span > 0.0f ? Mathf::Clamp01((distance - lengths[k]) / span) : 0.0f;
    if (local >= 1.0f) return samples[k + 1];
    return Vector3::LerpUnclamped(samples[k], samples[k + 1], local);
}

Vector3 CatmullRomPath::DirectionAt(float fraction) const {
    constexpr float Lookahead = 0.01f;
    fraction = Mathf::Clamp01(fraction);
    float a = fraction, b = fraction + Lookahead;
    if (b > 1.0f) {
        b = 1.0f;
        a = 1.0f - Lookahead;
    }
    return (PointAt(b) - PointAt(a)).Normalized();
}

float CatmullRomPath::FractionAtPoint(int index) const {
    const float total = Length();
    if (total <= 0.0f || index <= 0) return 0.0f;
    if (index >= SegmentCount()) return 1.0f;
    return lengths[static_cast<std::size_t>(index) * SamplesPerSegment] / total;
}

} // namespace engine
