/*
 * Tracks registered colliders and tells both sides when a pair starts touching. Each collider has
 * a slot id, indexing proxies and watches alike, and a serial from a running counter. Step runs in
 * a fixed order: SyncShapes refreshes what changed, FindPairs lists touching pairs,
 * CollectNewPairs drops those already touching last step, and Dispatch calls the handlers.
 * Colliders with a body go into the moving list, the others into the grid or the oversized list,
 * and static pairs are not tested against each other.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

PhysicsWorld* current = nullptr;

// The first serial fills the high half, so keys sort by first, then second: (1, 2) gives
// 4294967298. Consider passes the smaller serial first, so a pair has one key whichever side found
// it.
std::uint64_t PairKey(std::uint32_t first, std::uint32_t second) {
    return static_cast<std::uint64_t>(first) << 32 | second;
}

void Deliver(Collider& receiver, Collider& other) {
    // SendContactStart contains standard exceptions itself; anything else stops here.
    try {
        receiver.gameObject()->SendContactStart(other);
    } catch (...) {
        Log::Error("PhysicsWorld", "a contact handler failed with an unknown exception");
    }
}

} // namespace

PhysicsWorld::PhysicsWorld() {
    if (current)
        Log::Warning("PhysicsWorld", "a second world replaces the first; colliders join the new one");
    current = this;
    std::vector<Collider*> existing;
    // Colliders enabled while no world existed found no Instance to join, so they are gathered
    // here. Disabled ones join later through OnEnable.
    Runtime::FindObjectsOfType(existing);
    for (Collider* collider : existing)
        if (collider->isActiveAndEnabled()) Register(*collider);
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders keep a raw pointer back to the world; clearing it stops their later LeaveWorld
    // from calling into a destroyed object.
    for (Proxy& p : proxies)
        if (p.collider) p.collider->world = nullptr;
    // A newer world may have taken over, and it must stay current.
    if (current == this) current = nullptr;
    Runtime::RemoveSystem(this);
}

PhysicsWorld* PhysicsWorld::Instance() {
    return current;
}

void PhysicsWorld::SetCellSize(float metres) {
    grid.SetCellSize(metres);
    // Every static collider is filed again at the next sync.
    for (std::uint32_t id = 0; id < proxies.size(); ++id)
        if (proxies[id].place == Place::Grid) {
            // None keeps PlaceProxy from removing the id with a range measured in the old cell
            // size. The dirty flag makes SyncShapes reach the proxy even though nothing moved.
            proxies[id].place = Place::None;
            watches[id].shapeDirty = true;
        }
}

// ---- registration -----------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    if (collider.world == this) return;
    // A collider belongs to one world at a time, so it leaves the old one before its slot here is
    // filled.
    if (collider.world) collider.world->Unregister(collider);
    std::uint32_t id;
    if (!freeSlots.empty()) {
        id = freeSlots.back();
        freeSlots.pop_back();
    } else {
        id = static_cast<std::uint32_t>(proxies.size());
        proxies.emplace_back();
        watches.emplace_back();
    }
    Proxy& p = proxies[id];
    p = Proxy{};
    p.collider = &collider;
    // Slot ids are reused but each registration draws a new serial, so serials, not ids, give the
    // registration order.
    p.serial = nextSerial++;
    const Transform* transform = collider.transform();
    // Both dirty flags start true, so the next SyncShapes works out shape, body and place; nothing
    // is computed here.
    watches[id] = Watch{transform, transform->ChangeStamp(), true, true};
    collider.world = this;
    collider.proxy = id;
    ++liveCount;
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.world != this) return;
    std::uint32_t id = collider.proxy;
    // Must run before the proxy is reset, because it reads the place and cells stored there.
    RemoveFromPlace(id);
    proxies[id] = Proxy{};
    watches[id] = Watch{};
    freeSlots.push_back(id);
    collider.world = nullptr;
    collider.proxy = 0;
    --liveCount;
}

void PhysicsWorld::MarkShapeDirty(const Collider& collider) {
    if (collider.world == this) watches[collider.proxy].shapeDirty = true;
}

void PhysicsWorld::Forget() {
    // With no remembered pairs, colliders still touching at the next step are reported as new
    // contacts.
    previous.clear();
    pending.clear();
    candidates.clear();
    // The slots can go only when no collider is registered, since live colliders hold their index
    // in proxy.
    if (liveCount != 0) return;
    // The scene is gone: drop the cells it used so the table does not grow from level to level, and
    // the slots, so a long level does not leave every later step walking its empty ones.
    grid.Clear();
    moving.clear();
    oversized.clear();
    proxies.clear();
    watches.clear();
    freeSlots.clear();
}

// ---- shapes and placement -----------------------------------------------------------------

void PhysicsWorld::SyncShapes() {
    // Adding or removing a body can change the owner of colliders whose transforms did not move,
    // so a new version rechecks them all.
    if (Rigidbody::Version() != bodyVersion) {
        bodyVersion = Rigidbody::Version();
        for (Watch& w : watches)
            if (w.transform) w.bodyDirty = true;
    }
    for (std::uint32_t id = 0; id < watches.size(); ++id) {
        Watch& w = watches[id];
        // Free slots have no transform and are skipped.
        if (!w.transform) continue;
        std::uint32_t stamp = w.transform->ChangeStamp();
        if (stamp == w.stamp && !w.shapeDirty && !w.bodyDirty) continue;
        bool moved = stamp != w.stamp;
        w.stamp = stamp;
        Refresh(id, moved);
    }
}

void PhysicsWorld::Refresh(std::uint32_t id, bool moved) {
    Proxy& p = proxies[id];
    Watch& w = watches[id];
    if (moved || w.shapeDirty) {
        p.shape = p.collider->WorldShape();
        p.shape.ComputeAabb(p.min, p.max);
    }
    // A move may also have been a change of parent, and with it of body.
    if (moved || w.bodyDirty) {
        Rigidbody* body = Rigidbody::AttachedTo(w.transform);
        // 0 stands for no body, which PlaceProxy reads as static.
        p.body = body ? body->GetInstanceID() : 0;
    }
    w.shapeDirty = w.bodyDirty = false;
    PlaceProxy(id);
}

void PhysicsWorld::PlaceProxy(std::uint32_t id) {
    Proxy& p = proxies[id];
    if (p.body != 0) {
        // Moving proxies are not filed by cell, so a move needs no refiling.
        if (p.place == Place::Moving) return;
        RemoveFromPlace(id);
        moving.push_back(id);
        p.place = Place::Moving;
        return;
    }
    SpatialGrid::CellRange range = grid.RangeOf(p.min, p.max);
    Place want = SpatialGrid::CellCount(range) > MaxCellsPerCollider ? Place::Oversized : Place::Grid;
    // A static proxy that still covers the same cells stays where it is. The range matters only
    // for the grid; oversized proxies have none.
    if (want == p.place && (want == Place::Oversized || range == p.cells)) return;
    RemoveFromPlace(id);
    if (want == Place::Oversized) {
        oversized.push_back(id);
    } else {
        grid.Insert(id, range);
        p.cells = range;
    }
    p.place = want;
}

void PhysicsWorld::RemoveFromPlace(std::uint32_t id) {
    Proxy& p = proxies[id];
    auto drop = [id](std::vector<std::uint32_t>& list) {
        // The id must be in the list, as erasing end() is undefined; place therefore has to change
        // together with the lists. erase keeps the order of the rest, which SortMoving profits
        // from.
        list.erase(std::find(list.begin(), list.end(), id));
    };
    switch (p.place) {
    case Place::Grid:
        grid.Remove(id, p.cells);
        break;
    case Place::Oversized:
        drop(oversized);
        break;
    case Place::Moving:
        drop(moving);
        break;
    case Place::None:
        break;
    }
    p.place = Place::None;
}

std::uint32_t PhysicsWorld::NextVisit() {
    // Marks are never 0, so a proxy whose visit was reset to 0 counts as unvisited.
    if (++visitMark == 0) {
        // Wrapped after four billion queries: old marks could collide with new ones.
        for (Proxy& p : proxies)
            p.visit = 0;
        visitMark = 1;
    }
    return visitMark;
}

// ---- the step -----------------------------------------------------------------------------

void PhysicsWorld::Step() {
    SyncShapes();
    FindPairs();
    CollectNewPairs();
    Dispatch();
}

void PhysicsWorld::FindPairs() {
    candidates.clear();
    for (std::uint32_t a : moving) {
        const Proxy& p = proxies[a];
        std::uint32_t mark = NextVisit();
        grid.ForEach(grid.RangeOf(p.min, p.max), [&](std::uint32_t b) {
            // A collider filed in several cells comes up once per cell; the mark lets it through
            // the first time only.
            if (proxies[b].visit == mark) return;
            proxies[b].visit = mark;
            Consider(a, b);
        });
        for (std::uint32_t b : oversized)
            Consider(a, b);
    }
    // Moving against moving: sweep along x, testing only the ones whose x ranges meet.
    SortMoving();
    for (std::size_t i = 0; i < moving.size(); ++i) {
        const Proxy& p = proxies[moving[i]];
        for (std::size_t j = i + 1; j < moving.size(); ++j) {
            const Proxy& q = proxies[moving[j]];
            // The list is sorted by min.x, so once one starts beyond p's end all later ones do
            // too: with p.max.x = 5, a q starting at 6 ends the scan.
            if (q.min.x > p.max.x) break;
            // Parts of one body do not contact each other.
            if (p.body != q.body) Consider(moving[i], moving[j]);
        }
    }
    // CollectNewPairs walks the candidates in step with previous, which needs both in key order.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& x, const Candidate& y) { return x.key < y.key; });
}

void PhysicsWorld::SortMoving() {
    // Insertion sort: the order barely changes from one step to the next.
    for (std::size_t i = 1; i < moving.size(); ++i) {
        std::uint32_t id = moving[i];
        float x = proxies[id].min.x;
        std::size_t j = i;
        // The strict > leaves equal values in their existing order.
        for (; j > 0 && proxies[moving[j - 1]].min.x > x; --j)
            moving[j] = moving[j - 1];
        moving[j] = id;
    }
}

void PhysicsWorld::Consider(std::uint32_t a, std::uint32_t b) {
    const Proxy& p = proxies[a];
    const Proxy& q = proxies[b];
    // The cheap bounds test spares most pairs the exact shape test.
    if (!Touch(p, q.min, q.max) || !p.shape.Overlaps(q.shape)) return;
    if (p.serial < q.serial)
        candidates.push_back({PairKey(p.serial, q.serial), a, b});
    else
        candidates.push_back({PairKey(q.serial, p.serial), b, a});
}

void PhysicsWorld::CollectNewPairs() {
    pending.clear();
    std::size_t k = 0;
    for (const Candidate& c : candidates) {
        // Both lists ascend, so k never moves back. With previous 5, 9 and candidates 5, 7, 9,
        // only 7 is new.
        while (k < previous.size() && previous[k] < c.key)
            ++k;
        if (k < previous.size() && previous[k] == c.key) continue;
        const Proxy& a = proxies[c.a];
        const Proxy& b = proxies[c.b];
        pending.push_back({Ref<Collider>(a.collider), Ref<Collider>(b.collider), a.serial, b.serial});
    }
    // All touching pairs are remembered, not just the new ones; otherwise a lasting contact would
    // be reported again every second step.
    previous.clear();
    for (const Candidate& c : candidates)
        previous.push_back(c.key);
}

bool PhysicsWorld::StillRegistered(const Collider* collider, std::uint32_t serial) const {
    // The world check comes first because proxy is a valid index only while registered here. The
    // serial rejects a collider that left and joined again since the pair was collected.
    return collider && collider->world == this && proxies[collider->proxy].serial == serial;
}

void PhysicsWorld::Dispatch() {
    // Handlers may disable, deactivate, destroy or move anything: every side is looked up again
    // through its handle right before it is told.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        // A copy: a handler that resets the world clears the list under us.
        const Contact contact = pending[i];
        Collider* a = contact.a.get();
        Collider* b = contact.b.get();
        if (!StillRegistered(a, contact.serialA) || !StillRegistered(b, contact.serialB)) continue;
        Deliver(*a, *b);
        a = contact.a.get();
        b = contact.b.get();
        // The second side is told as long as both handles still resolve, even if the first handler
        // disabled one of them.
        if (a && b) Deliver(*b, *a);
    }
    pending.clear();
}

} // namespace engine
