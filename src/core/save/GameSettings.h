#pragma once
// The player's settings (sound, music, haptics, consent, developer switches), stored under "DefaultSettings".
// The set is made on first use and lives for the whole process; scene reloads do not touch it.
#include "src/core/save/SavableSet.h"

class GameSettings {
public:
    GameSettings() = delete;

    static constexpr const char* Key = "DefaultSettings";

    static SavableSet& Default();
};
