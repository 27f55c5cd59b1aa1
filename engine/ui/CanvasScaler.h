#pragma once
// Sets its Canvas's scale from the screen size. ScaleWithScreenSize keeps a layout made for
// `referenceResolution` filling the screen: with `matchWidthOrHeight` 0 the widths match, with 1
// the heights, and in between a geometric blend (so doubling both sides always doubles the scale).
// ConstantPixelSize uses `scaleFactor` whatever the screen.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;

    CanvasScaler();
    ~CanvasScaler() override;

    // Remembers its last answer: every rect of the canvas asks on each layout check.
    float ScaleFactorFor(Vector2 screenSize) const;

private:
    float Compute(Vector2 screenSize) const;

    mutable Vector2 lastScreen;
    mutable ScaleMode lastMode = ScaleMode::ConstantPixelSize;
    mutable Vector2 lastReference;
    mutable float lastMatch = -1;
    mutable float lastFactor = -1;
    mutable float lastResult = 1;
};

} // namespace engine
