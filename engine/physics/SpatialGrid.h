#pragma once
// A uniform grid over world space that files ids by the cells their box covers. Cells live in a
// hash table, so an endless track costs only the cells that hold something. Lookups never
// allocate; inserting may grow a cell's list or the table, which only happens when a collider
// lands somewhere new.
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class SpatialGrid {
public:
    struct CellRange {
        std::int32_t lo[3] = {0, 0, 0};
        std::int32_t hi[3] = {-1, -1, -1};
        friend bool operator==(const CellRange& a, const CellRange& b) {
            return a.lo[0] == b.lo[0] && a.lo[1] == b.lo[1] && a.lo[2] == b.lo[2] && a.hi[0] == b.hi[0] &&
                   a.hi[1] == b.hi[1] && a.hi[2] == b.hi[2];
        }
    };

    explicit SpatialGrid(float cellSize = 4.0f);

    float cellSize() const { return size; }
    // Forgets every entry: the caller files its ids again.
    void SetCellSize(float value);
    void Clear();

    CellRange RangeOf(const Vector3& min, const Vector3& max) const;
    static std::uint64_t CellCount(const CellRange& range);

    void Insert(std::uint32_t id, const CellRange& range);
    // `range` must be the one the id was inserted with.
    void Remove(std::uint32_t id, const CellRange& range);

    // Calls visit(id) for every id filed in a cell of the range; an id spanning several of those
    // cells is seen once per cell.
    template <class Visit> void ForEach(const CellRange& range, Visit&& visit) const {
        for (std::int32_t x = range.lo[0]; x <= range.hi[0]; ++x)
            for (std::int32_t y = range.lo[1]; y <= range.hi[1]; ++y)
                for (std::int32_t z = range.lo[2]; z <= range.hi[2]; ++z) {
                    std::int32_t bucket = Find(Key(x, y, z));
                    if (bucket < 0) continue;
                    for (std::uint32_t id : buckets[static_cast<std::size_t>(bucket)])
                        visit(id);
                }
    }

private:
    static std::uint64_t Key(std::int32_t x, std::int32_t y, std::int32_t z);
    std::int32_t Find(std::uint64_t key) const;
    std::vector<std::uint32_t>& BucketFor(std::uint64_t key);
    void Grow();

    float size;
    float inverseSize;
    // Open addressing with linear probing; slots hold a key and the index of its bucket.
    std::vector<std::uint64_t> keys;
    std::vector<std::int32_t> slots;
    std::vector<std::vector<std::uint32_t>> buckets;
    std::size_t used = 0;
};

} // namespace engine
