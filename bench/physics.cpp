// One physics step of a game-sized scene: 3,000 objects, 2,000 colliders, 40 kinematic boxes that
// move a little every step. Counts heap allocations inside the step, which must stay at zero once
// the scene has settled.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr int ObjectCount = 3000;
constexpr int ColliderCount = 2000;
constexpr int MovingCount = 40;

std::uint64_t contacts = 0;

class ContactCounter : public Behaviour {
public:
    void OnContactStart(Collider&) override { ++contacts; }
};

// A fixed spread of values in [0, 1], the same on every run.
float Hash01(int i, int salt) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

struct Scene {
    PhysicsWorld world;
    std::vector<Transform*> movers;
    std::vector<Vector3> homes;
    int step = 0;

    Scene() {
        Runtime::Reset();
        // A track along +z: 40 segments, each a root with 24 decoration objects and the colliders
        // of its stretch (ground, walls, pickups, obstacles) as children.
        const int segments = 40;
        const int staticCount = ColliderCount - MovingCount;
        const int perSegment = staticCount / segments;
        int objects = 0;
        for (int s = 0; s < segments; ++s) {
            GameObject* root = GameObject::Create("segment");
            root->transform()->SetPosition({0, 0, s * 10.0f});
            ++objects;
            for (int d = 0; d < 24; ++d, ++objects)
                GameObject::Create("decoration", root->transform());
            for (int c = 0; c < perSegment; ++c, ++objects) {
                int i = s * perSegment + c;
                GameObject* piece = GameObject::Create("piece", root->transform());
                piece->transform()->SetLocalPosition(
                    {(Hash01(i, 1) - 0.5f) * 10, Hash01(i, 2) * 2, Hash01(i, 3) * 10});
                piece->transform()->SetLocalRotation(Quaternion::Euler(0, Hash01(i, 4) * 90, 0));
                if (c == 0) {
                    piece->AddComponent<BoxCollider>(Vector3{10, 0.2f, 10}); // the ground of the stretch
                } else if (c % 3 == 0) {
                    piece->AddComponent<SphereCollider>(0.3f + Hash01(i, 5) * 0.5f)->SetIsTrigger(true);
                } else {
                    piece->AddComponent<BoxCollider>(
                        Vector3{0.4f + Hash01(i, 6) * 1.5f, 0.4f + Hash01(i, 7), 0.4f + Hash01(i, 8) * 1.5f});
                }
            }
        }
        for (int m = 0; m < MovingCount; ++m, ++objects) {
            GameObject* box = GameObject::Create("mover");
            box->AddComponent<Rigidbody>();
            box->AddComponent<BoxCollider>(Vector3{0.6f, 0.6f, 0.6f});
            box->AddComponent<ContactCounter>();
            Vector3 home{(Hash01(m, 9) - 0.5f) * 8, 0.3f + Hash01(m, 10), 180 + m * 1.0f};
            box->transform()->SetPosition(home);
            movers.push_back(box->transform());
            homes.push_back(home);
        }
        while (objects < ObjectCount) {
            GameObject::Create("plain");
            ++objects;
        }
        // Long enough for every mover to have come and gone through its whole path.
        for (int i = 0; i < 400; ++i)
            MoveAndStep();
    }
    ~Scene() { Runtime::Reset(); }

    void Move() {
        ++step;
        // Periodic paths (200 steps per round) keep the scene in a steady state.
        float phase = static_cast<float>(step) * 0.0314159f;
        for (std::size_t m = 0; m < movers.size(); ++m) {
            float offset = static_cast<float>(m) * 0.7f;
            movers[m]->SetPosition(homes[m] +
                                   Vector3{std::sin(phase + offset) * 1.5f, 0, std::cos(phase + offset) * 3});
        }
    }
    void MoveAndStep() {
        Move();
        world.FixedStep();
    }
};

void Report(benchmark::State& state, long long stepAllocations, std::uint64_t stepContacts) {
    double steps = static_cast<double>(state.iterations());
    state.counters["allocs/step"] = static_cast<double>(stepAllocations) / steps;
    state.counters["contacts/step"] = static_cast<double>(stepContacts) / steps;
    state.counters["colliders"] = static_cast<double>(ColliderCount);
}

void BM_StepWithMovingBoxes(benchmark::State& state) {
    Scene scene;
    if (scene.world.ColliderCount() != ColliderCount) state.SkipWithError("the scene lost colliders");
    long long stepAllocations = 0;
    std::uint64_t startContacts = contacts;
    for (auto _ : state) {
        scene.Move();
        long long before = bench::allocationCount.load();
        scene.world.FixedStep();
        stepAllocations += bench::allocationCount.load() - before;
    }
    Report(state, stepAllocations, contacts - startContacts);
}
BENCHMARK(BM_StepWithMovingBoxes)->Unit(benchmark::kMicrosecond);

// The floor: what watching 2,000 colliders costs when nothing moves.
void BM_StepNothingMoves(benchmark::State& state) {
    Scene scene;
    long long stepAllocations = 0;
    std::uint64_t startContacts = contacts;
    for (auto _ : state) {
        long long before = bench::allocationCount.load();
        scene.world.FixedStep();
        stepAllocations += bench::allocationCount.load() - before;
    }
    Report(state, stepAllocations, contacts - startContacts);
}
BENCHMARK(BM_StepNothingMoves)->Unit(benchmark::kMicrosecond);

// Only the scan of the change stamps, without the 40 movers' pair search.
void BM_WatchStaticColliders(benchmark::State& state) {
    Scene scene;
    for (auto _ : state)
        scene.world.SyncShapes();
}
BENCHMARK(BM_WatchStaticColliders)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
