/*
 * Carries the position, duration and UI flag of an ended hold to listeners by value.
 */
#pragma once
// A held touch ended.
#include "engine/math/Vector2.h"
#include "src/core/events/Event.h"

class HoldEndDetected : public Nimbo::Event<HoldEndDetected> {
public:
    static constexpr const char* ClassName = "HoldEndDetected";
    // Allows an event to be created empty and filled field by field.
    HoldEndDetected() = default;
    HoldEndDetected(engine::Vector2 position, float duration, bool isOverUI)
        : Position(position), Duration(duration), IsOverUI(isOverUI) {}

    engine::Vector2 Position{};
    float Duration = 0;
    bool IsOverUI = false;
};
