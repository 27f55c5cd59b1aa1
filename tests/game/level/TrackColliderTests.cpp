/*
 * Checks through physics overlaps that the elements of a built module lie where a runner's feet
 * and body would touch them. The fixture registers a PhysicsWorld with the runtime; each case
 * builds a module, places a foot or body box in it, or slides a foot along z, and compares the
 * names of the colliders met with the expected ones. Where a case builds several modules, each is
 * destroyed before the next, because they would stand in the same place.
 */
#include <doctest/doctest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/TrackFixture.h"
#include "src/level/Coin.h"
#include "src/level/GateTop.h"
#include "src/level/Hole.h"
#include "src/level/Obstacle.h"
#include "src/level/Pickup.h"
#include "src/level/Ramp.h"
#include "src/level/SpeedBoost.h"
#include "src/level/Stair.h"
#include "src/level/VictoryTrigger.h"

using namespace engine;

namespace {

// The character's contact boxes: a foot at each foot, the body at the top.
constexpr Vector3 FootHalf{0.2f, 0.2f, 0.2f};
// The half height of 0.2 decides the gate case: the box's upper edge is 0.2 above the tested
// height.
constexpr Vector3 BodyHalf{0.3f, 0.2f, 0.3f};
// A module at height 0: the floor surface, where the feet run, is 1 unit up; row 1 spans z 2 to 4.
constexpr float Surface = 1;
constexpr float RowOneMiddle = 3;

struct ColliderFixture : testing::TrackFixture {
    PhysicsWorld world;
    ColliderFixture() { Runtime::AddSystem(&world); }
    // The destructor's body runs before the members are destroyed, so the world is unregistered
    // while it still exists.
    ~ColliderFixture() { Runtime::RemoveSystem(&world); }

    // What a box at centre overlaps, as "Kind lane side" (side L or R by the element's world x).
    static std::vector<std::string> Met(const Vector3& centre, const Vector3& half = FootHalf) {
        std::vector<Collider*> found;
        Physics::OverlapBox(centre, half, Quaternion::Identity(), found);
        std::vector<std::string> met;
        for (Collider* collider : found) {
            GameObject* object = collider->gameObject();
            // The first matching component names the collider. Anything else becomes "Other", so
            // an unexpected collider makes a comparison fail instead of going unnoticed.
            const char* kind = object->GetComponent<Hole>()             ? "Hole"
                               : object->GetComponent<SpeedBoost>()     ? "SpeedBoost"
                               : object->GetComponent<Ramp>()           ? "Ramp"
                               : object->GetComponent<Pickup>()         ? "Pickup"
                               : object->GetComponent<Obstacle>()       ? "Obstacle"
                               : object->GetComponent<Coin>()           ? "Coin"
                               : object->GetComponent<GateTop>()        ? "GateTop"
                               : object->GetComponent<VictoryTrigger>() ? "VictoryTrigger"
                                                                        : "Other";
            const float x = object->transform()->position().x;
            // Truncation turns the distance from the centre line into a lane index: x = -2.25
            // gives 1.5 and so lane 1. The sign only decides the side, and an x of exactly 0
            // counts as R.
            const int lane = static_cast<int>(std::fabs(x) / 1.5f);
            met.push_back(std::string(kind) + " " + std::to_string(lane) + (x < 0 ? " L" : " R"));
        }
        return met;
    }
    // Everything a foot meets running along the track from z0 to z1 at this x, in steps of 0.1.
    static std::set<std::string> Swept(float x, float z0, float z1) {
        // A set, because the same collider is met at many neighbouring positions and should be
        // listed once.
        std::set<std::string> met;
        // Repeated adding of 0.1 gathers rounding error, and the small slack keeps the last
        // position at z1 from being skipped. The step is shorter than the foot's 0.4 depth, so no
        // gap is left between samples.
        for (float z = z0; z <= z1 + 1e-4f; z += 0.1f)
            for (std::string& name : Met({x, Surface, z}))
                met.insert(std::move(name));
        return met;
    }
};

// Foot offsets from the centre line inside lane k, away from its edges.
std::vector<float> InsideLane(int k) {
    // With a half width of 0.2, a foot at 0.21 covers 0.01 to 0.41 and one at 1.29 covers 1.09 to
    // 1.49, so both stay just inside the 1.5 wide lane.
    return {1.5f * k + 0.21f, 1.5f * k + 0.75f, 1.5f * k + 1.29f};
}

} // namespace

