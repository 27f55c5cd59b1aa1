#pragma once
// Scalar helpers with the semantics the game code was written against: Lerp clamps t, Sign(0) is 1,
// RoundToInt sends halves to the even neighbour, SmoothStep interpolates between two values.
#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {
namespace Mathf {

constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float: a floor for Approximately, not a general tolerance.
constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

template <typename T>
concept Arithmetic = std::is_arithmetic_v<T>;

// Templates so that Clamp(x, 0, 1) with a float x reads as floats instead of being ambiguous.
template <Arithmetic T, Arithmetic A, Arithmetic B>
constexpr std::common_type_t<T, A, B> Clamp(T value, A min, B max) {
    using R = std::common_type_t<T, A, B>;
    if (R(value) < R(min)) return R(min);
    if (R(value) > R(max)) return R(max);
    return R(value);
}

template <Arithmetic A, Arithmetic B> constexpr std::common_type_t<A, B> Min(A a, B b) {
    using R = std::common_type_t<A, B>;
    return R(a) < R(b) ? R(a) : R(b);
}

template <Arithmetic A, Arithmetic B> constexpr std::common_type_t<A, B> Max(A a, B b) {
    using R = std::common_type_t<A, B>;
    return R(a) > R(b) ? R(a) : R(b);
}

template <Arithmetic T> constexpr T Abs(T value) {
    return value < T(0) ? -value : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Relative tolerance of one millionth, so that large values compare sensibly and zero matches
// only (nearly) zero.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// t wrapped into [0, length); never returns length itself, even when rounding would.
inline float Repeat(float t, float length) {
    float r = t - std::floor(t / length) * length;
    if (r >= length) r = 0.0f;
    return Clamp(r, 0.0f, length);
}

// Bounces t between 0 and length.
inline float PingPong(float t, float length) {
    float r = Repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

// Interpolates from -> to with a smooth (zero-slope) start and end; t is clamped.
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4), whatever the current rounding mode.
inline float Round(float value) {
    float floor = std::floor(value);
    float diff = value - floor;
    if (diff > 0.5f) return floor + 1.0f;
    if (diff < 0.5f) return floor;
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

inline int RoundToInt(float value) {
    return static_cast<int>(Round(value));
}
inline int FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}
inline int CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}

} // namespace Mathf
} // namespace engine
