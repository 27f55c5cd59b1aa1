#pragma once
// The engine's frame systems in the order a program runs them: input, UI events, physics,
// tweens, render (and audio, which joins by itself). One instance per program; tests and
// benchmarks make their own. Whatever must see raw input before the input system (a script)
// registers itself with the runtime before this is made.
#include <memory>

namespace engine {

class InputSystem;
class EventSystem;
class PhysicsWorld;
class TweenSystem;
class RenderBackend;
class RenderPipeline;

class EngineSystems {
public:
    // Renders to a backend that draws nothing; `render` false leaves rendering out of the frame
    // altogether (headless runs that nobody looks at).
    explicit EngineSystems(bool render = true);
    // Renders to `backend` (the caller includes RenderBackend.h to make one).
    explicit EngineSystems(std::unique_ptr<RenderBackend> backend);
    ~EngineSystems();
    EngineSystems(const EngineSystems&) = delete;
    EngineSystems& operator=(const EngineSystems&) = delete;

    PhysicsWorld& physics() { return *physicsWorld; }
    RenderPipeline& render() { return *pipeline; }
    EventSystem& events() { return *eventSystem; }

private:
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<EventSystem> eventSystem;
    std::unique_ptr<PhysicsWorld> physicsWorld;
    std::unique_ptr<TweenSystem> tweens;
    std::unique_ptr<RenderBackend> renderBackend;
    std::unique_ptr<RenderPipeline> pipeline;
};

} // namespace engine
