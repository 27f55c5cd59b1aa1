#pragma once
// The root of a UI tree, drawn over the scene (screen-space overlay). Root canvases draw in order
// of sortingOrder (higher on top; equal orders by creation, later on top); inside a canvas, later
// siblings draw over earlier ones and children over their parent. A canvas nested under another
// canvas's rects is part of that canvas. A CanvasScaler on the same object sets the scale.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {

class CanvasScaler;
class Graphic;
class RectTransform;

class Canvas : public Behaviour {
public:
    Canvas();
    ~Canvas() override;

    int sortingOrder = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Pixels per canvas unit: the scaler's answer for the current screen, or 1 without one.
    float scaleFactor() const;
    // True when no rect above this canvas lays it out.
    bool isRootCanvas() const;
    // The outermost canvas this one belongs to (itself for a root canvas).
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    // The graphics of this canvas that draw, in draw order (back to front). Inactive objects and
    // the subtrees of disabled nested canvases are skipped. Appends to `out`.
    void CollectGraphics(std::vector<Graphic*>& out) const;

    // Enabled canvases, in no particular order.
    static const std::vector<Canvas*>& ActiveCanvases() { return active; }
    // Enabled root canvases in draw order (back to front). Replaces the contents of `out`.
    static void GetSortedRootCanvases(std::vector<Canvas*>& out);
    // True when `a` draws over `b` (both root canvases).
    static bool DrawsAbove(const Canvas& a, const Canvas& b);

private:
    static inline std::vector<Canvas*> active;

    mutable Ref<CanvasScaler> scaler;
    mutable std::uint64_t scalerEpoch = ~0ull;
};

} // namespace engine
