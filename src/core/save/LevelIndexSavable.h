#pragma once
// 0-based index of the level to play next (game state; starts at 0).
#include "src/core/save/SingleValueSavable.h"

class LevelIndexSavable final : public SingleValueSavable<int> {
public:
    static constexpr const char* ClassName = "LevelIndexSavable";
};
