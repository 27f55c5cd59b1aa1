/*
 * A signal without fields; listeners get no details of the transition.
 */
#pragma once
// The transition between levels began.
#include "src/core/events/Event.h"

class LevelTransitionStarted : public Nimbo::Event<LevelTransitionStarted> {
public:
    static constexpr const char* ClassName = "LevelTransitionStarted";
    LevelTransitionStarted() = default;
};
