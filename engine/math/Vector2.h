/*
 * Float 2D vector passed by value, with arithmetic, interpolation and angle helpers. Lengths build
 * on the squared magnitude, which needs no square root, and both angle functions feed the cross
 * and dot products to atan2, so their inputs need not be unit length. The helpers return new
 * values; only the compound assignments and the mutable index change a vector in place.
 */
#pragma once
#include "engine/math/Mathf.h"

#include <cassert>
#include <cmath>
#include <iosfwd>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }
    static constexpr Vector2 Left() { return {-1, 0}; }
    static constexpr Vector2 Right() { return {1, 0}; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Vectors too short to have a reliable direction normalise to zero.
    Vector2 Normalized() const {
        float mag = Magnitude();
        return mag > 1e-5f ? Vector2{x / mag, y / mag} : Zero();
    }

    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 2);
        // With asserts compiled out, any index other than 0 reads y.
        return i == 0 ? x : y;
    }
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    constexpr Vector2& operator+=(Vector2 o) { return x += o.x, y += o.y, *this; }
    constexpr Vector2& operator-=(Vector2 o) { return x -= o.x, y -= o.y, *this; }
    constexpr Vector2& operator*=(float s) { return x *= s, y *= s, *this; }
    // s is a copy, so v /= v.x divides both components by the old x: (2, 4) becomes (1, 2).
    constexpr Vector2& operator/=(float s) { return x /= s, y /= s, *this; }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // t outside [0, 1] extrapolates: t = 2 lands as far beyond b as b is from a.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static Vector2 Normalize(Vector2 v) { return v.Normalized(); }

    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        Vector2 delta = target - current;
        float dist = delta.Magnitude();
        // Returning target itself makes arrival exact and prevents overshoot. The zero test
        // matters for a negative step, which would otherwise divide by zero when already there;
        // elsewhere a negative step moves away from target.
        if (dist <= maxDistanceDelta || dist == 0.0f) return target;
        return current + delta / dist * maxDistanceDelta;
    }

    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sqr = v.SqrMagnitude();
        if (sqr <= maxLength * maxLength) return v;
        // Reached only when sqr is above a square, so the divisor is never zero. (6, 8) limited to
        // 5 has sqr 100 > 25 and becomes (0.6, 0.8) * 5 = (3, 4). maxLength should not be
        // negative, as the squared test drops its sign.
        return v / std::sqrt(sqr) * maxLength;
    }

    // Unsigned angle in degrees, [0, 180]; 0 when either vector is zero.
    static float Angle(Vector2 from, Vector2 to) {
        float cross = from.x * to.y - from.y * to.x;
        float dot = Dot(from, to);
        if (cross == 0.0f && dot == 0.0f) return 0.0f;
        // cross and dot are the sine and cosine scaled by the same product of lengths, which atan2
        // cancels. Unlike acos, it needs no clamping against rounding.
        return std::fabs(std::atan2(cross, dot)) * Mathf::Rad2Deg;
    }

    // Counter-clockwise positive, (-180, 180].
    static float SignedAngle(Vector2 from, Vector2 to) {
        float cross = from.x * to.y - from.y * to.x;
        float dot = Dot(from, to);
        if (cross == 0.0f && dot == 0.0f) return 0.0f;
        // Swapping the arguments flips the sign of cross: from Up to Right cross is -1 and dot is
        // 0, giving -90.
        return std::atan2(cross, dot) * Mathf::Rad2Deg;
    }

    // Quarter turn counter-clockwise, so Right becomes Up.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
};

// Component-wise tolerance compare (exact == is for values that were copied, not computed).
inline bool Approximately(Vector2 a, Vector2 b, float eps = 1e-4f) {
    // The limit applies per axis and is inclusive; a NaN component makes the result false.
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}

// Readable form for logs and test failures.
std::ostream& operator<<(std::ostream& os, const Vector2& value);

} // namespace engine
