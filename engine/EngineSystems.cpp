/*
 * Creates and owns the engine's frame systems and keeps them registered with Runtime while the
 * object lives. Both constructors end in the one that takes a backend, where null becomes one that
 * draws nothing. The pipeline works on a backend owned here, so the two must be swapped in step.
 */
#include "engine/EngineSystems.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"

namespace engine {

EngineSystems::EngineSystems(bool render) : EngineSystems(std::make_unique<NullRenderBackend>()) {
    // The pipeline only leaves the frame; it still exists, so render() stays valid.
    if (!render) Runtime::RemoveSystem(pipeline.get());
}

EngineSystems::EngineSystems(std::unique_ptr<RenderBackend> backend)
    : input(std::make_unique<InputSystem>()), eventSystem(std::make_unique<EventSystem>()),
      physicsWorld(std::make_unique<PhysicsWorld>()), tweens(std::make_unique<TweenSystem>()),
      renderBackend(backend ? std::move(backend) : std::make_unique<NullRenderBackend>()),
      pipeline(std::make_unique<RenderPipeline>(*renderBackend)) {
    // The event system reads the input of this frame, so it comes after the input system.
    Runtime::AddSystem(input.get());
    Runtime::AddSystem(eventSystem.get());
    Runtime::AddSystem(physicsWorld.get());
    Runtime::AddSystem(tweens.get());
    Runtime::AddSystem(pipeline.get());
    AudioSystem::Instance();
}

RenderBackend& EngineSystems::ReplaceRenderBackend(std::unique_ptr<RenderBackend> backend) {
    if (!backend) backend = std::make_unique<NullRenderBackend>();
    // Goes first, because the assignment below destroys the backend the pipeline was using.
    pipeline->SetBackend(*backend);
    renderBackend = std::move(backend);
    return *renderBackend;
}

// Runtime was given raw pointers, so they are withdrawn before the members are destroyed.
EngineSystems::~EngineSystems() {
    Runtime::RemoveSystem(pipeline.get());
    Runtime::RemoveSystem(tweens.get());
    Runtime::RemoveSystem(physicsWorld.get());
    Runtime::RemoveSystem(eventSystem.get());
    Runtime::RemoveSystem(input.get());
}

} // namespace engine
