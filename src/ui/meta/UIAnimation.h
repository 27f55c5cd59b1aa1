#pragma once
// A playable UI animation (icons that jump, shake or rotate). Declared here for the components
// that hold one; the animations themselves are their own piece of work.
#include "engine/core/Behaviour.h"

class UIAnimation : public engine::Behaviour {
public:
    virtual void Play() = 0;
};
