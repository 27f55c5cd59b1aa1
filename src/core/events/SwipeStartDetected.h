/*
 * Carries the press position and whether UI lay under it. TouchInputManager raises it in the press
 * frame, before any movement, so a SwipeEndDetected need not follow.
 */
#pragma once
// A touch began to move as a swipe.
#include "engine/math/Vector2.h"
#include "src/core/events/Event.h"

class SwipeStartDetected : public Nimbo::Event<SwipeStartDetected> {
public:
    static constexpr const char* ClassName = "SwipeStartDetected";
    SwipeStartDetected() = default;
    SwipeStartDetected(engine::Vector2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}

    engine::Vector2 Position{};
    bool IsOverUI = false;
};
