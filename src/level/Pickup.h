#pragma once
// Adds half a module to each side on any contact, then hides itself. Pickups come in mirrored
// pairs, so both feet through a pair add a whole module.
#include "engine/core/Behaviour.h"

class Pickup : public engine::Behaviour {
public:
    void OnContactStart(engine::Collider& other) override;
};
