#pragma once
// Takes half a module from each side on its first contact, then switches its own collider off
// so a second foot or a lingering contact takes nothing more. It stays visible.
#include "engine/core/Behaviour.h"

class Obstacle : public engine::Behaviour {
public:
    void OnContactStart(engine::Collider& other) override;
};
