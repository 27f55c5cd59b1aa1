/*
 * Three-float vector value type with the arithmetic and geometry built on it. Length-based methods
 * go through SqrMagnitude, and Normalized, Project, Angle, MoveTowards and ClampMagnitude each
 * test for a short or zero length before they divide or take an angle. Everything returns a new
 * value except the compound assignments and the writable index. Angles are in degrees.
 */
#pragma once
// Left-handed, y up, z forward, x right. Cross follows the usual formula, so in this frame
// Cross(Up, Forward) == Right.
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

#include <cassert>
#include <cmath>
#include <iosfwd>

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Vectors too short to have a reliable direction normalise to zero.
    Vector3 Normalized() const {
        // (3, 0, 4) has length 5 and gives (0.6, 0, 0.8). A NaN length fails the comparison and
        // gives zero too.
        float mag = Magnitude();
        return mag > 1e-5f ? Vector3{x / mag, y / mag, z / mag} : Zero();
    }

    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }
    // Returns a reference, so loops over the axes can write a component as well as read it.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    constexpr Vector3& operator+=(const Vector3& o) { return x += o.x, y += o.y, z += o.z, *this; }
    constexpr Vector3& operator-=(const Vector3& o) { return x -= o.x, y -= o.y, z -= o.z, *this; }
    constexpr Vector3& operator*=(float s) { return x *= s, y *= s, z *= s, *this; }
    // s is a copy, so v /= v.x divides all three components by the original x.
    constexpr Vector3& operator/=(float s) { return x /= s, y /= s, z /= s, *this; }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, const Vector3& a) { return {a.x * s, a.y * s, a.z * s}; }
    // No check for zero: a zero divisor gives infinities or NaN, so callers test the length first.
    friend constexpr Vector3 operator/(const Vector3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    // Exact comparison: rounding noise makes vectors differ and NaN equals nothing. Use
    // Approximately for computed values.
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Swapping the arguments flips the sign. Parallel vectors give zero, which Angle relies on.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static Vector3 Normalize(const Vector3& v) { return v.Normalized(); }

    // t outside [0, 1] extrapolates: from 0 to 10 with t = 1.5 gives 15.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }

    // Projection onto the line of onNormal (which need not be unit); zero for a zero normal.
    static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        // Dividing by the squared length cancels the length of onNormal twice, once from the dot
        // product and once from the final scaling. For v = (3, 4, 0) and onNormal = (0, 2, 0) the
        // factor is 8 / 4 = 2, giving (0, 4, 0).
        float sqr = onNormal.SqrMagnitude();
        if (sqr < 1e-12f) return Zero();
        return onNormal * (Dot(v, onNormal) / sqr);
    }
    static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        // What remains after removing the part along the normal: (3, 4, 0) with normal (0, 2, 0)
        // leaves (3, 0, 0). A zero normal leaves v unchanged.
        return v - Project(v, planeNormal);
    }

    // Unsigned angle in degrees, [0, 180]. atan2 keeps small angles accurate where acos would not;
    // 0 when either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        // The cross length and the dot product both carry the factor |from| * |to|, which cancels
        // in atan2, so the inputs need not be unit. (1, 0, 0) and (0, 0, 2) give 2 and 0, hence
        // 90.
        float cross = Cross(from, to).Magnitude();
        float dot = Dot(from, to);
        if (cross == 0.0f && dot == 0.0f) return 0.0f;
        return std::atan2(cross, dot) * Mathf::Rad2Deg;
    }
    // Positive when turning from -> to is a positive rotation about axis (about Up: Forward -> Right).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        float angle = Angle(from, to);
        // Only the sign depends on axis; the size is the full angle between the vectors, not one
        // measured around axis. A zero dot product, as for opposite vectors, keeps the angle
        // positive.
        return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
    }

    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        Vector3 delta = target - current;
        float dist = delta.Magnitude();
        // Returning target itself avoids overshoot and lands on it exactly: from 9 towards 10 with
        // a step of 3 gives 10. The zero test matters for a negative step, which would otherwise
        // reach the division with dist 0.
        if (dist <= maxDistanceDelta || dist == 0.0f) return target;
        return current + delta / dist * maxDistanceDelta;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float sqr = v.SqrMagnitude();
        // Comparing squares spares the root for vectors already short enough. (6, 0, 8) with a
        // limit of 5 has 100 > 25 and becomes (3, 0, 4).
        if (sqr <= maxLength * maxLength) return v;
        return v / std::sqrt(sqr) * maxLength;
    }
};

// Explicit on purpose: a silent 2D <-> 3D conversion hides which plane was meant.
constexpr Vector3 ToVector3(const Vector2& v) {
    return {v.x, v.y, 0.0f};
}
constexpr Vector2 ToVector2(const Vector3& v) {
    return {v.x, v.y};
}

// The tolerance is absolute and applies per component, so it does not grow with large coordinates.
// NaN in either vector gives false.
inline bool Approximately(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

// Readable form for logs and test failures.
std::ostream& operator<<(std::ostream& os, const Vector3& value);

} // namespace engine
