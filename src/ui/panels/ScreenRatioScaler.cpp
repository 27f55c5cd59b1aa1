/*
 * Checks the screen's shape every frame and, when it differs from the last one, widens the canvas
 * reference and then tells listeners.
 */
#include "src/ui/panels/ScreenRatioScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "src/core/events/ReferenceResolutionChanged.h"

void AspectRatioScaler::Awake() {
    canvasScaler = GetComponent<engine::CanvasScaler>();
    if (!canvasScaler) {
        engine::Log::Error("AspectRatioScaler", "needs a CanvasScaler on the same object");
        return;
    }
    // The authored size is kept because Rescale overwrites the scaler's; working from the copy
    // keeps factors from compounding.
    referenceResolution = canvasScaler->referenceResolution;
    referenceAspectRatio = referenceResolution.y > 0 ? referenceResolution.x / referenceResolution.y : 1;
}

void AspectRatioScaler::TryRescale() {
    const float ratio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    if (ratio == current) return;
    current = ratio;
    // Rescaling precedes the event, so listeners that read the scaler get the new scale.
    Rescale();
    ReferenceResolutionChanged::Raise();
}

void AspectRatioScaler::Rescale() {
    engine::CanvasScaler* scaler = canvasScaler.get();
    if (!scaler || current <= 0) return;
    // Authored 1080 x 1920 (0.5625) on a 0.45 screen gives 1.25, so 1350 x 2400; a 0.75 screen
    // stays at 1.
    const float factor = engine::Mathf::Max(referenceAspectRatio / current, 1.0f);
    scaler->referenceResolution = referenceResolution * factor;
}
