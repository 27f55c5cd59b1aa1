#pragma once
// Shows an interstitial advertisement between levels when its frequency rules say one is due.
// The stage machine asks it at every scene start; its rules are their own piece of work, and
// what is declared here is the operation the stage machine calls.
#include "engine/core/Behaviour.h"

class InterstitialAdPlacement : public engine::Behaviour {
public:
    virtual void ShowAdIfNeeded() = 0;
};
