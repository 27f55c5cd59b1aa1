#pragma once
// Insets a full-screen UI rectangle (anchors stretched over the whole parent) by the parts of the
// screen that notches and rounded corners cover, so what lies inside stays visible and reachable.
// It waits for ReferenceResolutionChanged (the first frame always brings one) and does nothing at
// creation.
//
// The margins are converted from pixels to canvas units by the canvas's scale. On a screen of the
// authored shape that is the reference resolution over the screen size; on other shapes only the
// canvas scale gives the inset that matches the pixels on both axes.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class ReferenceResolutionChanged;
namespace engine {
class CanvasScaler;
class RectTransform;
} // namespace engine

class SafeArea : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    void Rescale();
    void OnReferenceResolutionChanged(const ReferenceResolutionChanged& e);

private:
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::RectTransform> rectTransform;
    bool subscribed = false;
};
