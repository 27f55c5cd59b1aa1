#pragma once
// Free lists by size for scene objects and their components. A level builds and drops thousands
// of small objects in one frame; the general heap serves such bursts slowly, consolidating its
// bins on every large free, while a free list hands the same blocks back in a few instructions.
// Memory stays with the pool for the next level. Under AddressSanitizer every block goes to the
// heap, so use after free is still caught.
#include <cstddef>

namespace engine {

class ObjectPool {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* memory, std::size_t size) noexcept;
};

} // namespace engine
