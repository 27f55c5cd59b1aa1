#pragma once
// Flashes the blink volume on this object to full weight on request (CameraBlinkRequested) and
// fades it out over animationDuration with the tweens' default ease. A request while a fade runs
// first completes that fade, callbacks included.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "src/character/BlinkVolume.h"

class CameraBlinkRequested;

class CameraBlink : public engine::Behaviour {
public:
    void OnCameraBlinkRequested(const CameraBlinkRequested& e);

    float AnimationDuration() const { return animationDuration; }
    BlinkVolume* Volume() const { return volume.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    float animationDuration = 0.25f;
    engine::Ref<BlinkVolume> volume;
    engine::Sequence animationSequence;
    bool subscribed = false;
};
