#pragma once
// The game's progress (currency, level, collection, reward progress), stored under "DefaultGameState".
// The set is made on first use and lives for the whole process; scene reloads do not touch it.
#include "src/core/save/SavableSet.h"

class GameState {
public:
    GameState() = delete;

    static constexpr const char* Key = "DefaultGameState";

    static SavableSet& Default();
};
