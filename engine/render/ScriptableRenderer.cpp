/*
 * Queues a camera's passes in call order, skipping null ones.
 */
#include "engine/render/ScriptableRenderer.h"

namespace engine {

void ScriptableRenderer::EnqueuePass(RenderPass* pass) {
    if (pass) queue.push_back(pass);
}

} // namespace engine
