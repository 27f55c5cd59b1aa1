/*
 * Fixes the rotation conventions and checks conversions, look and from-to rotations, interpolation
 * and inverses against them. The first cases tie Euler angles to known directions and to AngleAxis
 * products; later cases then use Quaternion::Euler as the reference for their expected values.
 * Rotations are compared with Approximately, which accepts q and -q as equal, because both turn
 * vectors the same way. Special attention goes to gimbal lock, opposite directions, zero vectors
 * and very small angles, where the usual formulas lose precision or divide by zero.
 */
#include <doctest/doctest.h>

#include <initializer_list>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

using namespace engine;

namespace {

// Equal angles up to whole turns.
bool SameAngle(float a, float b, float eps = 1e-3f) {
    // DeltaAngle gives the shortest signed difference, so 359.9999 and 0 count as 0.0001 apart
    // rather than almost a full turn.
    return Mathf::Abs(Mathf::DeltaAngle(a, b)) <= eps;
}

} // namespace

TEST_CASE("Quaternion: rotation conventions (left-handed, y up, z forward)") {
    struct Case {
        Vector3 euler, input, expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()}, // yaw turns +z toward +x
        {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
        {{0, 90, 0}, Vector3::Right(), Vector3::Back()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()}, // positive pitch looks down
        {{90, 0, 0}, Vector3::Up(), Vector3::Forward()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{0, 180, 0}, Vector3::Forward(), Vector3::Back()},
        // Order: z first, then x, then y. Up -(z 90)-> Left -(y 90)-> Forward.
        {{0, 90, 90}, Vector3::Up(), Vector3::Forward()},
        // Forward -(x 90)-> Down, which the yaw leaves alone.
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
        // Forward -(x -90)-> Up; Right -(z 90)-> Up -(x -90)-> Back -(y 90)-> Left.
        {{-90, 90, 90}, Vector3::Right(), Vector3::Left()},
    };
    for (const Case& c : cases) {
        CAPTURE(c.euler);
        CAPTURE(c.input);
        CHECK(Approximately(Quaternion::Euler(c.euler) * c.input, c.expected, 1e-5f));
    }
    // Zero angles must give the identity exactly, without a tolerance.
    CHECK(Quaternion::Euler(0, 0, 0) == Quaternion::Identity());
    CHECK(Quaternion{} == Quaternion::Identity());
}

TEST_CASE("Quaternion: Euler composes AngleAxis about y, x, z in that product order") {
    // Includes a pitch of exactly 90 and angles past a half turn, so the product order is also
    // tested outside the usual range.
    const Vector3 angles[] = {{10, 20, 30}, {-45, 170, 5}, {90, 30, -60}, {200, -300, 75}};
    for (const Vector3& e : angles) {
        CAPTURE(e);
        // The rightmost factor acts first on a vector: roll about z, then pitch about x, then yaw
        // about y. Swapping factors gives a different rotation.
        Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                              Quaternion::AngleAxis(e.x, Vector3::Right()) *
                              Quaternion::AngleAxis(e.z, Vector3::Forward());
        CHECK(Approximately(Quaternion::Euler(e), composed, 1e-6f));
        CHECK(Approximately(Quaternion::Euler(e.x, e.y, e.z), composed, 1e-6f));
    }
    // AngleAxis normalises its axis.
    CHECK(Approximately(Quaternion::AngleAxis(90, Vector3{0, 5, 0}) * Vector3::Forward(), Vector3::Right(),
                        1e-6f));
    // A zero axis cannot be normalised, so the result falls back to no rotation.
    CHECK(Quaternion::AngleAxis(90, Vector3::Zero()) == Quaternion::Identity());
}

