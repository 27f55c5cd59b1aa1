#pragma once
// Finds the topmost graphic that takes pointer hits at a screen point: among the enabled raycast
// targets whose rect holds the point, under an enabled canvas, not inside a canvas group that
// lets raycasts through, and not clipped away by a mask, the one drawn last. Draw order: higher
// canvas sortingOrder first, then within a canvas later siblings over earlier ones and children
// over their parent. Rotation is ignored. Allocates nothing once warmed up.
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

class UiRaycaster {
public:
    static Graphic* RaycastTopGraphic(Vector2 screenPoint);
    static GameObject* RaycastTop(Vector2 screenPoint);
    // True when graphic `a` (in root canvas `aCanvas`) draws over `b` (in `bCanvas`).
    static bool DrawsAbove(const Graphic& a, const Canvas& aCanvas, const Graphic& b, const Canvas& bCanvas);
};

} // namespace engine
