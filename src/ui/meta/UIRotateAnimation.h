#pragma once
// Spins its object about the screen axis while playing; stopping freezes the angle and the next
// play carries on from it.
#include "src/ui/meta/UIAnimation.h"

class UIRotateAnimation : public UIAnimation {
public:
    // Designer data: degrees per second, counter-clockwise when positive.
    float speed = 0;

    void Update() override;

    float CurrentRotation() const { return currentRotation; }

private:
    float currentRotation = 0;
};
