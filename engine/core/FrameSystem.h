#pragma once
// An engine facility that takes part in the frame (input, physics, tweens, UI, render, audio).
// The runtime calls the registered systems at fixed points of the frame, in registration order:
//   scene load -> Starts -> { FixedUpdate -> FixedStep } per step -> Input -> Update ->
//   routines -> AfterRoutines -> LateUpdate -> AfterLateUpdate -> Render -> destruction -> EndFrame
namespace engine {

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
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
