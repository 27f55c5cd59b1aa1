#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

// A canvas finds its scaler again when one comes or goes.
CanvasScaler::CanvasScaler() {
    RectTransform::MarkStructureChanged();
}
CanvasScaler::~CanvasScaler() {
    RectTransform::MarkStructureChanged();
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (screenSize == lastScreen && uiScaleMode == lastMode && referenceResolution == lastReference &&
        matchWidthOrHeight == lastMatch && scaleFactor == lastFactor)
        return lastResult;
    lastScreen = screenSize;
    lastMode = uiScaleMode;
    lastReference = referenceResolution;
    lastMatch = matchWidthOrHeight;
    lastFactor = scaleFactor;
    lastResult = Compute(screenSize);
    return lastResult;
}

float CanvasScaler::Compute(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1.0f;
    // Blending in log space keeps the result symmetric: match 0.5 is the geometric mean.
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

} // namespace engine
