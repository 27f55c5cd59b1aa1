#include "engine/input/Input.h"

namespace engine {

void Input::FeedPointerPress(Vector2 position) {
    pending.push_back({Kind::Press, position});
}
void Input::FeedPointerMove(Vector2 position) {
    pending.push_back({Kind::Move, position});
}
void Input::FeedPointerRelease(Vector2 position) {
    pending.push_back({Kind::Release, position});
}
void Input::FeedBack() {
    pending.push_back({Kind::Back, {}});
}

void Input::BeginFrame() {
    pointerDown = false;
    pointerUp = false;
    backDown = false;
    Vector2 before = pointerPosition;
    bool heldAtStart = pointerHeld;
    // A press and release between two frames (a quick tap) must still be seen as both, so
    // down and up are edges this frame while "held" reports the state at the end.
    for (const Pending& event : pending) {
        switch (event.kind) {
        case Kind::Press:
            pointerPosition = event.position;
            if (!pointerHeld) pointerDown = true;
            pointerHeld = true;
            break;
        case Kind::Move:
            pointerPosition = event.position;
            break;
        case Kind::Release:
            pointerPosition = event.position;
            if (pointerHeld || pointerDown) pointerUp = true;
            pointerHeld = false;
            break;
        case Kind::Back:
            backDown = true;
            break;
        }
    }
    pending.clear();
    // A fresh press has no motion of its own: the jump from the last position is not a drag.
    pointerDelta = (heldAtStart && !pointerDown) ? pointerPosition - before : Vector2{};
}

void Input::Reset() {
    pending.clear();
    pointerDown = pointerHeld = pointerUp = backDown = false;
    pointerPosition = {};
    pointerDelta = {};
}

} // namespace engine
