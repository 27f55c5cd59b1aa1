#pragma once
// Finishes the frames of a run that draws with the post-processing pass: registers the uber
// shader of content/shaders with the GL renderer, reads the look from design.json, lets --post
// choose the effects, and adds the feature to the pipeline. A shader that cannot be read or
// compiled is one error; the run then plays on without post-processing.
#include <optional>

#include "src/rendering/PostprocessOption.h"

namespace engine {
class GlRenderBackend;
class RenderPipeline;
} // namespace engine

class PostprocessingSetup {
public:
    // False when post-processing could not be installed (already reported).
    static bool Install(engine::RenderPipeline& pipeline, engine::GlRenderBackend& backend,
                        const std::optional<PostprocessOption>& option);
};