TEST_CASE("Quaternion: EulerAngles gives back the angles, each wrapped to 0 up to 360") {
    struct Case {
        Vector3 in, expected;
    };
    // Expected angles may differ from the input but describe the same rotation. For yaw 735 and
    // roll -380, removing whole turns gives 15 and 340. At pitch 90 with yaw 30 and roll 20, only
    // the difference 10 survives and is reported as yaw.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 40, 50}, {30, 40, 50}},
        {{-30, -40, -50}, {330, 320, 310}},
        {{89, 180, 179}, {89, 180, 179}},
        {{-89.5f, 359, 1}, {270.5f, 359, 1}},
        {{10, 720 + 15, -360 - 20}, {10, 15, 340}},
        {{0, -1e-4f, 0}, {0, 359.9999f, 0}},
        // Beyond a quarter turn of pitch the same rotation has x in [-90, 90] and y, z turned half way.
        {{120, 0, 0}, {60, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
        // Gimbal lock: only y - z (at x = 90) or y + z (at x = -90) is defined; z reads 0.
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
        {{90, 0, 0}, {90, 0, 0}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.in);
        Vector3 out = Quaternion::Euler(c.in).EulerAngles();
        CAPTURE(out);
        for (int i = 0; i < 3; ++i) {
            CHECK(out[i] >= 0.0f);
            // The bound is strict: adding 360 to a tiny negative angle can round to 360 itself,
            // which must read as 0 instead.
            CHECK(out[i] < 360.0f);
            // Compared modulo whole turns, since an angle expected to be 0 may come back just
            // under 360.
            CHECK(SameAngle(out[i], c.expected[i]));
        }
    }
}

TEST_CASE("Quaternion: Euler round trip over a grid, including near-gimbal pitches") {
    // Values crowd around -90 and 90, where the switch between the normal and the gimbal formula
    // is most likely to lose accuracy.
    const float pitches[] = {-180, -135, -90.001f, -90,   -89.999f, -89.9f,  -45, -1e-3f,  0,     1e-3f,
                             30,   60,   89,       89.9f, 89.99f,   89.999f, 90,  90.001f, 90.1f, 150};
    // The grid has 20 * 17 * 17 = 5780 rotations, so failures are counted and checked once at the
    // end instead of asserting on each. The step of 22.5 is exact in float, so both loops do reach
    // 180.
    int failures = 0;
    for (float x : pitches)
        for (float y = -180; y <= 180; y += 22.5f)
            for (float z = -180; z <= 180; z += 22.5f) {
                Quaternion q = Quaternion::Euler(x, y, z);
                Vector3 e = q.EulerAngles();
                // Compares the rebuilt rotation rather than the angles, because pitches beyond a
                // quarter turn and gimbal cases legitimately return other angles.
                bool ok = Approximately(Quaternion::Euler(e), q, 2e-6f) && e.x < 360.0f && e.y < 360.0f &&
                          e.z < 360.0f && e.x >= 0.0f && e.y >= 0.0f && e.z >= 0.0f;
                // The count goes up on each failure, but only the first five are printed.
                // FAIL_CHECK records a failure and lets the loop go on.
                if (!ok && ++failures <= 5)
                    FAIL_CHECK("round trip of (" << x << ", " << y << ", " << z << ") gave " << e);
            }
    CHECK(failures == 0);
}

TEST_CASE("Quaternion: LookRotation agrees with Euler") {
    // Roll is zero throughout, because a forward direction with the default up vector carries no
    // roll to recover.
    const Vector3 angles[] = {{0, 0, 0}, {20, 30, 0}, {-60, 135, 0}, {45, -170, 0}, {89, 10, 0}, {0, 180, 0}};
    for (const Vector3& e : angles) {
        CAPTURE(e);
        Quaternion q = Quaternion::Euler(e);
        CHECK(Approximately(Quaternion::LookRotation(q * Vector3::Forward()), q, 1e-5f));
        // Unnormalised forward.
        CHECK(Approximately(Quaternion::LookRotation(q * Vector3::Forward() * 7.0f), q, 1e-5f));
    }
    // With roll, an up vector pins it down.
    const Vector3 rolled[] = {{10, 20, 30}, {-70, 200, -120}, {0, 0, 180}};
    for (const Vector3& e : rolled) {
        CAPTURE(e);
        Quaternion q = Quaternion::Euler(e);
        // Passing the rotated up vector as well supplies the roll that forward alone cannot
        // express.
        CHECK(Approximately(Quaternion::LookRotation(q * Vector3::Forward(), q * Vector3::Up()), q, 1e-5f));
    }
    // Up need not be orthogonal to forward.
    Quaternion tilted = Quaternion::LookRotation(Vector3::Right(), Vector3{1, 1, 0});
    // Taking the part along +x out of (1, 1, 0) leaves (0, 1, 0), so the result is a plain yaw of
    // 90.
    CHECK(Approximately(tilted, Quaternion::Euler(0, 90, 0), 1e-5f));
}

TEST_CASE("Quaternion: LookRotation degenerate input") {
    // A zero vector names no direction, so the identity is returned.
    CHECK(Quaternion::LookRotation(Vector3::Zero()) == Quaternion::Identity());
    // Forward parallel to up still looks where asked.
    for (Vector3 f : {Vector3::Up(), Vector3::Down(), Vector3{0, 3, 0}}) {
        CAPTURE(f);
        // Only the direction is checked, since the roll is undetermined when forward and up are
        // parallel. The expected vector is normalised because one input has length 3.
        CHECK(Approximately(Quaternion::LookRotation(f) * Vector3::Forward(), f.Normalized(), 1e-5f));
    }
}

TEST_CASE("Quaternion: FromToRotation maps one direction onto another") {
    struct Case {
        Vector3 from, to;
    };
    // The opposite pairs matter most: their cross product is zero, so it gives no axis and a
    // perpendicular one must be found another way.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right()}, {Vector3{1, 2, 3}, Vector3{-3, 0.5f, 2}},
        {Vector3::Up(), Vector3::Up()},         {Vector3::Forward(), Vector3::Back()},
        {Vector3::Right(), Vector3::Left()},    {Vector3{1, 1, 0}, Vector3{-1, -1, 0}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.from);
        CAPTURE(c.to);
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        // Both sides are normalised because the rotation maps directions and keeps length, while
        // the table's vectors differ in length.
        CHECK(Approximately(q * c.from.Normalized(), c.to.Normalized(), 1e-5f));
        CHECK(Quaternion::Dot(q, q) == doctest::Approx(1.0f));
    }
    // Shortest arc: the rotation axis is at right angles to both.
    Quaternion q = Quaternion::FromToRotation(Vector3::Forward(), Vector3::Right());
    CHECK(Approximately(q, Quaternion::Euler(0, 90, 0), 1e-6f));
}

