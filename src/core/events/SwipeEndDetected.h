/*
 * Carries a completed swipe as plain values: its direction, both end points and a UI flag.
 */
#pragma once
// A swipe ended.
#include "engine/math/Vector2.h"
#include "src/core/events/Event.h"
#include "src/core/input/SwipeDirection.h"

class SwipeEndDetected : public Nimbo::Event<SwipeEndDetected> {
public:
    static constexpr const char* ClassName = "SwipeEndDetected";
    // A default-made event reads as Left, because an empty Direction is 0.
    SwipeEndDetected() = default;
    SwipeEndDetected(::SwipeDirection direction, engine::Vector2 startPosition, engine::Vector2 endPosition,
                     bool isOverUI)
        : Direction(direction), StartPosition(startPosition), EndPosition(endPosition), IsOverUI(isOverUI) {}

    ::SwipeDirection Direction{};
    engine::Vector2 StartPosition{};
    engine::Vector2 EndPosition{};
    // TouchInputManager sets this when either end point lies over the UI.
    bool IsOverUI = false;
};
