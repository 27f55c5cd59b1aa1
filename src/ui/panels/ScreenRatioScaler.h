#pragma once
// Keeps a layout authored for one width-to-height ratio inside screens that are narrower: it grows
// the canvas scaler's reference resolution by how much narrower the screen is (never shrinking it
// below the authored one), and raises ReferenceResolutionChanged whenever the screen's shape
// changes, the first frame included. Sits next to the canvas's CanvasScaler. The component keeps
// the name scenes, logs and UI dumps know it by; the file is named for its job.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {
class CanvasScaler;
}

class AspectRatioScaler : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override { TryRescale(); }

    void TryRescale();
    void Rescale();

    float currentAspectRatio() const { return current; }

private:
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Vector2 referenceResolution;
    float referenceAspectRatio = 0;
    // 0 until the first frame, so that frame always rescales.
    float current = 0;
};
