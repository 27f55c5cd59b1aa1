/*
 * One event serves both directions; IsPaused is true on pausing, false on resuming.
 */
#pragma once
// The game paused or resumed.
#include "src/core/events/Event.h"

class PauseToggled : public Nimbo::Event<PauseToggled> {
public:
    static constexpr const char* ClassName = "PauseToggled";
    PauseToggled() = default;
    explicit PauseToggled(bool isPaused) : IsPaused(isPaused) {}

    bool IsPaused = false;
};
