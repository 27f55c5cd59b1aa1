/*
 * Verifies matrix storage, products, inverses and the projection and camera matrices. Expected
 * points come from a separate route where possible, such as quaternion and vector arithmetic or
 * frustum geometry, so that a matrix is not checked only against itself. Several cases loop over
 * one constant table of position, rotation and scale, which nothing modifies. The faster affine
 * routines are held to the results of the general ones.
 */
#include <doctest/doctest.h>

#include <cmath>

#include "engine/math/Matrix4x4.h"

using namespace engine;

namespace {

// One placement to build a matrix from; euler is in degrees, as Quaternion::Euler takes it.
struct TrsCase {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// No scale here may have a zero component, because the inverse test also loops over this table and
// needs invertible matrices.
const TrsCase TrsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},           {{1, 2, 3}, {10, 20, 30}, {1, 1, 1}},
    {{-5, 0.5f, 12}, {-80, 170, 45}, {2, 3, 4}}, // non-uniform scale
    {{100, -40, 7}, {90, 30, 0}, {0.1f, 10, 1}}, // gimbal rotation, wide scale range
    {{0, 0, -3}, {0, 180, 0}, {-1, 1, 1}},       // mirrored
};

} // namespace

TEST_CASE("Matrix4x4: column-major storage and accessors") {
    Matrix4x4 t = Matrix4x4::Translate(Vector3{7, 8, 9});
    const float* d = t.Data();
    // Column 3 starts at element 3 * 4 = 12, which is where the translation sits in column-major
    // order.
    CHECK(d[12] == 7.0f);
    CHECK(d[13] == 8.0f);
    CHECK(d[14] == 9.0f);
    // The call operator takes the row first and the column second, the reverse of the memory
    // order.
    CHECK(t(0, 3) == 7.0f);
    CHECK(t.GetColumn(3) == Vector4{7, 8, 9, 1});
    CHECK(t.GetRow(0) == Vector4{1, 0, 0, 7});
    CHECK(t.GetPosition() == Vector3{7, 8, 9});
    CHECK(Matrix4x4{} == Matrix4x4::Identity());

    Matrix4x4 m = Matrix4x4::TRS(Vector3{1, 2, 3}, Quaternion::Euler(10, 20, 30), Vector3{2, 3, 4});
    // Transposing only moves elements, so exact equality is right here.
    CHECK(m.Transpose().Transpose() == m);
    CHECK(m.Transpose().GetRow(2) == m.GetColumn(2));
    Matrix4x4 s = m;
    s.SetRow(1, Vector4{9, 8, 7, 6});
    CHECK(s(1, 0) == 9.0f);
    CHECK(s(1, 3) == 6.0f);
    // Element (0, 0) lies outside the row that was written and must keep its value.
    CHECK(s.GetColumn(0).x == m.GetColumn(0).x);
}

TEST_CASE("Matrix4x4: MultiplyPoint equals scale, then rotate, then translate") {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 3}, {-10, 4, 0.25f}};
    for (const TrsCase& c : TrsCases) {
        CAPTURE(c.euler);
        Quaternion q = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.position, q, c.scale);
        for (const Vector3& p : points) {
            CAPTURE(p);
            // The expected point is built without a matrix, in the order scale, rotate, translate.
            Vector3 expected = c.position + q * Vector3::Scale(c.scale, p);
            CHECK(Approximately(m.MultiplyPoint3x4(p), expected, 1e-4f));
            // For an affine matrix w stays 1, so the perspective divide in MultiplyPoint changes
            // nothing.
            CHECK(Approximately(m.MultiplyPoint(p), expected, 1e-4f));
            // Vectors are directions, so the translation is left out.
            CHECK(Approximately(m.MultiplyVector(p), q * Vector3::Scale(c.scale, p), 1e-4f));
        }
        // The factored form composes the same way.
        Matrix4x4 composed =
            Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(c.scale);
        CHECK(Approximately(composed, m, 1e-5f));
        // A rotation has determinant 1 and a translation adds nothing, so only the scales remain:
        // 2 * 3 * 4 = 24, and -1 for the mirrored entry.
        CHECK(m.Determinant() == doctest::Approx(c.scale.x * c.scale.y * c.scale.z).epsilon(1e-4));
    }
}

