/*
 * Checks the contact pairs reported by the physics world against a slow test of every collider
 * pair, over 150 steps of random movement. Recorder components write each callback into one shared
 * list, which is emptied before each step. After the step, the pairs overlapping now but not after
 * the previous step are what the list should hold, once in each direction. Both sides use the same
 * shape overlap test, so a mismatch points at how pairs are found or remembered, not at the
 * geometry.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <utility>

#include "PhysicsFixture.h"

using namespace engine;
using testing::PhysicsFixture;

namespace {

using Record = std::pair<std::uint64_t, std::uint64_t>; // (receiving object, other object)

// A function-local static lets every Recorder reach the same list without a pointer to the test.
// It outlives a test case, so whoever reads it must clear it first.
std::vector<Record>& Records() {
    static std::vector<Record> records;
    return records;
}

class Recorder : public Behaviour {
public:
    void OnContactStart(Collider& other) override {
        Records().emplace_back(gameObject()->GetInstanceID(), other.gameObject()->GetInstanceID());
    }
};

// The pairs a brute-force test of every two colliders finds, by object id.
std::set<Record> OverlappingNow(const std::vector<Collider*>& colliders) {
    std::set<Record> pairs;
    for (std::size_t i = 0; i < colliders.size(); ++i)
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            Collider* a = colliders[i];
            Collider* b = colliders[j];
            if (!a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
            Rigidbody* ba = a->attachedRigidbody();
            Rigidbody* bb = b->attachedRigidbody();
            // A pair needs a body on at least one side, and two colliders of the same body never
            // count.
            if ((!ba && !bb) || ba == bb) continue;
            if (!a->WorldShape().Overlaps(b->WorldShape())) continue;
            // Ordering the ids gives a pair one form however the colliders were listed. An id can
            // stand for a collider because each object here carries just one.
            std::uint64_t ia = a->gameObject()->GetInstanceID(), ib = b->gameObject()->GetInstanceID();
            pairs.emplace(std::min(ia, ib), std::max(ia, ib));
        }
    return pairs;
}

} // namespace

TEST_CASE_FIXTURE(PhysicsFixture, "the broad phase finds exactly the pairs a brute-force test finds") {
    // The fixed seed replays the same scene on each run of a build, so a failing step can be
    // reproduced.
    std::mt19937 rng(1234);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto randomPoint = [&] { return Vector3{uniform(-15, 15), uniform(-4, 4), uniform(-15, 15)}; };
    auto randomTurn = [&] { return Quaternion::Euler(uniform(0, 360), uniform(0, 360), uniform(0, 360)); };

    world.SetCellSize(2); // small cells: most colliders span several
    std::vector<Collider*> colliders;
    std::vector<Transform*> movers, scenery;
    GameObject* group = GameObject::Create("group"); // one body with several colliders
    group->AddComponent<Rigidbody>();
    movers.push_back(group->transform());
    for (int i = 0; i < 160; ++i) {
        // Every sixteenth object hangs under the group, ten in all, and its position is then local
        // to that parent.
        bool child = i % 16 == 0;
        GameObject* object =
            GameObject::Create("c" + std::to_string(i), child ? group->transform() : nullptr);
        object->AddComponent<Recorder>();
        object->transform()->SetLocalPosition(child ? Vector3{uniform(-2, 2), 0, uniform(-2, 2)}
                                                    : randomPoint());
        object->transform()->SetLocalRotation(randomTurn());
        if (i % 3 == 0)
            colliders.push_back(object->AddComponent<SphereCollider>(uniform(0.2f, 2.5f)));
        else
            colliders.push_back(object->AddComponent<BoxCollider>(
                Vector3{uniform(0.2f, 5), uniform(0.2f, 3), uniform(0.2f, 5)}));
        // Both indices leave a remainder when divided by 3, so these are boxes and the cast holds.
        // Neither is a child or a multiple of 5, so both end up as scenery.
        if (i == 7 || i == 8)
            static_cast<BoxCollider*>(colliders.back())->SetSize({40, 0.5f, 0.5f}); // too big for the grid
        // Children leave here before the body check. Indices 0 and 80 are multiples of 5 and would
        // otherwise get a body of their own and drop out of the group's.
        if (child) continue;
        if (i % 5 == 0) {
            object->AddComponent<Rigidbody>();
            movers.push_back(object->transform());
        } else {
            scenery.push_back(object->transform());
        }
    }

    // Starts empty, so every overlap in the first step counts as new.
    std::set<Record> before;
    for (int step = 0; step < 150; ++step) {
        CAPTURE(step);
        for (Transform* t : movers) {
            t->Translate({uniform(-0.7f, 0.7f), uniform(-0.3f, 0.3f), uniform(-0.7f, 0.7f)});
            if (step % 10 == 0) t->SetLocalRotation(randomTurn());
        }
        // Now and then scenery moves too, colliders come and go, and a size changes.
        if (step % 4 == 0) scenery[rng() % scenery.size()]->SetPosition(randomPoint());
        if (step % 3 == 0) {
            Collider* c = colliders[rng() % colliders.size()];
            // Switching a collider off ends its pairs; when it comes back while still overlapping,
            // they are expected again.
            c->SetEnabled(!c->enabled());
        }
        if (step % 7 == 0) colliders[rng() % colliders.size()]->SetCenter({uniform(-1, 1), 0, 0});
        // Changing the cell size midway must neither lose a pair nor report a lasting one a second
        // time.
        if (step == 75) world.SetCellSize(5);

        Records().clear();
        world.Step();
        // Taken after the step and before anything else moves, so both sides judge the same poses.
        std::set<Record> now = OverlappingNow(colliders);
        std::vector<Record> expected;
        for (const Record& pair : now) {
            // A pair that lasts from the previous step is silent; one that parted and met again is
            // not in the old set and counts as new.
            if (before.count(pair)) continue;
            expected.push_back(pair);
            expected.emplace_back(pair.second, pair.first);
        }
        std::vector<Record> seen = Records();
        // Callback order is not under test here, so both lists are sorted. They stay vectors
        // because a set would swallow a contact reported twice.
        std::sort(expected.begin(), expected.end());
        std::sort(seen.begin(), seen.end());
        CHECK(seen == expected);
        before = std::move(now);
    }
}
