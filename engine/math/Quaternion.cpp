#include "engine/math/Quaternion.h"

#include <cmath>
#include <ostream>

namespace engine {

namespace {

// Degrees wrapped into [0, 360); the float cast can round 359.99999 up to 360, so that is folded too.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

constexpr double PiD = 3.14159265358979323846;
constexpr double RadToDegD = 180.0 / PiD;

} // namespace

// With q = Ry * Rx * Rz in half angles, the sums (qy + qz, qw - qx) and differences (qy - qz, qw + qx)
// carry (y + z) / 2 and (y - z) / 2 scaled by sqrt(1 -+ sin x), which stays well conditioned right up
// to the gimbal instead of dividing by cos x.
Vector3 Quaternion::EulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (norm < 1e-12) return Vector3::Zero();
    qx /= norm, qy /= norm, qz /= norm, qw /= norm;

    double sumY = qy + qz, sumW = qw - qx; // (y + z) / 2, scaled by sqrt(1 - sin x)
    double difY = qy - qz, difW = qw + qx; // (y - z) / 2, scaled by sqrt(1 + sin x)
    double a = std::hypot(sumY, sumW);
    double b = std::hypot(difY, difW);
    double pitch = 2.0 * std::atan2(b, a) - PiD / 2.0;

    constexpr double GimbalLimit = 2e-6;
    double yaw, roll;
    if (a < GimbalLimit) { // x = +90: only y - z is defined
        yaw = 2.0 * std::atan2(difY, difW);
        roll = 0.0;
    } else if (b < GimbalLimit) { // x = -90: only y + z is defined
        yaw = 2.0 * std::atan2(sumY, sumW);
        roll = 0.0;
    } else {
        double half = std::atan2(sumY, sumW), halfDif = std::atan2(difY, difW);
        yaw = half + halfDif;
        roll = half - halfDif;
    }
    return {WrapDegrees(pitch * RadToDegD), WrapDegrees(yaw * RadToDegD), WrapDegrees(roll * RadToDegD)};
}

Quaternion Quaternion::FromAxes(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Columns of the rotation matrix are the images of Right, Up and Forward.
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 right = Vector3::Cross(up, f);
    float rightMag = right.Magnitude();
    if (rightMag < 1e-6f) return FromToRotation(Vector3::Forward(), f);
    right = right / rightMag;
    return FromAxes(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 f = from.Normalized(), t = to.Normalized();
    if (f == Vector3::Zero() || t == Vector3::Zero()) return Identity();
    float d = Vector3::Dot(f, t);
    if (d >= 1.0f - 1e-7f) return Identity();
    if (d <= -1.0f + 1e-6f) {
        // Half a turn about any axis at right angles to from.
        Vector3 axis = Vector3::Cross(Vector3::Right(), f);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), f);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(f, t);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    Quaternion r{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                 a.w + (sign * b.w - a.w) * t};
    return r.Normalized();
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float d = Dot(a, b);
    float sign = 1.0f;
    if (d < 0.0f) d = -d, sign = -1.0f;
    // Nearly equal: the normalised blend is indistinguishable and avoids dividing by sin(theta) ~ 0.
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    float theta = std::acos(d);
    float sinTheta = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = sign * std::sin(t * theta) / sinTheta;
    Quaternion r{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
    return r.Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // atan2 of the relative rotation's parts stays accurate for tiny angles, where acos(dot) does not.
    Quaternion rel = Quaternion{-a.x, -a.y, -a.z, a.w} * b;
    float vec = std::sqrt(rel.x * rel.x + rel.y * rel.y + rel.z * rel.z);
    return 2.0f * std::atan2(vec, std::fabs(rel.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    Quaternion q = Normalized();
    float vec = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (vec < 1e-7f) {
        angleDeg = 0.0f;
        axis = Vector3::Right();
        return;
    }
    angleDeg = 2.0f * std::atan2(vec, q.w) * Mathf::Rad2Deg;
    axis = Vector3{q.x / vec, q.y / vec, q.z / vec};
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

} // namespace engine
