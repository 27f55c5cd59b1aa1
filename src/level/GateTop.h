#pragma once
// The bar of a gate: any contact ends the run and plays the character's fall.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Gate;
class GateTop : public engine::Behaviour {
public:
    // Designer-set; not read.
    engine::Ref<Gate> gate;

    void OnContactStart(engine::Collider& other) override;
};
