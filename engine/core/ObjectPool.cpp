#include "engine/core/ObjectPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define STILT_POOL_PASS_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STILT_POOL_PASS_THROUGH 1
#endif
#endif

namespace engine {
namespace {

constexpr std::size_t Step = 16;
constexpr std::size_t Classes = 64; // up to 1 KiB; larger objects are rare and go to the heap
constexpr std::size_t SlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    FreeBlock* lists[Classes] = {};
    char* slabCursor = nullptr;
    std::size_t slabLeft = 0;
};

Pool& P() {
    // Never destroyed: objects owned by other statics may be freed during exit.
    static Pool* pool = new Pool();
    return *pool;
}

std::size_t ClassOf(std::size_t size) {
    return (size + Step - 1) / Step - 1;
}

void* Carve(Pool& pool, std::size_t bytes) {
    if (pool.slabLeft < bytes) {
        // The remainder of the old slab is dropped: at most one block's worth per slab.
        pool.slabCursor = static_cast<char*>(::operator new(SlabBytes));
        pool.slabLeft = SlabBytes;
    }
    void* block = pool.slabCursor;
    pool.slabCursor += bytes;
    pool.slabLeft -= bytes;
    return block;
}

} // namespace

void* ObjectPool::Allocate(std::size_t size) {
#ifdef STILT_POOL_PASS_THROUGH
    return ::operator new(size);
#else
    std::size_t c = ClassOf(size ? size : 1);
    if (c >= Classes) return ::operator new(size);
    Pool& pool = P();
    if (FreeBlock* block = pool.lists[c]) {
        pool.lists[c] = block->next;
        return block;
    }
    return Carve(pool, (c + 1) * Step);
#endif
}

void ObjectPool::Release(void* memory, std::size_t size) noexcept {
    if (!memory) return;
#ifdef STILT_POOL_PASS_THROUGH
    ::operator delete(memory, size);
#else
    std::size_t c = ClassOf(size ? size : 1);
    if (c >= Classes) {
        ::operator delete(memory, size);
        return;
    }
    Pool& pool = P();
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = pool.lists[c];
    pool.lists[c] = block;
#endif
}

} // namespace engine
