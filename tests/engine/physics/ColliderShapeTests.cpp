/*
 * Tests overlap, bounds and ray queries on collider shapes directly, with no world or game objects
 * involved. Most cases are rows of a table holding shapes and the expected answer, and the loop
 * after the table names the row when a check fails. Distances are chosen just inside or just
 * outside the limit, so a small error in an axis or an extent flips a result. Touching counts as
 * overlapping, while a ray that starts inside a shape hits nothing.
 */
#include <doctest/doctest.h>

#include <cmath>

#include "engine/physics/ColliderShape.h"

using namespace engine;

namespace {

// Takes the full edge length and halves it, because the box shape is built from half extents: size
// 1 reaches 0.5 from the centre along each of its own axes.
ColliderShape Cube(const Vector3& center, const Quaternion& rotation = Quaternion::Identity(),
                   float size = 1) {
    return ColliderShape::Box(center, rotation, Vector3{size, size, size} * 0.5f);
}

// Both argument orders must agree: the tests are symmetric by definition.
bool Overlap(const ColliderShape& a, const ColliderShape& b) {
    bool ab = a.Overlaps(b), ba = b.Overlaps(a);
    // A CHECK does not stop the test, so a disagreement is logged and the first order's answer
    // still goes to the caller.
    CHECK(ab == ba);
    return ab;
}

} // namespace

TEST_CASE("box against box: faces, corners, edge against edge and parallel edges") {
    const Quaternion turnY = Quaternion::Euler(0, 45, 0);
    const Quaternion turnZ = Quaternion::Euler(0, 0, 45);
    const Quaternion turnX = Quaternion::Euler(45, 0, 0);
    const float diag = std::sqrt(2.0f) / 2; // half diagonal of a unit face
    const Quaternion tilt = Quaternion::Euler(10, 30, 0);
    // Each gap or overlap lies on one axis. Two cubes turned alike at (1.2, 1.2) are 1.70 apart
    // along the diagonal, more than their combined half sizes of 1, so they are apart. Along x
    // each reaches 0.707, together 1.41, so a test of world bounds alone would wrongly report an
    // overlap. In the tilted rows the offset is turned with the cubes, so 1.02 along their own x
    // leaves a gap of 0.02.
    struct Case {
        const char* name;
        ColliderShape a, b;
        bool overlap;
    } cases[] = {
        // Exactly representable: the faces meet at x = 0.5 without rounding.
        {"faces touching", Cube({0, 0, 0}), Cube({1, 0, 0}), true},
        {"faces apart", Cube({0, 0, 0}), Cube({1.01f, 0, 0}), false},
        {"inside another", Cube({0, 0, 0}, Quaternion::Identity(), 4), Cube({0.3f, 0.2f, 0}, turnY), true},
        // A corner of the turned cube pokes out to 0.5 + diag along x.
        {"turned corner pokes in", Cube({0, 0, 0}), Cube({0.5f + diag - 0.05f, 0, 0}, turnY), true},
        {"turned corner near miss", Cube({0, 0, 0}), Cube({0.5f + diag + 0.05f, 0, 0}, turnY), false},
        {"turned, apart on a diagonal", Cube({0, 0, 0}, turnY), Cube({1.2f, 0, 1.2f}, turnY), false},
        // A's top edge runs along z, B's bottom edge along x; only their cross product (y)
        // separates them, no face normal does.
        {"edges cross, gap", Cube({0, 0, 0}, turnZ), Cube({0, 2 * diag + 0.05f, 0}, turnX), false},
        {"edges cross, touching deep", Cube({0, 0, 0}, turnZ), Cube({0, 2 * diag - 0.05f, 0}, turnX), true},
        // Same turn on both: the edge-edge axes are all degenerate.
        {"parallel, overlapping", Cube({0, 0, 0}, tilt), Cube(tilt * Vector3{0.9f, 0.1f, 0}, tilt), true},
        {"parallel, side by side", Cube({0, 0, 0}, tilt), Cube(tilt * Vector3{1.02f, 0, 0}, tilt), false},
        // Deeply overlapping, turned 0.001 degrees apart, 770 m down the track: rounding on the
        // near-degenerate edge axes once reported a gap here.
        {"nearly parallel, far out",
         ColliderShape::Box({-36.6470451f, 0, 768.654114f},
                            {-0.426949412f, -0.480734795f, 0.219695032f, 0.733718157f},
                            {0.233899683f, 0.465984046f, 0.530224085f}),
         ColliderShape::Box({-37.47789f, 0.653713107f, 768.947754f},
                            {-0.426949412f, -0.480734795f, 0.219695017f, 0.733718157f},
                            {0.138608903f, 0.660722792f, 0.769454956f}),
         true},
        {"parallel, far from the origin", Cube({3, 0, 1000}, tilt),
         Cube(Vector3{3, 0, 1000} + tilt * Vector3{0, 0.95f, 0}, tilt), true},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        // Goes through the helper, so each row is tried in both argument orders.
        CHECK(Overlap(c.a, c.b) == c.overlap);
    }
}

