/*
 * Prints a vector as (x, y, z), for example (1, 2.5, 0).
 */
#include "engine/math/Vector3.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

} // namespace engine
