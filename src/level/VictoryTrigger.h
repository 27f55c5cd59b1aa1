#pragma once
// Ends the level as a victory on any contact (the top of the bonus staircase).
#include "engine/core/Behaviour.h"

class VictoryTrigger : public engine::Behaviour {
public:
    void OnContactStart(engine::Collider& other) override;
};
