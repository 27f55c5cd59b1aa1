#pragma once
// The per-camera renderer a feature enqueues its passes on. Passes are not owned: a feature keeps
// its passes and enqueues them again every frame.
#include <vector>

#include "engine/render/RenderTargetIdentifier.h"

namespace engine {

class RenderPass;

class ScriptableRenderer {
public:
    void EnqueuePass(RenderPass* pass);
    RenderTargetIdentifier cameraColorTarget() const { return RenderTargetIdentifier::CameraTarget(); }
    RenderTargetIdentifier cameraDepthTarget() const { return RenderTargetIdentifier::CameraTarget(); }
    // This camera's passes, in the order they were enqueued.
    const std::vector<RenderPass*>& activePasses() const { return queue; }

private:
    friend class RenderPipeline;
    std::vector<RenderPass*> queue;
};

} // namespace engine
