#pragma once
// 4x4 float matrix, column-major (element (row, col) is m[col * 4 + row]), the layout GL uniforms
// take, so Data() can be uploaded as is. Vectors are columns: M * v, and A * B applies B first.
// A default-constructed matrix is the identity, like a default Quaternion.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <cassert>
#include <iosfwd>

namespace engine {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 Identity() { return {}; }
    static constexpr Matrix4x4 Zero() { return {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}; }

    constexpr float operator()(int row, int col) const {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }
    constexpr float& operator()(int row, int col) {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }
    const float* Data() const { return m; }
    float* Data() { return m; }

    constexpr Vector4 GetColumn(int col) const {
        return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
    }
    constexpr Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    constexpr void SetRow(int row, const Vector4& v) {
        m[row] = v.x, m[4 + row] = v.y, m[8 + row] = v.z, m[12 + row] = v.w;
    }
    // The translation part of an affine matrix.
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    static constexpr Matrix4x4 Translate(const Vector3& t) {
        Matrix4x4 r;
        r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
        return r;
    }
    static constexpr Matrix4x4 Scale(const Vector3& s) {
        Matrix4x4 r;
        r.m[0] = s.x, r.m[5] = s.y, r.m[10] = s.z;
        return r;
    }
    static constexpr Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::Zero(), q, Vector3::One()); }
    // Translate * Rotate * Scale: scales first, then rotates, then moves.
    static constexpr Matrix4x4 TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
        float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        Matrix4x4 r;
        r.m[0] = (1 - 2 * (yy + zz)) * s.x, r.m[1] = 2 * (xy + wz) * s.x, r.m[2] = 2 * (xz - wy) * s.x;
        r.m[4] = 2 * (xy - wz) * s.y, r.m[5] = (1 - 2 * (xx + zz)) * s.y, r.m[6] = 2 * (yz + wx) * s.y;
        r.m[8] = 2 * (xz + wy) * s.z, r.m[9] = 2 * (yz - wx) * s.z, r.m[10] = (1 - 2 * (xx + yy)) * s.z;
        r.m[12] = pos.x, r.m[13] = pos.y, r.m[14] = pos.z;
        return r;
    }
    // View matrix of a camera at position with rotation (no scale): the inverse of its TRS. The
    // camera looks down its +z, which Perspective expects; no axis flip is involved.
    static constexpr Matrix4x4 WorldToCamera(const Vector3& position, const Quaternion& rotation) {
        Quaternion inv{-rotation.x, -rotation.y, -rotation.z, rotation.w};
        Vector3 t = inv * -position;
        return TRS(t, inv, Vector3::One());
    }
    // GL clip space (x, y, z in [-w, w]) for a view looking down +z: near maps to z = -1, far to +1.
    // fovDeg is the vertical field of view.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    // Same depth convention as Perspective: view z = zNear maps to -1, zFar to +1.
    static constexpr Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                                     float zFar) {
        Matrix4x4 r;
        r.m[0] = 2.0f / (right - left), r.m[12] = -(right + left) / (right - left);
        r.m[5] = 2.0f / (top - bottom), r.m[13] = -(top + bottom) / (top - bottom);
        r.m[10] = 2.0f / (zFar - zNear), r.m[14] = -(zFar + zNear) / (zFar - zNear);
        return r;
    }

    // Full projective transform, dividing by w.
    constexpr Vector3 MultiplyPoint(const Vector3& p) const {
        float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
        float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        return {x / w, y / w, z / w};
    }
    // Affine transform: ignores the bottom row, so it is cheaper and right for TRS matrices.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction transform: no translation.
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    float Determinant() const;
    // General inverse; the zero matrix when this one is singular.
    Matrix4x4 Inverse() const;
    static Matrix4x4 Inverse(const Matrix4x4& mat) { return mat.Inverse(); }
    // Writes the inverse and returns true, or returns false for a singular matrix.
    bool TryInverse(Matrix4x4& out) const;
    // Fast path for matrices whose bottom row is (0, 0, 0, 1), e.g. any TRS; zero matrix if singular.
    Matrix4x4 InverseAffine() const;

    constexpr Matrix4x4 Transpose() const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row)
                r.m[row * 4 + c] = m[c * 4 + row];
        return r;
    }
    static constexpr Matrix4x4 Transpose(const Matrix4x4& mat) { return mat.Transpose(); }

    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 r = Zero();
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k) {
                float bkc = b.m[c * 4 + k];
                for (int row = 0; row < 4; ++row)
                    r.m[c * 4 + row] += a.m[k * 4 + row] * bkc;
            }
        return r;
    }
    // A * B for matrices whose bottom row is (0, 0, 0, 1), such as any TRS and their products:
    // a little over half the work of the general product, and what every hierarchy walk uses.
    static constexpr Matrix4x4 MultiplyAffine(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c) {
            const float b0 = b.m[c * 4], b1 = b.m[c * 4 + 1], b2 = b.m[c * 4 + 2];
            for (int row = 0; row < 3; ++row)
                r.m[c * 4 + row] = a.m[row] * b0 + a.m[4 + row] * b1 + a.m[8 + row] * b2;
            r.m[c * 4 + 3] = 0;
        }
        for (int row = 0; row < 3; ++row)
            r.m[12 + row] += a.m[12 + row];
        r.m[15] = 1;
        return r;
    }
    friend constexpr Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
        return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
                a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
                a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
                a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
    }
    friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        for (int i = 0; i < 16; ++i)
            if (a.m[i] != b.m[i]) return false;
        return true;
    }
};

inline bool Approximately(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-4f) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > eps) return false;
    return true;
}

// Readable form for logs and test failures.
std::ostream& operator<<(std::ostream& os, const Matrix4x4& value);

} // namespace engine
