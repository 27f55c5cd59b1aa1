#pragma once
// Queries against the colliders of PhysicsWorld::Instance(), as they stand now (transforms moved
// since the last step are taken into account). Without a world they find nothing. Results come
// in registration order, so they are the same from run to run.
#include <cstddef>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr int AllLayers = ~0;

    // The nearest collider the ray meets within maxDistance; a ray starting inside a collider
    // does not hit it. A zero direction hits nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = AllLayers,
                        bool hitTriggers = true);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = AllLayers, bool hitTriggers = true);

    // Replace the contents of `results` with the colliders overlapping the shape; return their count.
    static std::size_t OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                                     int layerMask = AllLayers, bool hitTriggers = true);
    static std::size_t OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                  const Quaternion& rotation, std::vector<Collider*>& results,
                                  int layerMask = AllLayers, bool hitTriggers = true);
};

} // namespace engine