TEST_CASE_FIXTURE(ColliderFixture,
                  "a foot inside a lane meets that lane's element and nothing of the next lane") {
    // A pointer to member picks the list to fill, so one loop covers lists that encode a lane in
    // different ways.
    struct Kind {
        const char* name;
        std::vector<int> LevelModuleDefinition::*list;
        int (*value)(int lane); // the list entry that shows the element in this lane only
    };
    // For lane 2 the mask is 4, while the number below is 3.
    auto mask = [](int lane) { return 1 << lane; };
    auto number = [](int lane) { return lane + 1; };
    const Kind kinds[] = {{"Hole", &LevelModuleDefinition::holeSequence, mask},
                          {"SpeedBoost", &LevelModuleDefinition::speedBoostSequence, mask},
                          {"Ramp", &LevelModuleDefinition::rampSequence, mask},
                          {"Pickup", &LevelModuleDefinition::pickupSequence, number},
                          {"Obstacle", &LevelModuleDefinition::obstacleSequence, number}};
    for (const Kind& kind : kinds) {
        for (int lane = 0; lane < 3; ++lane) {
            CAPTURE(kind.name);
            CAPTURE(lane);
            LevelModuleDefinition definition;
            definition.*kind.list = {0, kind.value(lane), 0, 0};
            LevelModule* module = Built(definition);
            for (int footLane = 0; footLane < 3; ++footLane) {
                for (float split : InsideLane(footLane)) {
                    for (float side : {-1.0f, 1.0f}) {
                        CAPTURE(split * side);
                        // Stays empty for a foot in another lane, which turns the same comparison
                        // into a check that nothing sticks out sideways.
                        std::set<std::string> expected;
                        if (footLane == lane)
                            expected.insert(std::string(kind.name) + " " + std::to_string(lane) +
                                            (side < 0 ? " L" : " R"));
                        CHECK(Swept(side * split, 2, 4) == expected);
                    }
                }
            }
            // It lies within its own row.
            CHECK(Swept(-(0.75f + 1.5f * lane), 0, 1.9f).empty());
            CHECK(Swept(-(0.75f + 1.5f * lane), 4.1f, 8).empty());
            Runtime::DestroyImmediate(module->gameObject());
        }
    }
}

TEST_CASE_FIXTURE(ColliderFixture,
                  "a foot at split 1 collects coins placed at 1.3333 and misses them further out") {
    struct Case {
        float value;
        bool collected;
    };
    // Values 1.3333, 1, 2 and 3 put the right coin at about 1, 0.5, 2 and 3.5. The foot covers 0.8
    // to 1.2, so the coin at 0.5 is met through its collider's width, while the one at 2 is out of
    // reach.
    for (Case c : {Case{1.3333f, true}, Case{1, true}, Case{2, false}, Case{3, false}}) {
        CAPTURE(c.value);
        LevelModuleDefinition definition;
        definition.coinSequence = {0, c.value, 0, 0};
        LevelModule* module = Built(definition);
        for (float side : {-1.0f, 1.0f}) {
            const std::vector<std::string> met = Met({side, Surface, RowOneMiddle});
            // Comparing whole lists also rules out a second collider, such as the mirrored coin.
            // Coins at 0.5 and 1 both fall in lane 0.
            CHECK(met == (c.collected
                              ? std::vector<std::string>{std::string("Coin 0") + (side < 0 ? " L" : " R")}
                              : std::vector<std::string>{}));
        }
        Runtime::DestroyImmediate(module->gameObject());
    }
}

TEST_CASE_FIXTURE(ColliderFixture,
                  "a top above a gate bar hits it, a top below passes, the feet never touch it") {
    LevelModuleDefinition definition;
    definition.gateSequence = {0, 2, 0, 0};
    Built(definition);
    // The bar of a height-2 gate is centred 2.5 above the floor surface.
    struct Case {
        float topAboveFloor;
        bool hits;
    };
    // At 2.1 the body's upper edge is at 2.3 and passes; at 2.2 it is at 2.4 and hits, so the
    // collider begins between the two. The hit at 6 shows that it reaches far above the bar,
    // leaving no way over it.
    for (Case c : {Case{1.5f, false}, Case{2.1f, false}, Case{2.2f, true}, Case{2.5f, true}, Case{6, true}}) {
        CAPTURE(c.topAboveFloor);
        for (float x : {-3.0f, 0.0f, 3.0f})
            CHECK(Met({x, Surface + c.topAboveFloor, RowOneMiddle}, BodyHalf).size() == (c.hits ? 1u : 0u));
    }
    // One foot position in each of the three lanes.
    for (float split : {0.5f, 2.0f, 3.5f})
        CHECK(Met({split, Surface, RowOneMiddle}).empty());
}

TEST_CASE_FIXTURE(ColliderFixture,
                  "the victory trigger stands across the last bonus row, before the stair chain ends") {
    LevelModule* module = NewModule();
    module->isBonus = true;
    LevelModuleDefinition definition;
    definition.stairSequence = {1, 1, 1, 1};
    // Four steps of 1 from height 10 end at 14, so the floor surface there is at 15 and the body
    // height below is 17.
    const float end = module->Init(definition, 10);
    module->bonusFinalObject->SetActive(true);
    // The character's body rides a few units above its feet; the chain ends 0.2 past the last marker (z 8).
    const float body = end + Surface + 2;
    // The box covers z 5.2 to 5.8 and so ends before the last row, which spans 6 to 8.
    CHECK(Met({0, body, 5.5f}, BodyHalf).empty());
    // The trigger is centred at x = 0, which the naming reports as lane 0, side R.
    CHECK(Met({0, body, 7.0f}, BodyHalf) == std::vector<std::string>{"VictoryTrigger 0 R"});
    // The trigger must also reach down to foot height, not just to the body.
    CHECK(Met({0, end + Surface, 7.0f}).size() == 1);
    // The last marker is at z 7.8, so the chain ends at 8, beyond the 7.0 where the trigger is
    // already met.
    CHECK(module->Row(3)->floorFrame->transform()->position().z + 0.2f == doctest::Approx(8));
}
