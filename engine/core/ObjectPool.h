#pragma once
// Free lists by size for scene objects and their components. A level builds and drops thousands
// of small objects in one frame; the general heap serves such bursts slowly, consolidating its
// bins on every large free, while a free list hands the same blocks back in a few instructions.
// Memory stays with the pool for the next level. Under AddressSanitizer every block goes to the
// heap, so use after free is still caught.
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define STILT_POOL_PASS_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STILT_POOL_PASS_THROUGH 1
#endif
#endif

namespace engine {

class ObjectPool {
public:
    static void* Allocate(std::size_t size) {
#ifdef STILT_POOL_PASS_THROUGH
        return ::operator new(size);
#else
        std::size_t c = ClassOf(size);
        if (c >= Classes) return ::operator new(size);
        if (FreeBlock* block = lists[c]) {
            lists[c] = block->next;
            return block;
        }
        return Carve((c + 1) * Step);
#endif
    }

    static void Release(void* memory, std::size_t size) noexcept {
        if (!memory) return;
#ifdef STILT_POOL_PASS_THROUGH
        ::operator delete(memory, size);
#else
        std::size_t c = ClassOf(size);
        if (c >= Classes) {
            ::operator delete(memory, size);
            return;
        }
        auto* block = static_cast<FreeBlock*>(memory);
        block->next = lists[c];
        lists[c] = block;
#endif
    }

private:
    static constexpr std::size_t Step = 16;
    static constexpr std::size_t Classes = 64; // up to 1 KiB; larger objects go to the heap

    struct FreeBlock {
        FreeBlock* next;
    };

    static std::size_t ClassOf(std::size_t size) { return size ? (size - 1) / Step : 0; }
    // Takes a block from the current slab, starting a new slab when it is used up.
    static void* Carve(std::size_t bytes);

    // Constant-initialised, so usable from any static constructor.
    static inline FreeBlock* lists[Classes] = {};
};

} // namespace engine
