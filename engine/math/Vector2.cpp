/*
 * Prints a 2D vector as "(x, y)" with the stream's own number formatting.
 */
#include "engine/math/Vector2.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << '(' << v.x << ", " << v.y << ')';
}

} // namespace engine
