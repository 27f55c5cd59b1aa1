/*
 * Four-float vector with component-wise arithmetic, plus conversions to and from Vector3. All four
 * components count equally in lengths, dot products and comparisons; w gets no special treatment.
 * Only ToVector4 asks the caller to choose w.
 */
#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <cassert>
#include <cmath>
#include <iosfwd>

namespace engine {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 One() { return {1, 1, 1, 1}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    // Returns a reference so a component can be written by index; 3 selects w.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float s) {
        return {a.x * s, a.y * s, a.z * s, a.w * s};
    }
    friend constexpr Vector4 operator*(float s, const Vector4& a) { return a * s; }
    // No zero check: dividing by 0 yields infinities or NaN.
    friend constexpr Vector4 operator/(const Vector4& a, float s) {
        return {a.x / s, a.y / s, a.z / s, a.w / s};
    }
    // Exact comparison, w included; Approximately allows for rounding.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        // Blends w like the rest: halfway between w = 0 and w = 1 is 0.5, neither a point nor a
        // direction.
        return a + (b - a) * Mathf::Clamp01(t);
    }
};

// w = 1 for a point, 0 for a direction.
constexpr Vector4 ToVector4(const Vector3& v, float w) {
    return {v.x, v.y, v.z, w};
}
// Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6). A projected point needs its
// division by w beforehand.
constexpr Vector3 ToVector3(const Vector4& v) {
    return {v.x, v.y, v.z};
}

// eps is an absolute limit on each component, and w must match as well.
inline bool Approximately(const Vector4& a, const Vector4& b, float eps = 1e-4f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps &&
           std::fabs(a.w - b.w) <= eps;
}

// Readable form for logs and test failures.
std::ostream& operator<<(std::ostream& os, const Vector4& value);

} // namespace engine
