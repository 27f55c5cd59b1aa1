#pragma once
// A Catmull-Rom curve through a start point and waypoints, sampled so that it can be walked at
// constant speed: positions are looked up by fraction of the sampled length, not by curve parameter,
// and run straight between samples.
#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class CatmullRomPath {
public:
    static constexpr int SamplesPerSegment = 10;

    // Reuses its storage, so rebuilding a path of the same size does not allocate.
    void Build(const Vector3& start, std::span<const Vector3> waypoints);
    void Build(const Vector3& start, std::initializer_list<Vector3> waypoints) {
        Build(start, std::span<const Vector3>(waypoints.begin(), waypoints.size()));
    }
    // Reserves room for a path through `pointCount` points (start included).
    void Reserve(std::size_t pointCount);
    // Back to an empty path; the storage stays for the next build.
    void Clear();

    // The point `fraction` (clamped to 0..1) of the way along the sampled length.
    Vector3 PointAt(float fraction) const;
    // Direction of travel at `fraction`; zero on a path without length.
    Vector3 DirectionAt(float fraction) const;
    // The curve itself by its parameter: u = i lands exactly on point i.
    Vector3 Evaluate(float u) const;

    float Length() const { return lengths.empty() ? 0.0f : lengths.back(); }
    int SegmentCount() const { return points.empty() ? 0 : static_cast<int>(points.size()) - 1; }
    // Fraction of the length at which the path passes point `index` (0 is the start).
    float FractionAtPoint(int index) const;

private:
    std::vector<Vector3> points;
    std::vector<Vector3> samples;
    // Cumulative length at each sample; SamplesPerSegment samples per segment plus the start.
    std::vector<float> lengths;
};

} // namespace engine
