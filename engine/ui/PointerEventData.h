#pragma once
// What a pointer handler is told about the press it takes part in. Positions are screen pixels,
// y up from the bottom-left.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {

struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    // Movement since the previous event of this press.
    Vector2 delta;
    // The topmost raycast target under the pointer at the press, and again at the release.
    Ref<GameObject> pointerCurrentRaycast;
    // The object whose handler took the press, and the one being dragged.
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    // Cleared when a drag of something else takes the press over: then no click follows.
    bool eligibleForClick = false;
};

} // namespace engine
