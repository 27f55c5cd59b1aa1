#pragma once
// Rocks its object about the screen axis between -limit and +limit degrees while playing, turning
// back at each end. Stopping sets it upright again, and the next play starts from upright
// turning the way the first one did.
#include "src/ui/meta/UIAnimation.h"

class UIShakeAnimation : public UIAnimation {
public:
    // Designer data: degrees per second.
    float speed = 0;
    float limit = 30;

    void Update() override;
    void Stop() override;

    float CurrentRotation() const { return currentRotation; }

private:
    float direction = 1;
    float currentRotation = 0;
};
