#pragma once
// Rotations as unit quaternions. Left-handed, y up, z forward: a positive angle about +y turns +z
// toward +x, and a positive angle about +x turns +z toward -y (pitching down). Euler angles are
// degrees applied Z first, then X, then Y: Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right)
// * AngleAxis(z, Forward). a * b applies b first, then a.
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <cmath>
#include <iosfwd>

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    // Rotation of angleDeg degrees about axis (need not be unit); identity for a zero axis.
    static Quaternion AngleAxis(float angleDeg, const Vector3& axis) {
        float mag = axis.Magnitude();
        if (mag < 1e-12f) return Identity();
        float half = angleDeg * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(half) / mag;
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
    }

    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& eulerDeg) { return Euler(eulerDeg.x, eulerDeg.y, eulerDeg.z); }
    // The Euler angles (degrees, each in [0, 360)) that Euler() turns back into this rotation.
    // At x = +-90 only y -/+ z is defined; z is then reported as 0.
    Vector3 EulerAngles() const;

    // Rotation that maps Forward onto forward and Up as near to up as it can. A zero forward gives
    // the identity; a forward parallel to up falls back to the shortest arc from Forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    // Rotation whose local axes land on the given orthonormal world axes.
    static Quaternion FromAxes(const Vector3& right, const Vector3& up, const Vector3& forward);
    // Shortest-arc rotation taking the direction of from onto the direction of to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Conjugate over squared norm, so non-unit input still inverts.
    static constexpr Quaternion Inverse(const Quaternion& q) {
        float sqr = Dot(q, q);
        if (sqr <= 0.0f) return Identity();
        float inv = 1.0f / sqr;
        return {-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv};
    }
    constexpr Quaternion Inverse() const { return Inverse(*this); }
    static Quaternion Normalize(const Quaternion& q) {
        float mag = std::sqrt(Dot(q, q));
        if (mag < 1e-12f) return Identity();
        return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
    }
    Quaternion Normalized() const { return Normalize(*this); }

    // Normalised linear blend along the shorter way round; t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Constant angular speed along the shorter way round; t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Steps from toward to by at most maxDegreesDelta, never past to.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    // Angle in degrees of the rotation between a and b, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Angle in degrees in [0, 360] and a unit axis; the identity reports (0, Right).
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;

    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates v (q assumed unit): v + w t + u x t with u = (x, y, z) and t = 2 u x v.
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        Vector3 u{q.x, q.y, q.z};
        Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
    constexpr Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

inline Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f,
          hz = zDeg * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

// q and -q are the same rotation, so either sign matches.
inline bool Approximately(const Quaternion& a, const Quaternion& b, float eps = 1e-4f) {
    auto near = [eps](const Quaternion& p, const Quaternion& q) {
        return std::fabs(p.x - q.x) <= eps && std::fabs(p.y - q.y) <= eps && std::fabs(p.z - q.z) <= eps &&
               std::fabs(p.w - q.w) <= eps;
    };
    return near(a, b) || near(a, Quaternion{-b.x, -b.y, -b.z, -b.w});
}

// Readable form for logs and test failures.
std::ostream& operator<<(std::ostream& os, const Quaternion& value);

} // namespace engine
