/*
 * Forwards a pass's command buffer to the pipeline, which plays it at once.
 */
#include "engine/render/ScriptableRenderContext.h"

#include "engine/render/RenderPipeline.h"

namespace engine {

void ScriptableRenderContext::ExecuteCommandBuffer(const CommandBuffer& cmd) {
    pipeline.ExecuteCommandBuffer(cmd);
}

} // namespace engine
