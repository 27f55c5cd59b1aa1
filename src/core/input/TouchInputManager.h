#pragma once
// Turns the primary pointer into taps, holds and swipes on the bus. Each frame, in this order:
//   tap:   a press raises TapDetected at once, whatever follows;
//   hold:  a press raises HoldStartDetected; the release raises HoldEndDetected with the unscaled
//          frame times of every frame after the press up to and including the release frame, so
//          pausing (time scale 0) does not stop the clock;
//   swipe: a press raises SwipeStartDetected; once the pointer is more than SwipeDistancePercentage
//          of the screen width away from where it went down, SwipeEndDetected reports the main
//          direction and stops tracking; a release before that ends the swipe silently.
// On one press the starts come as tap, hold, swipe, all in the press frame. A press and release
// that fall between two frames (a quick tap) start and end the hold in that frame, with duration 0.
// IsOverUI: whether the UI event system has an element under the position.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "src/core/input/SwipeDirection.h"

class TouchInputManager : public engine::Behaviour {
public:
    static constexpr float SwipeDistancePercentage = 0.1f;

    void Update() override;

    static bool IsOverUI(engine::Vector2 position);
    // The larger extent wins; equal extents (and no movement) count as vertical.
    static SwipeDirection CalculateSwipeDirection(engine::Vector2 startPosition, engine::Vector2 endPosition);

private:
    void CheckForTap();
    void CheckForHold();
    void CheckForSwipe();
    void StartHold(engine::Vector2 position);
    void EndHold(engine::Vector2 position);

    bool isHolding = false;
    float holdDuration = 0;
    bool isSwiping = false;
    engine::Vector2 swipeStartPosition;
};
