/*
 * Files ids under packed cell keys in an open-addressing hash table whose slots point to buckets
 * of ids. RangeOf turns a box into clamped cell indices, and Insert and Remove walk that same
 * range, so the caller has to keep it for as long as the id is filed. Cells that empty out keep
 * their key and bucket until Clear.
 */
#include "engine/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// 21 bits per axis: a million cells either side of the origin, far beyond any level.
constexpr std::int32_t CellLimit = (1 << 20) - 1;
// Key fills only the low 63 bits, so no real cell can equal this marker.
constexpr std::uint64_t EmptyKey = ~std::uint64_t{0};

// Floor keeps cells even across zero: with size 4, coordinate 9 falls in cell 2 and -0.5 in cell
// -1. Clamping comes before the cast because converting an out-of-range float to an integer is
// undefined.
std::int32_t CellOf(float coordinate, float inverseSize) {
    float cell = std::floor(coordinate * inverseSize);
    // Written so that NaN clamps too.
    if (!(cell >= -static_cast<float>(CellLimit))) return -CellLimit;
    if (!(cell <= static_cast<float>(CellLimit))) return CellLimit;
    return static_cast<std::int32_t>(cell);
}

// The mask works only for power-of-two tables, which hold because Clear starts at 256 slots and
// Grow doubles.
std::size_t Hash(std::uint64_t key, std::size_t mask) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

} // namespace

SpatialGrid::SpatialGrid(float cellSize) {
    SetCellSize(cellSize);
}

void SpatialGrid::SetCellSize(float value) {
    // Zero, negative and NaN sizes all fail the test and become 4.
    size = value > 0 ? value : 4.0f;
    inverseSize = 1.0f / size;
    Clear();
}

void SpatialGrid::Clear() {
    // A table that has grown keeps its size, so refilling it need not rehash again.
    keys.assign(keys.empty() ? 256 : keys.size(), EmptyKey);
    slots.assign(keys.size(), -1);
    buckets.clear();
    used = 0;
}

SpatialGrid::CellRange SpatialGrid::RangeOf(const Vector3& min, const Vector3& max) const {
    CellRange range;
    for (int i = 0; i < 3; ++i) {
        range.lo[i] = CellOf(min[i], inverseSize);
        // An inverted box still covers at least one cell on each axis.
        range.hi[i] = std::max(range.lo[i], CellOf(max[i], inverseSize));
    }
    return range;
}

// Both ends are inclusive: lo (0,0,0) with hi (1,0,2) gives 2 * 1 * 3 = 6, while a default range
// gives 0.
std::uint64_t SpatialGrid::CellCount(const CellRange& range) {
    std::uint64_t count = 1;
    for (int i = 0; i < 3; ++i)
        count *= static_cast<std::uint64_t>(range.hi[i] - range.lo[i] + 1);
    return count;
}

std::uint64_t SpatialGrid::Key(std::int32_t x, std::int32_t y, std::int32_t z) {
    // The offset makes indices positive before packing: -CellLimit becomes 1 and CellLimit becomes
    // 2097151, the largest 21-bit value.
    auto bits = [](std::int32_t v) { return static_cast<std::uint64_t>(v + CellLimit + 1) & 0x1FFFFF; };
    return bits(x) << 42 | bits(y) << 21 | bits(z);
}

// Ends at the first empty slot, which Insert guarantees exists; single keys are never erased, so
// no probe chain is broken.
std::int32_t SpatialGrid::Find(std::uint64_t key) const {
    std::size_t mask = keys.size() - 1;
    for (std::size_t i = Hash(key, mask);; i = (i + 1) & mask) {
        if (keys[i] == key) return slots[i];
        if (keys[i] == EmptyKey) return -1;
    }
}

// The reference lasts only until another bucket is added, so use it at once.
std::vector<std::uint32_t>& SpatialGrid::BucketFor(std::uint64_t key) {
    std::size_t mask = keys.size() - 1;
    std::size_t i = Hash(key, mask);
    for (; keys[i] != EmptyKey; i = (i + 1) & mask)
        if (keys[i] == key) return buckets[static_cast<std::size_t>(slots[i])];
    keys[i] = key;
    slots[i] = static_cast<std::int32_t>(buckets.size());
    buckets.emplace_back();
    ++used;
    return buckets.back();
}

// Rehashes keys and bucket indices only; the buckets stay where they are.
void SpatialGrid::Grow() {
    std::vector<std::uint64_t> oldKeys;
    std::vector<std::int32_t> oldSlots;
    oldKeys.swap(keys);
    oldSlots.swap(slots);
    keys.assign(oldKeys.size() * 2, EmptyKey);
    slots.assign(keys.size(), -1);
    std::size_t mask = keys.size() - 1;
    for (std::size_t k = 0; k < oldKeys.size(); ++k) {
        if (oldKeys[k] == EmptyKey) continue;
        std::size_t i = Hash(oldKeys[k], mask);
        while (keys[i] != EmptyKey)
            i = (i + 1) & mask;
        keys[i] = oldKeys[k];
        slots[i] = oldSlots[k];
    }
}

void SpatialGrid::Insert(std::uint32_t id, const CellRange& range) {
    for (std::int32_t x = range.lo[0]; x <= range.hi[0]; ++x)
        for (std::int32_t y = range.lo[1]; y <= range.hi[1]; ++y)
            for (std::int32_t z = range.lo[2]; z <= range.hi[2]; ++z) {
                // Keep the table at most half full so probes stay short.
                if ((used + 1) * 2 > keys.size()) Grow();
                BucketFor(Key(x, y, z)).push_back(id);
            }
}

void SpatialGrid::Remove(std::uint32_t id, const CellRange& range) {
    for (std::int32_t x = range.lo[0]; x <= range.hi[0]; ++x)
        for (std::int32_t y = range.lo[1]; y <= range.hi[1]; ++y)
            for (std::int32_t z = range.lo[2]; z <= range.hi[2]; ++z) {
                std::int32_t bucket = Find(Key(x, y, z));
                if (bucket < 0) continue;
                auto& list = buckets[static_cast<std::size_t>(bucket)];
                auto it = std::find(list.begin(), list.end(), id);
                if (it == list.end()) continue;
                *it = list.back();
                list.pop_back();
            }
}

} // namespace engine
