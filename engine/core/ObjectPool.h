#pragma once
// Free lists by size for scene objects and their components. A level builds and drops thousands
// of small objects in one frame; the general heap serves such bursts slowly, consolidating its
// bins on every large free, while a free list hands the same blocks back in a few instructions.
// Memory stays with the pool for the next level. Under AddressSanitizer a free block is poisoned,
// so touching an object after it was freed is still caught (until its block is handed out again).
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define STILT_POOL_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STILT_POOL_POISON 1
#endif
#endif
#ifdef STILT_POOL_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

class ObjectPool {
public:
    static void* Allocate(std::size_t size) {
        std::size_t c = ClassOf(size);
        if (c >= Classes) return ::operator new(size);
        if (FreeBlock* block = lists[c]) {
            Unpoison(block, c);
            lists[c] = block->next;
            return block;
        }
        return Carve((c + 1) * Step);
    }

    static void Release(void* memory, std::size_t size) noexcept {
        if (!memory) return;
        std::size_t c = ClassOf(size);
        if (c >= Classes) {
            ::operator delete(memory, size);
            return;
        }
        auto* block = static_cast<FreeBlock*>(memory);
        block->next = lists[c];
        lists[c] = block;
        Poison(block, c);
    }

    // The size a request of `size` bytes is served with: blocks are reused only within a class.
    static constexpr std::size_t BlockSize(std::size_t size) {
        return ClassOf(size) < Classes ? (ClassOf(size) + 1) * Step : size;
    }

private:
    static constexpr std::size_t Step = 16;
    static constexpr std::size_t Classes = 64; // up to 1 KiB; larger objects go to the heap

    struct FreeBlock {
        FreeBlock* next;
    };

    static constexpr std::size_t ClassOf(std::size_t size) { return size ? (size - 1) / Step : 0; }

#ifdef STILT_POOL_POISON
    static void Poison(void* block, std::size_t c) {
        ASAN_POISON_MEMORY_REGION(block, (c + 1) * Step);
    }
    static void Unpoison(void* block, std::size_t c) {
        ASAN_UNPOISON_MEMORY_REGION(block, (c + 1) * Step);
    }
#else
    static void Poison(void*, std::size_t) {}
    static void Unpoison(void*, std::size_t) {}
#endif
    // Takes a block from the current slab, starting a new slab when it is used up.
    static void* Carve(std::size_t bytes);

    // Constant-initialised, so usable from any static constructor.
    static inline FreeBlock* lists[Classes] = {};
};

} // namespace engine
