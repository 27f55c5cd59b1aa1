#pragma once
// Unique id of the most recently unlocked collectible (game state; starts as an empty string).
#include <string>

#include "src/core/save/SingleValueSavable.h"

class LastUnlockedCollectibleSavable final : public SingleValueSavable<std::string> {
public:
    static constexpr const char* ClassName = "LastUnlockedCollectibleSavable";
    LastUnlockedCollectibleSavable() : SingleValueSavable(std::string()) {}
};
