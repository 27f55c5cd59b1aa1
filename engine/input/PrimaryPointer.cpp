/*
 * Filters pointer events by owner id: a press is taken only while nobody owns the pointer, and
 * moves and releases reach Input only from that owner.
 */
#include "engine/input/PrimaryPointer.h"

#include "engine/input/Input.h"

namespace engine {

void PrimaryPointer::Press(std::int64_t id, Vector2 position) {
    if (owned) return;
    owned = true;
    ownerId = id;
    last = position;
    Input::FeedPointerPress(position);
}

void PrimaryPointer::Move(std::int64_t id, Vector2 position) {
    if (!owned || id != ownerId) return;
    last = position;
    Input::FeedPointerMove(position);
}

void PrimaryPointer::Release(std::int64_t id, Vector2 position) {
    if (!owned || id != ownerId) return;
    owned = false;
    last = position;
    Input::FeedPointerRelease(position);
}

void PrimaryPointer::ReleaseHeld() {
    // Passing the stored owner id makes Release's ownership check succeed.
    if (owned) Release(ownerId, last);
}

} // namespace engine
