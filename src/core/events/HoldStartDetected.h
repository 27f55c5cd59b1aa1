/*
 * Carries the position and UI flag of a starting hold; no duration is known yet.
 */
#pragma once
// A touch began to be held.
#include "engine/math/Vector2.h"
#include "src/core/events/Event.h"

class HoldStartDetected : public Nimbo::Event<HoldStartDetected> {
public:
    static constexpr const char* ClassName = "HoldStartDetected";
    // Leaves the fields at their defaults, to be set afterwards.
    HoldStartDetected() = default;
    HoldStartDetected(engine::Vector2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}

    engine::Vector2 Position{};
    bool IsOverUI = false;
};
