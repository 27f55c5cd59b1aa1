/*
 * A signal without fields: its class alone tells listeners what happened.
 */
#pragma once
// The transition between levels ended.
#include "src/core/events/Event.h"

class LevelTransitionFinished : public Nimbo::Event<LevelTransitionFinished> {
public:
    static constexpr const char* ClassName = "LevelTransitionFinished";
    LevelTransitionFinished() = default;
};
