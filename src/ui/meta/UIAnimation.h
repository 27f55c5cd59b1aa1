#pragma once
// A playable UI animation (icons that jump, shake or rotate), driven through Play and Stop so a
// holder never needs to know which kind it has. Every animation runs on unscaled time, so a game
// paused by its time scale still animates its screens.
#include "engine/core/Behaviour.h"

class UIAnimation : public engine::Behaviour {
public:
    // Designer data: play from the start instead of waiting for a holder to call Play.
    bool autoPlay = false;

    void Start() override;

    virtual void Play() { isPlaying = true; }
    virtual void Stop() { isPlaying = false; }

    bool IsPlaying() const { return isPlaying; }

protected:
    bool isPlaying = false;
};
