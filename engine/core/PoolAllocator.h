#pragma once
// A standard allocator over the object pool, for the small lists every scene object keeps
// (its components, its children): they are made and freed with the objects, by the thousand.
#include <cstddef>

#include "engine/core/ObjectPool.h"

namespace engine {

template <class T> struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ObjectPool::Release(p, n * sizeof(T)); }
    template <class U> bool operator==(const PoolAllocator<U>&) const { return true; }
};

} // namespace engine
