#pragma once
// An engine facility that takes part in the frame (input, physics, tweens, UI, render, audio).
// The runtime calls the registered systems at fixed points of the frame:
//   scene load -> Starts -> { FixedUpdate -> FixedStep } per step -> Input -> Update ->
//   routines -> AfterRoutines -> LateUpdate -> AfterLateUpdate -> Render -> destruction -> EndFrame
// At each point the systems run by phase, and within one phase in the order they were added, so
// the order of the frame does not hang on who was made first.
#include <cstdint>

namespace engine {

enum class FramePhase : std::uint8_t {
    // The game's and the tools' own systems (scripts, players, probes): what they feed as raw
    // input is read by the input system of the same frame.
    Feed,
    Input,    // raw input becomes this frame's state
    UiEvents, // the UI hears this frame's input
    Physics,
    Tweens,
    Render,
    Audio,
};

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual FramePhase phase() const { return FramePhase::Feed; }
    virtual void FixedStep() {}
    virtual void Input() {}
    virtual void AfterRoutines() {}
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // Every object of the old scene is gone; the new scene is about to be built.
    virtual void SceneUnloaded() {}
    // Tests start from a blank world.
    virtual void Reset() {}
};

} // namespace engine
