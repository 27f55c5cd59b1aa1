#pragma once
// One step a renderer feature adds to a camera's rendering. The pipeline runs the enqueued passes
// by their event: before the opaque geometry (events below AfterRenderingOpaques), between opaque
// and transparent geometry (below AfterRenderingTransparents), or after both; passes with the
// same event run in the order they were enqueued. For each pass: Configure, Execute, and after
// all of the camera's passes, FrameCleanup.
#include "engine/render/RenderTextureDescriptor.h"

namespace engine {

class CommandBuffer;
class ScriptableRenderContext;
struct RenderingData;

enum class RenderPassEvent : int {
    BeforeRendering = 0,
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    BeforeRenderingPostProcessing = 550,
    AfterRenderingPostProcessing = 600,
    AfterRendering = 1000,
};

class RenderPass {
public:
    virtual ~RenderPass() = default;

    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;

    // Commands recorded here run before Execute.
    virtual void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) {}
    virtual void Execute(ScriptableRenderContext& context, RenderingData& renderingData) = 0;
    // Release the temporaries acquired in Execute.
    virtual void FrameCleanup(CommandBuffer& cmd) {}
};

} // namespace engine
