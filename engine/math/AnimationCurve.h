#pragma once
// A float-of-float curve through keyframes, interpolated by cubic Hermite segments that use each
// key's out tangent and the next key's in tangent (slopes in value per unit time). Outside the keys
// the curve holds the first / last value. An infinite tangent makes the segment a step that holds
// the left key's value.
#include <cstddef>
#include <iosfwd>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;

    friend constexpr bool operator==(const Keyframe& a, const Keyframe& b) {
        return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent &&
               a.outTangent == b.outTangent;
    }
};

// Readable form for logs and test failures.
std::ostream& operator<<(std::ostream& os, const Keyframe& value);

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time (stably, so equal times keep their order and make a jump).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Inserts in time order and returns the new key's index, or -1 if a key already has that time
    // (or the time is not a number).
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    void RemoveKey(int index);
    // Removes every key; the storage stays for keys added or assigned later.
    void Clear() { keys.clear(); }

    // 0 for an empty curve. Allocation-free: binary search plus one Hermite segment.
    float Evaluate(float time) const;

    int Length() const { return static_cast<int>(keys.size()); }
    const Keyframe& operator[](int index) const { return keys[static_cast<size_t>(index)]; }
    const std::vector<Keyframe>& Keys() const { return keys; }

    // Straight line from (t0, v0) to (t1, v1): both tangents are the slope. Equal times give one key.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Flat tangents at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

private:
    std::vector<Keyframe> keys;
};

} // namespace engine
