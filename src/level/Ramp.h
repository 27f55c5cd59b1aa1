#pragma once
// Lifts the character to its row's height plus `up` when a foot (the last module of a side)
// touches it; the next step up is measured from the lifted height.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Stair;

class Ramp : public engine::Behaviour {
public:
    float up = 1;
    // The row the ramp stands on.
    engine::Ref<Stair> stair;

    void OnContactStart(engine::Collider& other) override;
};