TEST_CASE("Quaternion: Slerp, Lerp and RotateTowards") {
    // The two yaws are 120 degrees apart, so t = 0.25 adds 30 and gives 40, and an unclamped 1.5
    // adds 180 and gives 190.
    Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 130, 0);
    CHECK(Approximately(Quaternion::Slerp(a, b, 0.0f), a, 1e-6f));
    CHECK(Approximately(Quaternion::Slerp(a, b, 1.0f), b, 1e-6f));
    CHECK(Approximately(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 40, 0), 1e-5f));
    CHECK(Approximately(Quaternion::Slerp(a, b, 2.0f), b, 1e-6f)); // clamped
    CHECK(Approximately(Quaternion::SlerpUnclamped(a, b, 1.5f), Quaternion::Euler(0, 190, 0), 1e-5f));
    // The shorter way round, even when b is given with the opposite sign.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // negB is the same rotation as b, but its dot product with a is negative. Without a sign flip
    // the path would go the long way and miss 70.
    CHECK(Approximately(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 70, 0), 1e-5f));
    // Yaws 170 and -170 are 20 degrees apart across the half turn, so the midpoint is 180, not 0.
    CHECK(Approximately(Quaternion::Slerp(Quaternion::Euler(0, 170, 0), Quaternion::Euler(0, -170, 0), 0.5f),
                        Quaternion::Euler(0, 180, 0), 1e-5f));
    // Nearly equal inputs take the blend path and stay unit.
    Quaternion c = Quaternion::Euler(0, 10.01f, 0);
    CHECK(Approximately(Quaternion::Slerp(a, c, 0.5f), Quaternion::Euler(0, 10.005f, 0), 1e-6f));

    Quaternion lerped = Quaternion::Lerp(a, b, 0.5f);
    // The plain average of these two has a squared length of about 0.75, so Lerp must normalise
    // its result.
    CHECK(Quaternion::Dot(lerped, lerped) == doctest::Approx(1.0f));
    CHECK(Approximately(lerped, Quaternion::Euler(0, 70, 0), 1e-5f)); // symmetric, so the midpoint is exact
    CHECK(Approximately(Quaternion::Lerp(a, negB, 1.0f), b, 1e-6f));

    // The step is in degrees: 10 + 30 = 40.
    CHECK(Approximately(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 40, 0), 1e-5f));
    CHECK(Approximately(Quaternion::RotateTowards(a, b, 500.0f), b, 1e-6f)); // no overshoot
    // With no angle left to cover, the target must come back exactly, with no division by a zero
    // angle.
    CHECK(Quaternion::RotateTowards(b, b, 5.0f) == b);
}

