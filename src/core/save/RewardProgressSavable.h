#pragma once
// Progress toward the next reward in percent; the reward is offered at 100 (game state).
#include "src/core/save/SingleValueSavable.h"

class RewardProgressSavable final : public SingleValueSavable<int> {
public:
    static constexpr const char* ClassName = "RewardProgressSavable";
};
