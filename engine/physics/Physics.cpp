/*
 * Answers ray and overlap queries by asking the current world for colliders near the query's
 * bounds, filtering them by layer and trigger flag, then testing the exact shape. Both overlap
 * queries share one helper with a static buffer, so they must not run at the same time on several
 * threads.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

bool Wanted(const Collider& collider, int layerMask, bool hitTriggers) {
    if (!hitTriggers && collider.isTrigger()) return false;
    int layer = collider.gameObject()->layer;
    // The range test comes first because shifting by 32 or more is undefined. The unsigned cast
    // keeps a negative mask such as AllLayers from a signed shift. Layer 3 passes mask 8, since 8
    // >> 3 is 1.
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u);
}

std::size_t Overlap(const ColliderShape& query, std::vector<Collider*>& results, int layerMask,
                    bool hitTriggers) {
    // Cleared before the world check, so old results never survive a call.
    results.clear();
    PhysicsWorld* world = PhysicsWorld::Instance();
    if (!world) return 0;
    // Reused between calls: a query every frame costs no allocation once it has grown.
    static std::vector<std::pair<std::uint32_t, Collider*>> found;
    found.clear();
    Vector3 min, max;
    query.ComputeAabb(min, max);
    world->ForEachNear(min, max, [&](Collider& collider, const ColliderShape& shape, std::uint32_t order) {
        if (Wanted(collider, layerMask, hitTriggers) && query.Overlaps(shape))
            found.emplace_back(order, &collider);
    });
    // Candidates arrive in the order the world visits them; sorting by order makes the result
    // repeatable.
    std::sort(found.begin(), found.end());
    for (const auto& entry : found)
        results.push_back(entry.second);
    return results.size();
}

} // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, bool hitTriggers) {
    PhysicsWorld* world = PhysicsWorld::Instance();
    // Unit length makes distances along the ray world distances, whatever the length of direction.
    Vector3 dir = direction.Normalized();
    // Written as a negated >= so that a NaN maxDistance is rejected along with negative ones.
    if (!world || dir == Vector3::Zero() || !(maxDistance >= 0)) return false;
    // The ray's bounds pick the candidates; an endless ray looks at everything.
    Vector3 min = Vector3::Min(origin, origin + dir * maxDistance);
    Vector3 max = Vector3::Max(origin, origin + dir * maxDistance);
    // With an infinite maxDistance, 0 * infinity is NaN; an axis the ray does not move along is
    // pinned to the origin instead.
    for (int i = 0; i < 3; ++i)
        if (dir[i] == 0) min[i] = max[i] = origin[i];
    bool found = false;
    std::uint32_t bestOrder = 0;
    world->ForEachNear(min, max, [&](Collider& collider, const ColliderShape& shape, std::uint32_t order) {
        if (!Wanted(collider, layerMask, hitTriggers)) return;
        float distance;
        Vector3 normal;
        if (!shape.Raycast(origin, dir, maxDistance, distance, normal)) return;
        // found is tested first because hit may still hold the caller's old values. Equal
        // distances go to the lower order, so the visiting order cannot change the winner. On a
        // miss hit stays untouched.
        bool better = !found || distance < hit.distance || (distance == hit.distance && order < bestOrder);
        if (!better) return;
        found = true;
        bestOrder = order;
        hit = RaycastHit{&collider, origin + dir * distance, normal, distance};
    });
    return found;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      bool hitTriggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

std::size_t Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                                   int layerMask, bool hitTriggers) {
    return Overlap(ColliderShape::Sphere(center, radius), results, layerMask, hitTriggers);
}

std::size_t Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                std::vector<Collider*>& results, int layerMask, bool hitTriggers) {
    return Overlap(ColliderShape::Box(center, rotation, halfExtents), results, layerMask, hitTriggers);
}

} // namespace engine
