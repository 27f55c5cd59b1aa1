/*
 * Turns row r of a module definition into one LevelRowContent. Decode reads each list through the
 * bounds check in AtRow, and the small helpers then decide what a missing entry means: zero or no
 * lane for masks, coins and pair numbers, an empty optional or null pointer for the rest.
 */
#include "src/level/LevelRowContent.h"

#include <cstddef>
#include <vector>

#include "src/level/TrackLayout.h"

namespace {

// Points into the list itself, so the result holds only while the list is neither resized nor
// destroyed.
template <class T> const T* AtRow(const std::vector<T>& list, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(row)];
}

template <class T> T ValueAtRow(const std::vector<T>& list, int row) {
    const T* entry = AtRow(list, row);
    return entry ? *entry : T{};
}

unsigned LaneMask(const std::vector<int>& list, int row) {
    const int mask = ValueAtRow(list, row);
    // 5 marks pairs 0 and 2; a negative mask becomes 0, as the cast would turn -1 into every bit
    // set.
    return mask > 0 ? static_cast<unsigned>(mask) : 0u;
}

int PairLane(const std::vector<int>& list, int row) {
    const int number = ValueAtRow(list, row);
    // 3 gives lane 2, while 0 and 5 both give NoLane.
    return number >= 1 && number <= TrackLayout::PairsPerRow ? number - 1 : LevelRowContent::NoLane;
}

std::optional<int> Given(const std::vector<int>& list, int row) {
    const int* entry = AtRow(list, row);
    return entry ? std::optional<int>(*entry) : std::nullopt;
}

} // namespace

LevelRowContent LevelRowContent::Decode(const LevelModuleDefinition& definition, int row) {
    LevelRowContent content;
    content.step = Given(definition.stairSequence, row);
    content.holeLanes = LaneMask(definition.holeSequence, row);
    content.speedBoostLanes = LaneMask(definition.speedBoostSequence, row);
    content.rampLanes = LaneMask(definition.rampSequence, row);
    content.pickupLane = PairLane(definition.pickupSequence, row);
    content.obstacleLane = PairLane(definition.obstacleSequence, row);
    content.coin = ValueAtRow(definition.coinSequence, row);
    content.gateHeight = Given(definition.gateSequence, row);
    // A listed 0 stores false, whereas a missing entry leaves the optional empty.
    if (const int* saws = AtRow(definition.sawSequence, row)) content.saws = *saws > 0;
    content.color = AtRow(definition.colorSequence, row);
    content.label = AtRow(definition.labelSequence, row);
    return content;
}
