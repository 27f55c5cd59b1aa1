#pragma once
// What the hierarchy above a UI object decides for it: its canvas, the canvas groups (alpha,
// interactable, raycasts) and the masks that clip it. Found by one walk up the parents; the event
// system, the selectables and the renderer all read it the same way.
#include "engine/math/Rect.h"

namespace engine {

class Canvas;
class GameObject;

struct UiState {
    // The outermost enabled canvas; nullptr when the object is under no canvas or under a
    // disabled one (then it neither draws nor takes hits).
    Canvas* rootCanvas = nullptr;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // When clipped, only the part inside clipRect (screen pixels) shows or takes hits.
    bool clipped = false;
    Rect clipRect;

    bool Accepts(Vector2 screenPoint) const { return !clipped || clipRect.Contains(screenPoint); }

    static UiState Of(const GameObject& object);
};

} // namespace engine