TEST_CASE("Matrix4x4: product applies the right-hand matrix first") {
    Matrix4x4 a = Matrix4x4::TRS(Vector3{1, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::One());
    Matrix4x4 b = Matrix4x4::TRS(Vector3{0, 0, 5}, Quaternion::Euler(30, 0, 0), Vector3{2, 2, 2});
    Vector3 p{1, 2, 3};
    CHECK(Approximately((a * b).MultiplyPoint3x4(p), a.MultiplyPoint3x4(b.MultiplyPoint3x4(p)), 1e-5f));
    // Shows that these two matrices do not commute; if they did, the check above would pass for
    // either order.
    CHECK_FALSE(Approximately((b * a).MultiplyPoint3x4(p), (a * b).MultiplyPoint3x4(p), 1e-2f));
    Vector4 h = (a * b) * Vector4{p.x, p.y, p.z, 1};
    CHECK(Approximately(ToVector3(h), (a * b).MultiplyPoint3x4(p), 1e-5f));
    // The bottom row of an affine product is 0, 0, 0, 1, so w comes out as exactly 1.
    CHECK(h.w == 1.0f);
}

TEST_CASE("Matrix4x4: the affine product equals the full product for every pair of TRS matrices") {
    // Takes ordered pairs, including each entry with itself, since a * b and b * a are different
    // products.
    for (const TrsCase& a : TrsCases)
        for (const TrsCase& b : TrsCases) {
            CAPTURE(a.euler);
            CAPTURE(b.euler);
            Matrix4x4 ma = Matrix4x4::TRS(a.position, Quaternion::Euler(a.euler), a.scale);
            Matrix4x4 mb = Matrix4x4::TRS(b.position, Quaternion::Euler(b.euler), b.scale);
            Matrix4x4 fast = Matrix4x4::MultiplyAffine(ma, mb);
            CHECK(Approximately(fast, ma * mb, 1e-4f));
            // Exact, because an affine product has a fixed bottom row that needs no rounding.
            CHECK(fast.GetRow(3) == Vector4{0, 0, 0, 1});
        }
}

TEST_CASE("Matrix4x4: TRS times its inverse is the identity") {
    for (const TrsCase& c : TrsCases) {
        CAPTURE(c.euler);
        CAPTURE(c.scale);
        Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        Matrix4x4 inv = m.Inverse();
        // Both orders are checked, then the affine shortcut and the static form are compared with
        // the same inverse.
        CHECK(Approximately(m * inv, Matrix4x4::Identity(), 1e-4f));
        CHECK(Approximately(inv * m, Matrix4x4::Identity(), 1e-4f));
        CHECK(Approximately(m.InverseAffine(), inv, 1e-4f));
        CHECK(Matrix4x4::Inverse(m) == inv);
    }
}

TEST_CASE("Matrix4x4: general inverse of a projective matrix and of a singular one") {
    Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    CHECK(Approximately(p * p.Inverse(), Matrix4x4::Identity(), 1e-4f));
    // Unprojecting a clip-space point recovers the view-space point.
    Vector3 view{2, -1, 50};
    // The tolerance is loose because depth is squeezed near the far plane. At view depth 50, an
    // error in projected depth grows about 4000 times on the way back.
    CHECK(Approximately(p.Inverse().MultiplyPoint(p.MultiplyPoint(view)), view, 1e-2f));

    // A zero scale on y flattens space, so the determinant is 0 and no inverse exists.
    Matrix4x4 flat = Matrix4x4::Scale(Vector3{1, 0, 1});
    Matrix4x4 out = Matrix4x4::Identity();
    CHECK_FALSE(flat.TryInverse(out));
    CHECK(out == Matrix4x4::Identity()); // left untouched
    // Inverse has no way to report failure and returns the zero matrix; TryInverse is the form
    // that tells the caller.
    CHECK(flat.Inverse() == Matrix4x4::Zero());
    CHECK(flat.InverseAffine() == Matrix4x4::Zero());
}

TEST_CASE("Matrix4x4: Perspective maps a +z view frustum onto GL clip space") {
    const float fov = 60, aspect = 2, zNear = 0.5f, zFar = 100;
    Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // Half the frustum's height at distance 1, tan(30 degrees) or about 0.577. Multiplied by a
    // depth it gives the top edge there, and by the aspect as well the side edge.
    float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    struct Case {
        Vector3 view, ndc;
    };
    const Case cases[] = {
        {{0, 0, zNear}, {0, 0, -1}},
        {{0, 0, zFar}, {0, 0, 1}},
        {{0, halfHeight * 10, 10}, {0, 1, 0}},            // top edge of the frustum, depth ignored here
        {{-halfHeight * aspect * 10, 0, 10}, {-1, 0, 0}}, // left edge
        {{halfHeight * aspect * zFar, -halfHeight * zFar, zFar}, {1, -1, 1}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.view);
        Vector3 ndc = p.MultiplyPoint(c.view);
        CHECK(ndc.x == doctest::Approx(c.ndc.x).epsilon(1e-4));
        CHECK(ndc.y == doctest::Approx(c.ndc.y).epsilon(1e-4));
        // Depth is not linear between the planes: at distance 10 it is already about 0.91, not the
        // 0 in the table. Only entries on the near or far plane therefore have a meaningful
        // expected z. The exact comparison works because the table copies the same constants.
        if (c.view.z == zNear || c.view.z == zFar) CHECK(ndc.z == doctest::Approx(c.ndc.z).epsilon(1e-4));
    }
    // Depth grows with distance and w is the view depth.
    CHECK(p.MultiplyPoint(Vector3{0, 0, 10}).z < p.MultiplyPoint(Vector3{0, 0, 20}).z);
    CHECK((p * Vector4{0, 0, 10, 1}).w == doctest::Approx(10.0f));
}

TEST_CASE("Matrix4x4: Ortho maps the box corners to the unit cube") {
    // The arguments are left, right, bottom, top, near and far. The box centre is the mean of each
    // pair, (1, 1, 5.25), and must land on the origin.
    Matrix4x4 o = Matrix4x4::Ortho(-4, 6, -1, 3, 0.5f, 10);
    CHECK(Approximately(o.MultiplyPoint(Vector3{-4, -1, 0.5f}), Vector3{-1, -1, -1}, 1e-5f));
    CHECK(Approximately(o.MultiplyPoint(Vector3{6, 3, 10}), Vector3{1, 1, 1}, 1e-5f));
    CHECK(Approximately(o.MultiplyPoint(Vector3{1, 1, 5.25f}), Vector3{0, 0, 0}, 1e-5f));
}

TEST_CASE("Matrix4x4: WorldToCamera is the inverse of the camera's placement") {
    Vector3 position{3, 5, -10};
    Quaternion rotation = Quaternion::Euler(20, -35, 0);
    Matrix4x4 view = Matrix4x4::WorldToCamera(position, rotation);
    // The scale is one, as a camera's placement is only a rotation and a position.
    CHECK(Approximately(view, Matrix4x4::TRS(position, rotation, Vector3::One()).Inverse(), 1e-5f));
    // A point straight ahead of the camera sits on the view's +z axis.
    Vector3 ahead = position + rotation * Vector3::Forward() * 7.0f;
    CHECK(Approximately(view.MultiplyPoint3x4(ahead), Vector3{0, 0, 7}, 1e-4f));
    Vector3 aboveRight = position + rotation * Vector3{1, 2, 7};
    CHECK(Approximately(view.MultiplyPoint3x4(aboveRight), Vector3{1, 2, 7}, 1e-4f));
    // Seen through a perspective, straight ahead lands in the centre of the screen.
    Vector3 ndc = Matrix4x4::Perspective(60, 1, 0.3f, 100).MultiplyPoint(view.MultiplyPoint3x4(ahead));
    // Depth is replaced by 0 before comparing, since only the screen position is of interest.
    CHECK(Approximately(Vector3{ndc.x, ndc.y, 0}, Vector3::Zero(), 1e-5f));
}