TEST_CASE("sphere against box and sphere against sphere") {
    const Quaternion turnY = Quaternion::Euler(0, 45, 0);
    // A sphere is measured from its centre to the nearest point of the box. In "centre inside" the
    // nearest face is 0.3 away and the radius only 0.05, so no face is reached and the centre
    // itself must count as overlap. The two rows with equal spheres at distance 1 and 1.01 show
    // that contact at exactly the sum of the radii counts.
    struct Case {
        const char* name;
        ColliderShape a, b;
        bool overlap;
    } cases[] = {
        {"touching a face", ColliderShape::Sphere({1, 0, 0}, 0.5f), Cube({0, 0, 0}), true},
        {"off a face", ColliderShape::Sphere({1.01f, 0, 0}, 0.5f), Cube({0, 0, 0}), false},
        {"centre inside", ColliderShape::Sphere({0.2f, 0.1f, 0}, 0.05f), Cube({0, 0, 0}), true},
        // The corner is 0.42 away: inside the bounds of both, yet apart.
        {"off a corner", ColliderShape::Sphere({0.8f, 0.8f, 0}, 0.4f), Cube({0, 0, 0}), false},
        {"over a corner", ColliderShape::Sphere({0.8f, 0.8f, 0}, 0.45f), Cube({0, 0, 0}), true},
        // Turned, the box reaches 0.707 along x; unturned only 0.5.
        {"turned box reaches", ColliderShape::Sphere({0.9f, 0, 0}, 0.25f), Cube({0, 0, 0}, turnY), true},
        {"unturned box does not", ColliderShape::Sphere({0.9f, 0, 0}, 0.25f), Cube({0, 0, 0}), false},
        {"spheres touching", ColliderShape::Sphere({0, 0, 0}, 0.5f), ColliderShape::Sphere({0, 1, 0}, 0.5f),
         true},
        {"spheres apart", ColliderShape::Sphere({0, 0, 0}, 0.5f), ColliderShape::Sphere({0, 1.01f, 0}, 0.5f),
         false},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        CHECK(Overlap(c.a, c.b) == c.overlap);
    }
}

TEST_CASE("bounds of a turned box hold its corners and no more") {
    Vector3 min, max;
    Cube({1, 2, 3}, Quaternion::Euler(0, 45, 0)).ComputeAabb(min, max);
    const float reach = std::sqrt(2.0f) / 2;
    // The turn is about y, so the height keeps its half size of 0.5 while x and z widen to 0.707
    // on each side. The square root makes these values inexact, hence the tolerance.
    CHECK(Approximately(min, Vector3{1 - reach, 1.5f, 3 - reach}));
    CHECK(Approximately(max, Vector3{1 + reach, 2.5f, 3 + reach}));
    ColliderShape::Sphere({1, 2, 3}, 2).ComputeAabb(min, max);
    // For a sphere the bounds are the centre minus and plus the radius, here whole numbers that
    // compare exactly.
    CHECK(min == Vector3{-1, 0, 1});
    CHECK(max == Vector3{3, 4, 5});
}

TEST_CASE("rays hit the near face of boxes and spheres within their length") {
    const Quaternion turnY = Quaternion::Euler(0, 45, 0);
    const float reach = std::sqrt(2.0f) / 2;
    // The last two fields matter only in rows that expect a hit. Directions here are unit length,
    // so a distance is in world units: a unit box centred at z = 5 is met at 5 - 0.5 = 4.5, which
    // a limit of 4 cuts off. The ray at the turned box is shifted by 0.01 in x to strike one face
    // and not the edge shared by two. On that 45 degree slope the shift puts the hit 0.01 deeper,
    // at about 4.303.
    struct Case {
        const char* name;
        ColliderShape shape;
        Vector3 origin, direction;
        float maxDistance;
        bool hit;
        float distance;
        Vector3 normal;
    } cases[] = {
        {"box face", Cube({0, 0, 5}), {0, 0, 0}, {0, 0, 1}, 100, true, 4.5f, {0, 0, -1}},
        {"box from above", Cube({0, 0, 0}), {0.2f, 3, 0.1f}, {0, -1, 0}, 100, true, 2.5f, {0, 1, 0}},
        {"box too far", Cube({0, 0, 5}), {0, 0, 0}, {0, 0, 1}, 4, false, 0, {}},
        {"box beside the ray", Cube({0, 0, 5}), {0.6f, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        {"box behind", Cube({0, 0, -5}), {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        {"starts inside a box", Cube({0, 0, 0}), {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        {"turned box edge first",
         Cube({0, 0, 5}, turnY),
         {0.01f, 0, 0},
         {0, 0, 1},
         100,
         true,
         5 - reach + 0.01f,
         {reach, 0, -reach}},
        {"sphere", ColliderShape::Sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
        {"sphere grazed off",
         ColliderShape::Sphere({0, 0, 5}, 1),
         {1.01f, 0, 0},
         {0, 0, 1},
         100,
         false,
         0,
         {}},
        {"starts inside a sphere",
         ColliderShape::Sphere({0, 0, 0}, 1),
         {0, 0, 0},
         {1, 0, 0},
         100,
         false,
         0,
         {}},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        // Starts at a value no hit can have, so a hit that forgets to write its distance is
        // caught.
        float distance = -1;
        Vector3 normal;
        // REQUIRE ends the test on a wrong answer, since the distance and normal checked below
        // would then mean nothing.
        REQUIRE(c.shape.Raycast(c.origin, c.direction, c.maxDistance, distance, normal) == c.hit);
        if (!c.hit) continue;
        CHECK(distance == doctest::Approx(c.distance).epsilon(1e-4));
        CHECK(Approximately(normal, c.normal));
    }
}
