#pragma once
// Finds the collider pairs that begin to overlap after each fixed step and tells both objects
// (GameObject::SendContactStart). Nothing is simulated: bodies move kinematically.
//
// - A pair needs a Rigidbody on at least one side and two different bodies; a collider without a
//   body is its own static body, so scenery never touches scenery.
// - Only enabled colliders on active objects take part: they register in OnEnable and leave in
//   OnDisable. A pair that ends (or loses a collider) can begin again later.
// - Shapes are cached and rebuilt only when the transform's ChangeStamp() or the collider moved
//   on; static colliders sit in a uniform grid, so a moving collider tests only its neighbours,
//   and moving colliders sweep against each other along x. A step allocates nothing once the
//   lists have grown to the scene.
// - New pairs are reported in registration order (the earlier-registered collider's object hears
//   first). A pair whose collider an earlier handler disabled, deactivated or destroyed is
//   dropped; once a pair's first side was told, the other side is told too unless one of the two
//   colliders is gone by then.
//
// The app makes one world and adds it with Runtime::AddSystem; the newest world is Instance(),
// the one colliders join.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/SpatialGrid.h"

namespace engine {

class Transform;

class PhysicsWorld : public FrameSystem {
public:
    FramePhase phase() const override { return FramePhase::Physics; }
    // A static collider covering more grid cells than this is tested against every moving one
    // instead of being filed in each cell (ground planes, long walls).
    static constexpr std::uint64_t MaxCellsPerCollider = 64;

    // Becomes Instance() and takes in the colliders already enabled in the scene.
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Instance();

    void FixedStep() override { Step(); }
    // Updates the shapes, finds the pairs that began and calls their contact hooks.
    void Step();
    // Brings every cached shape in line with its collider and transform; queries call it.
    void SyncShapes();

    void SceneUnloaded() override { Forget(); }
    void Reset() override { Forget(); }

    float cellSize() const { return grid.cellSize(); }
    // Edge of a grid cell in metres; about the size of the larger colliders works best.
    void SetCellSize(float metres);
    std::size_t ColliderCount() const { return liveCount; }

    // Calls visit(Collider&, const ColliderShape&, std::uint32_t registrationOrder) for every
    // collider whose cached bounds touch [min, max], each once, in no particular order. Shapes
    // are synced first; visit must not enable, disable or move colliders.
    template <class Visit> void ForEachNear(const Vector3& min, const Vector3& max, Visit&& visit);

    // Called by colliders.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void MarkShapeDirty(const Collider& collider);

private:
    enum class Place : std::uint8_t { None, Grid, Oversized, Moving };

    struct Proxy {
        Collider* collider = nullptr; // nullptr while the slot is free
        ColliderShape shape;
        Vector3 min, max;
        std::uint64_t body = 0; // instance id of the Rigidbody, 0 for static scenery
        std::uint32_t serial = 0;
        std::uint32_t visit = 0;
        SpatialGrid::CellRange cells;
        Place place = Place::None;
    };
    // What the per-step scan reads, kept apart so the scan over static colliders stays small.
    struct Watch {
        const Transform* transform = nullptr;
        std::uint32_t stamp = 0;
        bool shapeDirty = false;
        bool bodyDirty = false;
    };
    struct Candidate {
        std::uint64_t key;
        std::uint32_t a, b;
    };
    struct Contact {
        Ref<Collider> a, b;
        std::uint32_t serialA, serialB;
    };

    static bool Touch(const Proxy& p, const Vector3& min, const Vector3& max) {
        return p.min.x <= max.x && p.max.x >= min.x && p.min.y <= max.y && p.max.y >= min.y &&
               p.min.z <= max.z && p.max.z >= min.z;
    }

    void Refresh(std::uint32_t id, bool moved);
    void PlaceProxy(std::uint32_t id);
    void RemoveFromPlace(std::uint32_t id);
    void FindPairs();
    void Consider(std::uint32_t a, std::uint32_t b);
    void SortMoving();
    void CollectNewPairs();
    void Dispatch();
    bool StillRegistered(const Collider* collider, std::uint32_t serial) const;
    std::uint32_t NextVisit();
    void Forget();

    std::vector<Proxy> proxies;
    std::vector<Watch> watches;
    std::vector<std::uint32_t> freeSlots;
    std::size_t liveCount = 0;
    std::vector<std::uint32_t> moving;    // proxies with a body, kept sorted by min.x
    std::vector<std::uint32_t> oversized; // static proxies too large for the grid
    SpatialGrid grid;

    std::vector<Candidate> candidates;   // overlapping pairs of this step, sorted by key
    std::vector<std::uint64_t> previous; // keys of the pairs that overlapped at the last step
    std::vector<Contact> pending;        // pairs that began this step, to be told
    std::uint32_t nextSerial = 1;
    std::uint32_t visitMark = 0;
    std::uint32_t bodyVersion = 0;
};

template <class Visit> void PhysicsWorld::ForEachNear(const Vector3& min, const Vector3& max, Visit&& visit) {
    SyncShapes();
    auto offer = [&](std::uint32_t id) {
        Proxy& p = proxies[id];
        if (p.collider && Touch(p, min, max)) visit(*p.collider, p.shape, p.serial);
    };
    SpatialGrid::CellRange range = grid.RangeOf(min, max);
    // A box wider than the scene is faster to answer by looking at everything.
    if (SpatialGrid::CellCount(range) > liveCount) {
        for (std::uint32_t id = 0; id < proxies.size(); ++id)
            offer(id);
        return;
    }
    std::uint32_t mark = NextVisit();
    grid.ForEach(range, [&](std::uint32_t id) {
        if (proxies[id].visit == mark) return;
        proxies[id].visit = mark;
        offer(id);
    });
    for (std::uint32_t id : oversized)
        offer(id);
    for (std::uint32_t id : moving)
        offer(id);
}

} // namespace engine
