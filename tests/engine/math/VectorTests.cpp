/*
 * Pins down the arithmetic and the edge-case conventions of the three vector types against values
 * worked out by hand. The cases share no state, so each can run alone and in any order. Where
 * inputs are small integers or halves, the results are exact in float and are compared with ==.
 * Results that pass through a square root, a division or an angle mostly get a tolerance instead.
 */
#include <doctest/doctest.h>

#include <type_traits>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

using namespace engine;

TEST_CASE("Vector3: left-handed basis and cross product") {
    CHECK(Vector3::Cross(Vector3::Up(), Vector3::Forward()) == Vector3::Right());
    CHECK(Vector3::Cross(Vector3::Forward(), Vector3::Right()) == Vector3::Up());
    CHECK(Vector3::Cross(Vector3::Right(), Vector3::Up()) == Vector3::Forward());
    // Mixed components catch a swapped term that unit axes could hide: x = 3*7 - 4*6 = -3, y = 4*5
    // - 2*7 = 6, z = 2*6 - 3*5 = -3.
    CHECK(Vector3::Cross(Vector3{2, 3, 4}, Vector3{5, 6, 7}) == Vector3{-3, 6, -3});
    CHECK(Vector3::Dot(Vector3{1, 2, 3}, Vector3{4, -5, 6}) == 12.0f);
    CHECK(-Vector3::Forward() == Vector3::Back());
    CHECK(-Vector3::Right() == Vector3::Left());
    CHECK(-Vector3::Up() == Vector3::Down());
}

TEST_CASE("Vector3: arithmetic, indexing and component-wise helpers") {
    Vector3 a{1, -2, 3}, b{4, 5, -6};
    CHECK(a + b == Vector3{5, 3, -3});
    CHECK(a - b == Vector3{-3, -7, 9});
    CHECK(a * 2.0f == Vector3{2, -4, 6});
    CHECK(2.0f * a == a * 2.0f);
    CHECK(b / 2.0f == Vector3{2, 2.5f, -3});
    CHECK(Vector3::Scale(a, b) == Vector3{4, -10, -18});
    CHECK(Vector3::Min(a, b) == Vector3{1, -2, -6});
    CHECK(Vector3::Max(a, b) == Vector3{4, 5, 3});
    CHECK(a != b);

    Vector3 c = a;
    // Writing through the index must land in z of the copy. The original a has to stay as it was,
    // because the interpolation checks below still use it.
    c[2] = 9.0f;
    CHECK(c[0] == 1.0f);
    CHECK(c[1] == -2.0f);
    CHECK(c.z == 9.0f);

    CHECK(Vector3::Lerp(a, b, 0.5f) == Vector3{2.5f, 1.5f, -1.5f});
    // The clamped form treats t = 3 as 1 and stops at b. The unclamped form runs on past the end:
    // with t = 2, x is 1 + (4 - 1) * 2 = 7.
    CHECK(Vector3::Lerp(a, b, 3.0f) == b);
    CHECK(Vector3::LerpUnclamped(a, b, 2.0f) == Vector3{7, 12, -15});
}

TEST_CASE("Vector3: length, normalisation and clamping") {
    Vector3 v{3, 4, 12};
    CHECK(v.SqrMagnitude() == 169.0f);
    CHECK(v.Magnitude() == doctest::Approx(13.0f));
    CHECK(Approximately(v.Normalized(), Vector3{3.0f / 13, 4.0f / 13, 12.0f / 13}, 1e-6f));
    // A vector this short counts as having no direction, so the result is zero and not (1, 0, 0).
    CHECK(Vector3{1e-7f, 0, 0}.Normalized() == Vector3::Zero());
    CHECK(Vector3::Distance(Vector3{1, 1, 1}, Vector3{1, 4, 5}) == doctest::Approx(5.0f));

    // The length is 13 and the limit 6.5, so the vector shrinks by half with its direction kept. A
    // limit above the length leaves it untouched.
    CHECK(Approximately(Vector3::ClampMagnitude(v, 6.5f), v * 0.5f, 1e-5f));
    CHECK(Vector3::ClampMagnitude(v, 20.0f) == v);

    CHECK(Vector3::MoveTowards(Vector3::Zero(), Vector3{0, 0, 10}, 4.0f) == Vector3{0, 0, 4});
    // Only 2 units remain and the step is 4, so the move ends on the target and does not overshoot
    // to 12.
    CHECK(Vector3::MoveTowards(Vector3{0, 0, 8}, Vector3{0, 0, 10}, 4.0f) == Vector3{0, 0, 10});
}

