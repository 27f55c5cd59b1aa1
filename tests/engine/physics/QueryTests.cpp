/*
 * Checks ray and overlap queries made between steps, straight after the scene is built or changed.
 * No case advances a frame, so the queries must work from the colliders' current state. The ray
 * case looks for the nearest permitted hit under various filters, and the overlap case checks
 * which colliders are listed and in what order.
 */
#include <doctest/doctest.h>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

using namespace engine;
using testing::PhysicsFixture;

namespace {

// Keeps the order of the list, since that is part of what is tested. Entries must not be null.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (Collider* c : colliders)
        names.push_back(c->gameObject()->name);
    return names;
}

} // namespace

TEST_CASE_FIXTURE(PhysicsFixture, "a ray reports the nearest collider it may hit") {
    BoxCollider* near = Box("near", {0, 0, 5});
    BoxCollider* trigger = Box("trigger", {0, 0, 3});
    trigger->SetIsTrigger(true);
    Object("ball", {0, 0, 9})->AddComponent<SphereCollider>(1.0f);
    near->gameObject()->layer = 4;
    const Vector3 origin{0, 0, 0}, forward{0, 0, 2}; // the direction need not be unit
    // Clears bit 4 and leaves the rest set, which hides just the layer given to the near box.
    const int allButFour = ~(1 << 4);

    // A null name means that no hit is expected. Along the ray the trigger begins at 2.5, the near
    // box at 4.5 and the ball at 9 - 1 = 8, so each filter exposes the next one and a length of
    // 7.5 stops short of the ball. Although the direction has length 2, distances stay in world
    // units.
    struct Case {
        const char* name;
        float maxDistance;
        int layerMask;
        bool hitTriggers;
        const char* hit;
        float distance;
    } cases[] = {
        {"nearest is the trigger", 100, Physics::AllLayers, true, "trigger", 2.5f},
        {"triggers ignored", 100, Physics::AllLayers, false, "near", 4.5f},
        {"layer masked out", 100, allButFour, false, "ball", 8},
        {"too short", 7.5f, allButFour, false, nullptr, 0},
        {"endless", Mathf::Infinity, allButFour, false, "ball", 8},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        RaycastHit hit;
        // Must stop the test on a mismatch, because a missed ray leaves no collider to read a name
        // from.
        REQUIRE(Physics::Raycast(origin, forward, hit, c.maxDistance, c.layerMask, c.hitTriggers) ==
                (c.hit != nullptr));
        if (!c.hit) continue;
        CHECK(hit.collider->gameObject()->name == c.hit);
        CHECK(hit.distance == doctest::Approx(c.distance));
        CHECK(Approximately(hit.point, Vector3{0, 0, c.distance}));
        CHECK(Approximately(hit.normal, Vector3{0, 0, -1}));
    }

    // Moves are seen at once, without waiting for a step; disabled colliders are not.
    near->transform()->SetPosition({0, 0, 1});
    trigger->SetEnabled(false);
    RaycastHit hit;
    REQUIRE(Physics::Raycast(origin, forward, hit));
    CHECK(hit.collider == near);
    // A zero direction points nowhere, so it is a miss and not an error.
    CHECK_FALSE(Physics::Raycast(origin, Vector3::Zero()));
    CHECK_FALSE(Physics::Raycast(origin, Vector3::Up()));
}

TEST_CASE_FIXTURE(PhysicsFixture, "overlap queries list the colliders they touch in registration order") {
    BoxCollider* b = Box("b", {2, 0, 0});
    Box("a", {0, 0, 0});
    Box("far", {10, 0, 0});
    Box("trigger", {1, 1, 0})->SetIsTrigger(true);
    b->SetEnabled(false);
    b->SetEnabled(true);                   // now registered last
    std::vector<Collider*> found{nullptr}; // replaced, not appended to

    // The faces of a, b and the trigger are each 0.5 from the centre, within the radius of 0.6.
    CHECK(Physics::OverlapSphere({1, 0, 0}, 0.6f, found) == 3);
    CHECK(Names(found) == std::vector<std::string>{"a", "trigger", "b"});
    CHECK(Physics::OverlapSphere({1, 0, 0}, 0.6f, found, Physics::AllLayers, false) == 2);
    CHECK(Names(found) == std::vector<std::string>{"a", "b"});
    // Turned 45 degrees the query box reaches 0.64 along x instead of 0.45.
    CHECK(Physics::OverlapBox({1, 0, 0}, {0.45f, 0.1f, 0.45f}, Quaternion::Identity(), found) == 0);
    // The turned box spans x from about 0.36 to 1.64 and so passes both faces at 0.5 and 1.5. Its
    // height is unchanged at 0.1, too low for the trigger, which begins at y = 0.5.
    CHECK(Physics::OverlapBox({1, 0, 0}, {0.45f, 0.1f, 0.45f}, Quaternion::Euler(0, 45, 0), found) == 2);
    CHECK(Names(found) == std::vector<std::string>{"a", "b"});
}
