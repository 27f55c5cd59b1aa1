#pragma once
// A coin on the track. The class-wide counters follow the run: the stage machine resets them at
// every scene start; the character counts the bonus steps into scoreMultiplier.
#include "engine/core/Behaviour.h"
#include "src/core/util/FeedbackThrottle.h"

class Coin : public engine::Behaviour {
public:
    // Coins collected in this run.
    static inline int scoreTotal = 0;
    // Bonus steps climbed in this run.
    static inline int scoreMultiplier = 0;
    // Below this many seconds since the last coin feedback, a coin counts without feedback.
    static constexpr float FeedbackCooldown = 0.01f;

    // Shows the current count, so the display reads 0 after a scene load before the first coin.
    void Start() override;
    // Any contact takes the coin: it counts, raises ScoreAdded from where it stands and is hidden.
    void OnContactStart(engine::Collider& other) override;

private:
    static inline FeedbackThrottle feedback{FeedbackCooldown};
};
