#pragma once
// A coin on the track. The class-wide counters follow the run: the stage machine resets them at
// every scene start; the character counts the bonus steps into scoreMultiplier.
#include "engine/core/Behaviour.h"

class Coin : public engine::Behaviour {
public:
    // Coins collected in this run.
    static inline int scoreTotal = 0;
    // Bonus steps climbed in this run.
    static inline int scoreMultiplier = 0;
};
