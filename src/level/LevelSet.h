#pragma once
// Everything the track is built from: the levels in order, the bonus staircase appended after
// every level and the finish module's rows. The app loads one set at start and installs it; every
// load of the game scene builds from the installed set, which it shares and never copies.
#include <memory>
#include <vector>

#include "src/level/LevelDefinition.h"
#include "src/level/LevelModuleDefinition.h"

struct LevelSet {
    std::vector<LevelDefinition> levels;
    LevelDefinition bonus;
    LevelModuleDefinition finish;

    // The installed set; empty (no levels) until one is installed.
    static const LevelSet& Current();
    // The installed set, shared and immutable (an install replaces it, never changes it); nullptr
    // until a set is installed.
    static std::shared_ptr<const LevelSet> Shared();
    static void SetCurrent(LevelSet set);
};
