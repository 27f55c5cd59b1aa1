#pragma once
// Water: a foot (the last module of a side) touching it ends the run. The water feedback plays at
// most once a second, counted in game time since the application started.
#include "engine/core/Behaviour.h"

class Hole : public engine::Behaviour {
public:
    static constexpr float FeedbackCooldown = 1;
    // Game time of the last water feedback; lives for the whole process.
    static inline float feedbackLast = 0;

    void OnContactStart(engine::Collider& other) override;
};
