#include "engine/core/ObjectPool.h"

#include <vector>

namespace engine {
namespace {

constexpr std::size_t SlabBytes = 64 * 1024;

char* slabCursor = nullptr;
std::size_t slabLeft = 0;

} // namespace

void* ObjectPool::Carve(std::size_t bytes) {
    if (slabLeft < bytes) {
        // Slabs are never returned: their blocks serve the next level. What is left of the old
        // slab (less than this block) is dropped.
        slabCursor = static_cast<char*>(::operator new(SlabBytes));
        // Kept in a list for the life of the process, so a leak checker sees the slabs held.
        static auto& slabs = *new std::vector<char*>();
        slabs.push_back(slabCursor);
        slabLeft = SlabBytes;
    }
    void* block = slabCursor;
    slabCursor += bytes;
    slabLeft -= bytes;
    return block;
}

} // namespace engine
