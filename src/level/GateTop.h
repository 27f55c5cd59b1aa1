#pragma once
// The bar of a gate: any contact ends the run and plays the character's fall.
#include "engine/core/Behaviour.h"

class GateTop : public engine::Behaviour {
public:
    void OnContactStart(engine::Collider& other) override;
};
