/*
 * Computes inverses, determinants and the perspective projection of a column-major float matrix,
 * and prints it. The general inverse builds the adjugate in a local array, takes the determinant
 * from that array and scales by its reciprocal; the determinant query stops one step earlier. The
 * affine inverse does the same with the 3x3 part alone, then derives the translation from the
 * finished block. Both routes reject a determinant that is exactly zero or not finite, so a nearly
 * singular matrix still goes through.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <ostream>

namespace engine {

namespace {

// Adjugate of a 4x4 by cofactors. Layout-agnostic: the inverse of a transpose is the transpose of
// the inverse, so the same formulas serve column-major storage.
void Adjugate(const float* m, float* inv) {
    // m and inv must not overlap: inv[0] is stored here, while inv[5] further down still reads
    // m[0]. Each entry is a signed 3x3 minor, stored transposed, so inv[4] is the cofactor of
    // m[1].
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
}

float DeterminantFromAdjugate(const float* m, const float* adj) {
    // Expands along the first stored column, whose cofactors sit at adj[0], adj[4], adj[8] and
    // adj[12]. For Scale (2, 4, 5) only m[0] * adj[0] = 2 * 20 = 40 is non-zero.
    return m[0] * adj[0] + m[1] * adj[4] + m[2] * adj[8] + m[3] * adj[12];
}

} // namespace

float Matrix4x4::Determinant() const {
    float adj[16];
    Adjugate(m, adj);
    return DeterminantFromAdjugate(m, adj);
}

bool Matrix4x4::TryInverse(Matrix4x4& out) const {
    float adj[16];
    Adjugate(m, adj);
    float det = DeterminantFromAdjugate(m, adj);
    // The finite test catches NaN and overflow, which the comparison with zero lets through.
    if (det == 0.0f || !std::isfinite(det)) return false;
    float invDet = 1.0f / det;
    // out is touched only on success, and may be this very matrix because m has already been read
    // into adj.
    for (int i = 0; i < 16; ++i)
        out.m[i] = adj[i] * invDet;
    return true;
}

Matrix4x4 Matrix4x4::Inverse() const {
    Matrix4x4 r;
    return TryInverse(r) ? r : Zero();
}

Matrix4x4 Matrix4x4::InverseAffine() const {
    // [A t; 0 1]^-1 = [A^-1, -A^-1 t; 0 1], with A^-1 from the 3x3 cofactors.
    float a00 = m[0], a10 = m[1], a20 = m[2];
    float a01 = m[4], a11 = m[5], a21 = m[6];
    float a02 = m[8], a12 = m[9], a22 = m[10];
    // The cofactors are named by their place in the inverse, already transposed: c01 goes to row
    // 0, column 1, which is m[4].
    float c00 = a11 * a22 - a12 * a21, c01 = a02 * a21 - a01 * a22, c02 = a01 * a12 - a02 * a11;
    float c10 = a12 * a20 - a10 * a22, c11 = a00 * a22 - a02 * a20, c12 = a02 * a10 - a00 * a12;
    float c20 = a10 * a21 - a11 * a20, c21 = a01 * a20 - a00 * a21, c22 = a00 * a11 - a01 * a10;
    float det = a00 * c00 + a01 * c10 + a02 * c20;
    if (det == 0.0f || !std::isfinite(det)) return Zero();
    float s = 1.0f / det;
    // Starts as the identity, so the bottom row is already (0, 0, 0, 1).
    Matrix4x4 r;
    r.m[0] = c00 * s, r.m[4] = c01 * s, r.m[8] = c02 * s;
    r.m[1] = c10 * s, r.m[5] = c11 * s, r.m[9] = c12 * s;
    r.m[2] = c20 * s, r.m[6] = c21 * s, r.m[10] = c22 * s;
    float tx = m[12], ty = m[13], tz = m[14];
    // Needs the scaled 3x3 block above to be complete. With scale 2 and translation x = 6, r.m[0]
    // is 0.5 and this gives -3, so 8 maps back to 0.5 * 8 - 3 = 1.
    r.m[12] = -(r.m[0] * tx + r.m[4] * ty + r.m[8] * tz);
    r.m[13] = -(r.m[1] * tx + r.m[5] * ty + r.m[9] * tz);
    r.m[14] = -(r.m[2] * tx + r.m[6] * ty + r.m[10] * tz);
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    float depth = zFar - zNear;
    // Zero rather than identity, because m[15] must be 0 for w to be view z alone.
    Matrix4x4 r = Zero();
    r.m[0] = f / aspect;
    r.m[5] = f;
    // With zNear 1 and zFar 3, m[10] is 2 and m[14] is -3: z = 1 gives (2 - 3) / 1 = -1, and z = 3
    // gives (6 - 3) / 3 = 1. The planes must differ, and a zNear of 0 would flatten the depths to
    // 1.
    r.m[10] = (zFar + zNear) / depth;
    r.m[11] = 1.0f; // w = view z: the view looks down +z
    r.m[14] = -2.0f * zFar * zNear / depth;
    return r;
}

// Row by row, as the matrix is written on paper.
std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
    for (int row = 0; row < 4; ++row)
        os << (row == 0 ? "[" : " ") << m(row, 0) << ' ' << m(row, 1) << ' ' << m(row, 2) << ' ' << m(row, 3)
           << (row == 3 ? "]" : ";");
    return os;
}

} // namespace engine
