#pragma once
// Hooks the tweens into the frame: they advance once per frame after the routines, so a tween a
// routine or Update starts this frame takes its first step this frame too.
#include "engine/core/FrameSystem.h"

namespace engine {

class TweenSystem : public FrameSystem {
public:
    FramePhase phase() const override { return FramePhase::Tweens; }
    void AfterRoutines() override;
    // Every object of the old scene is gone; so are the tweens bound to them.
    void SceneUnloaded() override;
    void Reset() override;
};

} // namespace engine
