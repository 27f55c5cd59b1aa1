/*
 * On each change of the reference resolution, turns the gaps between the screen and its safe area
 * into the offsets of this object's rectangle.
 */
#include "src/ui/panels/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "src/core/events/ReferenceResolutionChanged.h"

void SafeArea::Awake() {
    canvasScaler = GetComponentInParent<engine::CanvasScaler>();
    rectTransform = GetComponent<engine::RectTransform>();
    ReferenceResolutionChanged::AddListener<&SafeArea::OnReferenceResolutionChanged>(this);
    subscribed = true;
}

void SafeArea::OnDestroy() {
    if (subscribed) ReferenceResolutionChanged::RemoveListener<&SafeArea::OnReferenceResolutionChanged>(this);
    subscribed = false;
}

void SafeArea::OnReferenceResolutionChanged(const ReferenceResolutionChanged&) {
    Rescale();
}

void SafeArea::Rescale() {
    engine::RectTransform* rect = rectTransform.get();
    if (!rect) return;
    const engine::Vector2 screen = engine::Screen::size();
    const engine::Rect safe = engine::Screen::safeArea();
    const engine::CanvasScaler* scaler = canvasScaler.get();
    // Without a scaler, one pixel counts as one canvas unit.
    const float scale = scaler ? scaler->ScaleFactorFor(screen) : 1.0f;
    if (scale <= 0) return;
    const float unitsPerPixel = 1.0f / scale;
    // Example: a 1000 x 2000 screen with a safe area at (0, 60) sized 1000 x 1800 and scale 2
    // gives a minimum offset of (0, 30) and a maximum of (0, -70); the maximum is negative to pull
    // the top edge inwards.
    rect->SetOffsetMin({safe.x * unitsPerPixel, safe.y * unitsPerPixel});
    rect->SetOffsetMax({-(screen.x - safe.width - safe.x) * unitsPerPixel,
                        -(screen.y - safe.height - safe.y) * unitsPerPixel});
}
