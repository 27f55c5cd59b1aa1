#pragma once
// Water: a foot (the last module of a side) touching it ends the run. The water feedback plays at
// most once a second, counted in game time since the application started.
#include "engine/core/Behaviour.h"
#include "src/core/util/FeedbackThrottle.h"

class Hole : public engine::Behaviour {
public:
    static constexpr float FeedbackCooldown = 1;
    static inline FeedbackThrottle feedback{FeedbackCooldown};

    void OnContactStart(engine::Collider& other) override;
};
