#pragma once
// Restarts the character's speed boost at 8 when a foot (the last module of a side) touches it.
#include "engine/core/Behaviour.h"

class SpeedBoost : public engine::Behaviour {
public:
    static constexpr float Boost = 8;

    void OnContactStart(engine::Collider& other) override;
};
