#pragma once
// A gate of adjustable height: pillars scaled to the height and a bar half a unit above them.
// The bar carries a GateTop; the character must pass below it.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class Gate : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> pillarBase;
    engine::Ref<engine::Transform> top;
    // The height last set.
    int height = 0;

    // Shown only for a height above 0; the bar ends up at height + 0.5 above the gate's base.
    void SetHeight(int value);
};
