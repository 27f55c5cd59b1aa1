#pragma once
// Hands every VibrationRequested to the platform's haptics while vibrations are on. The setting is
// read again here, so an event raised directly (not through the feedback table) obeys it too. The
// vibration types carry the platform's haptic names and numbers; None plays nothing.
#include "engine/core/Behaviour.h"

class VibrationRequested;

class VibrationsManager : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnVibrationRequested(const VibrationRequested& e);
};
