#pragma once
// Shakes this object's parent by a decaying random offset on request (CameraShakeRequested, or
// Shake()). The parent is put back to its local position at creation in every frame, shake or
// not, so the shaken parent must be an object that nothing else moves within its own parent (the
// camera rig's mount: the rig follows the character, the mount shakes the camera in it). The
// decay runs in real time, so a shake also ends while the game is paused through the time scale.
// The shared random generator is drawn from only while a shake runs.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class CameraShakeRequested;

class CameraShake : public engine::Behaviour {
public:
    // Requests add up: two of 1 give a radius of 2.
    void Shake(float intensity) { currentIntensity += intensity; }
    void OnCameraShakeRequested(const CameraShakeRequested& e);

    float CurrentIntensity() const { return currentIntensity; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Intensity lost per second of real time.
    float decay = 2;
    // The shake radius in world units.
    float currentIntensity = 0;
    engine::Vector3 originalPosition;
    bool subscribed = false;
};
