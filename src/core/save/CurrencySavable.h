#pragma once
// The player's currency balance (game state; starts at 0).
#include "src/core/save/SingleValueSavable.h"

class CurrencySavable final : public SingleValueSavable<int> {
public:
    static constexpr const char* ClassName = "CurrencySavable";
};