TEST_CASE("Quaternion: Angle, Inverse and ToAngleAxis") {
    CHECK(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 50, 0)) ==
          doctest::Approx(40.0f));
    // A turn of 270 one way is 90 the other, and Angle reports the smaller.
    CHECK(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 270, 0)) == doctest::Approx(90.0f));
    // Taking acos of the dot product would fail here: the cosine of the half angle is about 1 -
    // 3.8e-9, which rounds to 1 in float and would read as 0 degrees.
    CHECK(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Right())) ==
          doctest::Approx(0.01f).epsilon(1e-3));
    Quaternion q = Quaternion::Euler(25, -70, 110);
    CHECK(Quaternion::Angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}) == doctest::Approx(0.0f));

    CHECK(Approximately(q * Quaternion::Inverse(q), Quaternion::Identity(), 1e-6f));
    CHECK(Approximately(q.Inverse() * (q * Vector3{1, 2, 3}), Vector3{1, 2, 3}, 1e-5f));
    // Multiplying by the conjugate alone would give 4 times the identity here, so Inverse has to
    // divide by the squared length.
    Quaternion scaled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    CHECK(Approximately(scaled * scaled.Inverse(), Quaternion::Identity(), 1e-6f));

    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(75, Vector3{1, 2, -2}).ToAngleAxis(angle, axis);
    CHECK(angle == doctest::Approx(75.0f));
    // The input axis has length sqrt(1 + 4 + 4) = 3, and ToAngleAxis returns it as a unit vector.
    CHECK(Approximately(axis, Vector3{1, 2, -2} / 3.0f, 1e-5f));
    Quaternion::Identity().ToAngleAxis(angle, axis);
    // The axis is not checked, as a zero rotation has no particular one.
    CHECK(angle == 0.0f);
}

TEST_CASE("Quaternion: Approximately treats q and -q as one rotation") {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    CHECK(Approximately(q, Quaternion{-q.x, -q.y, -q.z, -q.w}));
    CHECK(Approximately(q, Quaternion{q.x + 5e-5f, q.y, q.z, q.w}));
    CHECK_FALSE(Approximately(q, Quaternion::Euler(10, 20, 31)));
    // Negating a single component is a different rotation; only flipping the sign of the whole
    // quaternion is harmless.
    CHECK_FALSE(Approximately(q, Quaternion{-q.x, q.y, q.z, q.w}));
}
