/*
 * Carries the press position and a UI flag. TouchInputManager raises it as the pointer goes down,
 * so presses that become holds or swipes raise it too.
 */
#pragma once
// A short touch without movement.
#include "engine/math/Vector2.h"
#include "src/core/events/Event.h"

class TapDetected : public Nimbo::Event<TapDetected> {
public:
    static constexpr const char* ClassName = "TapDetected";
    TapDetected() = default;
    TapDetected(engine::Vector2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}

    engine::Vector2 Position{};
    bool IsOverUI = false;
};
