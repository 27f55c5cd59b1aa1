#pragma once
// Everything the track is built from: the levels in order, the bonus staircase appended after
// every level and the finish module's rows. The app loads one set at start and installs it as
// the current one; every load of the game scene builds from it.
#include <vector>

#include "src/level/LevelDefinition.h"
#include "src/level/LevelModuleDefinition.h"

struct LevelSet {
    std::vector<LevelDefinition> levels;
    LevelDefinition bonus;
    LevelModuleDefinition finish;

    // Empty (no levels) until a set is installed.
    static const LevelSet& Current();
    static void SetCurrent(LevelSet set);
};
