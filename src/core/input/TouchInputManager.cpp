/*
 * Polls the primary pointer once a frame and raises tap, hold and swipe events from it. The three
 * checks read the same input independently, so one press feeds all of them. Hold and swipe keep
 * their own state between frames; tap keeps none.
 */
#include "src/core/input/TouchInputManager.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "src/core/events/HoldEndDetected.h"
#include "src/core/events/HoldStartDetected.h"
#include "src/core/events/SwipeEndDetected.h"
#include "src/core/events/SwipeStartDetected.h"
#include "src/core/events/TapDetected.h"

using engine::Input;
using engine::Vector2;

void TouchInputManager::Update() {
    CheckForTap();
    CheckForHold();
    CheckForSwipe();
}

bool TouchInputManager::IsOverUI(Vector2 position) {
    const engine::EventSystem* events = engine::EventSystem::Current();
    // Without a current event system, no position counts as over the UI.
    return events && events->IsPointerOverUI(position);
}

SwipeDirection TouchInputManager::CalculateSwipeDirection(Vector2 startPosition, Vector2 endPosition) {
    float dx = endPosition.x - startPosition.x;
    float dy = endPosition.y - startPosition.y;
    // For dx -50 and dy 30 the result is Left; for 30 and 30 the test fails and dy gives Up; no
    // movement at all ends as Down.
    if (std::abs(dx) > std::abs(dy)) return dx > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    return dy > 0 ? SwipeDirection::Up : SwipeDirection::Down;
}

void TouchInputManager::CheckForTap() {
    if (!Input::GetPointerDown()) return;
    Vector2 position = Input::PointerPosition();
    TapDetected::Raise(position, IsOverUI(position));
}

void TouchInputManager::CheckForHold() {
    Vector2 position = Input::PointerPosition();
    if (isHolding) {
        holdDuration += engine::Time::unscaledDeltaTime;
        if (!Input::GetPointerUp()) return;
        // No return here: if the pointer also went down again in this frame, the code below starts
        // a new hold.
        EndHold(position);
    }
    if (!Input::GetPointerDown()) return;
    StartHold(position);
    // Let go again before the frame: a hold left open here would swallow the next press.
    if (!Input::GetPointer()) EndHold(position);
}

void TouchInputManager::StartHold(Vector2 position) {
    HoldStartDetected::Raise(position, IsOverUI(position));
    isHolding = true;
    holdDuration = 0;
}

void TouchInputManager::EndHold(Vector2 position) {
    HoldEndDetected::Raise(position, holdDuration, IsOverUI(position));
    isHolding = false;
}

void TouchInputManager::CheckForSwipe() {
    Vector2 position = Input::PointerPosition();
    if (!isSwiping && Input::GetPointerDown()) {
        SwipeStartDetected::Raise(position, IsOverUI(position));
        isSwiping = true;
        swipeStartPosition = position;
    }
    if (!isSwiping) return;
    float distance = Vector2::Distance(swipeStartPosition, position);
    // Travel in any direction is measured against the width: at 1000 wide, a move of 150 gives
    // 0.15 and ends the swipe, one of 80 does not.
    if (distance / static_cast<float>(engine::Screen::width()) > SwipeDistancePercentage) {
        bool overUI = IsOverUI(swipeStartPosition) || IsOverUI(position);
        SwipeEndDetected::Raise(CalculateSwipeDirection(swipeStartPosition, position), swipeStartPosition,
                                position, overUI);
        // The pointer may still be down, so this limits a press to one SwipeEndDetected.
        isSwiping = false;
    }
    // Comes after the distance test, so a swipe that gets far enough only in its release frame
    // still counts.
    if (Input::GetPointerUp()) isSwiping = false;
}
