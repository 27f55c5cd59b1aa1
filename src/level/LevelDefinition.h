#pragma once
// One level: the character's start height and its modules in track order.
#include <vector>

#include "src/level/LevelModuleDefinition.h"

struct LevelDefinition {
    // The character's side length at the start; a negative value keeps the character's own.
    int characterStartHeight = 4;
    // At least one entry: the builder reads element 0 at once.
    std::vector<LevelModuleDefinition> modules;
};
