#include "engine/core/ObjectPool.h"

namespace engine {
namespace {

constexpr std::size_t SlabBytes = 64 * 1024;

char* slabCursor = nullptr;
std::size_t slabLeft = 0;

} // namespace

void* ObjectPool::Carve(std::size_t bytes) {
    if (slabLeft < bytes) {
        // Slabs are never returned: the pool's blocks are reused by the next level. The rest of
        // an old slab (less than one block) is dropped.
        slabCursor = static_cast<char*>(::operator new(SlabBytes));
        slabLeft = SlabBytes;
    }
    void* block = slabCursor;
    slabCursor += bytes;
    slabLeft -= bytes;
    return block;
}

} // namespace engine
