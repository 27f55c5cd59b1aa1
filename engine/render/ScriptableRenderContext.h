#pragma once
// How a pass reaches the backend: it records a command buffer and executes it here. Commands run
// when executed (the buffer may go back to its pool right after); Submit is a no-op kept so
// passes read the same whichever backend runs them.
namespace engine {

class CommandBuffer;
class RenderPipeline;

class ScriptableRenderContext {
public:
    explicit ScriptableRenderContext(RenderPipeline& owner) : pipeline(owner) {}

    void ExecuteCommandBuffer(const CommandBuffer& cmd);
    void Submit() {}

private:
    RenderPipeline& pipeline;
};

} // namespace engine
