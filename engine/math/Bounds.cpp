/*
 * Prints a box as its stored centre and extents, not corners.
 */
#include "engine/math/Bounds.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "(center " << b.center << ", extents " << b.extents << ')';
}

} // namespace engine