TEST_CASE("Vector3: projection and angles") {
    Vector3 v{3, 4, 5};
    Vector3 n{0, 2, 0}; // not unit on purpose
    // The dot product must be divided by the squared length of n: 8 / 4 * (0, 2, 0) gives (0, 4,
    // 0). Treating n as unit would give (0, 16, 0).
    CHECK(Approximately(Vector3::Project(v, n), Vector3{0, 4, 0}));
    CHECK(Approximately(Vector3::ProjectOnPlane(v, n), Vector3{3, 0, 5}));
    // A zero axis would mean dividing by zero; the agreed answer is the zero vector.
    CHECK(Vector3::Project(v, Vector3::Zero()) == Vector3::Zero());
    Vector3 diag{1, 1, 0};
    CHECK(Approximately(Vector3::Project(Vector3{2, 0, 7}, diag), Vector3{1, 1, 0}));

    CHECK(Vector3::Angle(Vector3::Forward(), Vector3::Right()) == doctest::Approx(90.0f));
    CHECK(Vector3::Angle(Vector3::Forward(), Vector3::Back()) == doctest::Approx(180.0f));
    CHECK(Vector3::Angle(Vector3{1, 0, 0}, Vector3{1, 1, 0}) == doctest::Approx(45.0f));
    // A zero vector has no direction, so its angle to anything is defined as 0 and never NaN.
    CHECK(Vector3::Angle(Vector3::Zero(), Vector3::Up()) == 0.0f);
    // Small angles stay accurate (an acos of the dot product would read about 0.056 or 0).
    CHECK(Vector3::Angle(Vector3{1, 0, 0}, Vector3{1, 1e-3f, 0}) ==
          doctest::Approx(0.0572958f).epsilon(1e-4));

    // The sign follows the cross product of the first two vectors measured against the axis.
    // Forward x Right is Up, hence positive; swapping Right for Left flips it.
    CHECK(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()) ==
          doctest::Approx(90.0f));
    CHECK(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()) ==
          doctest::Approx(-90.0f));
}

TEST_CASE("Vector3: explicit 2D conversions and approximate compare") {
    static_assert(!std::is_convertible_v<Vector2, Vector3>, "2D to 3D must be spelled out");
    static_assert(!std::is_convertible_v<Vector3, Vector2>);
    CHECK(ToVector3(Vector2{1, 2}) == Vector3{1, 2, 0});
    CHECK(ToVector2(Vector3{1, 2, 3}) == Vector2{1, 2});

    // These three lines bracket the default tolerance: a difference of 0.00005 passes and 0.001
    // fails, until a wider tolerance is given.
    CHECK(Approximately(Vector3{1, 2, 3}, Vector3{1.00005f, 2, 3}));
    CHECK_FALSE(Approximately(Vector3{1, 2, 3}, Vector3{1, 2, 3.001f}));
    CHECK(Approximately(Vector3{1, 2, 3}, Vector3{1, 2, 3.001f}, 1e-2f));
}

TEST_CASE("Vector2: arithmetic, angles and helpers") {
    Vector2 a{3, 4};
    CHECK(a.Magnitude() == doctest::Approx(5.0f));
    CHECK(Approximately(a.Normalized(), Vector2{0.6f, 0.8f}, 1e-6f));
    CHECK(Vector2{0, 0}.Normalized() == Vector2::Zero());
    CHECK(a + Vector2::One() == Vector2{4, 5});
    CHECK(-a == Vector2{-3, -4});
    CHECK(a / 2.0f == Vector2{1.5f, 2});
    CHECK(Vector2::Scale(a, Vector2{2, -1}) == Vector2{6, -4});
    CHECK(Vector2::Dot(a, Vector2{-4, 3}) == 0.0f);
    CHECK(Vector2::Distance(a, Vector2::Zero()) == doctest::Approx(5.0f));
    CHECK(Vector2::Lerp(Vector2::Zero(), a, 2.0f) == a);
    CHECK(a[0] == 3.0f);
    CHECK(a[1] == 4.0f);

    CHECK(Vector2::Angle(Vector2::Right(), Vector2::Up()) == doctest::Approx(90.0f));
    // Turning from x towards y counts as positive, and Perpendicular below makes its quarter turn
    // the same way.
    CHECK(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()) == doctest::Approx(90.0f));
    CHECK(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()) == doctest::Approx(-90.0f));
    CHECK(Vector2::Perpendicular(Vector2::Right()) == Vector2::Up());
    CHECK_FALSE(Approximately(Vector2{1, 2}, Vector2{1, 2.01f}));
}

TEST_CASE("Vector4: arithmetic and dot") {
    Vector4 a{1, 2, 3, 4}, b{5, 6, 7, 8};
    CHECK(a + b == Vector4{6, 8, 10, 12});
    CHECK(b - a == Vector4{4, 4, 4, 4});
    CHECK(a * 2.0f == Vector4{2, 4, 6, 8});
    CHECK(Vector4::Dot(a, b) == 70.0f);
    CHECK(a[3] == 4.0f);
    // The second argument becomes w, the component that index 3 reads above.
    CHECK(ToVector4(Vector3{1, 2, 3}, 1.0f) == Vector4{1, 2, 3, 1});
}
