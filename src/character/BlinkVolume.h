#pragma once
// The full-screen flash the camera blink fades: a weight from 0 (no effect) to 1 (full effect)
// that blends `color` over the camera's image. It sits on the camera object; the renderer draws it
// over the frame of that camera while the weight is above 0.
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

class BlinkVolume : public engine::Behaviour {
public:
    // The flash at full weight; its alpha scales with the weight.
    engine::Color color{1, 1, 1, 0.85f};

    float weight() const { return weightValue; }
    void SetWeight(float value) { weightValue = engine::Mathf::Clamp01(value); }

private:
    float weightValue = 0;
};
