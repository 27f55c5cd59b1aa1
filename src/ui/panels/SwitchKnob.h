#pragma once
// The knob of an on/off switch drawn as a Toggle: it sits at the track's left end while the
// toggle is off and at its right end while it is on, from the start and after every change.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class Toggle;
} // namespace engine

class SwitchKnob : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> toggle;
    // Designer data: how far the knob's centre stays from the track's ends.
    float inset = 52;

    // After every Awake, so a toggle set from the saves in its Awake is shown as set.
    void Start() override;
    void Place(bool on);
};
