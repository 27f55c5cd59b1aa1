#pragma once
// The player's skin; part of the catalogue, though nothing fetches it yet.
#include <string>

#include "src/core/save/SingleValueSavable.h"

class PlayerSkeenSavable final : public SingleValueSavable<std::string> {
public:
    static constexpr const char* ClassName = "PlayerSkeenSavable";
    PlayerSkeenSavable() : SingleValueSavable(std::string("BigDefault")) {}
};
