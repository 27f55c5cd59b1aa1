#pragma once
// The engine's frame systems: input, UI events, physics, tweens, render (and audio, which joins
// by itself); each one's phase sets its place in the frame. One instance per program; tests and
// benchmarks make their own. A system of the game or a tool (a script that feeds raw input) runs
// before them, whenever it is added.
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

    // Puts a new backend in place of the current one, which is destroyed (a GPU context lost and
    // given back: every object of the old one is gone); null puts one that draws nothing.
    RenderBackend& ReplaceRenderBackend(std::unique_ptr<RenderBackend> backend);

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
