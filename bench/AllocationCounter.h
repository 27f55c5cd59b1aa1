#pragma once
// Counts heap allocations of the whole benchmark process, so a benchmark can report how many a
// steady frame makes. Include it in exactly one source file of a benchmark executable.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// GCC sees malloc inside operator new and free inside operator delete and takes them for a
// mismatched pair; they are the same allocator here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {
inline std::atomic<long long> allocationCount{0};
}

void* operator new(std::size_t size) {
    bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
