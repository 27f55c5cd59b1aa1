#pragma once
// What a GL benchmark draws with: the benchmarks' GL renderer (an offscreen context of the
// screen's size, the GL backend with the baked atlases) and a pipeline among the frame's systems.
#include <memory>
#include <optional>
#include <string>

#include "GlBenchRenderer.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderPipeline.h"

namespace bench {

struct OffscreenGl {
    std::optional<GlBenchRenderer> gl;
    // Null when there is no renderer (or a benchmark gave it up).
    engine::GlRenderBackend* backend = nullptr;
    std::unique_ptr<engine::RenderPipeline> pipeline;
    std::string error;

    // False with `error` set when there is no context or renderer.
    bool Start(int width, int height) {
        gl.emplace(width, height);
        if (!gl->backend) {
            error = gl->error;
            return false;
        }
        backend = gl->backend.get();
        pipeline = std::make_unique<engine::RenderPipeline>(*backend);
        engine::Runtime::AddSystem(pipeline.get());
        return true;
    }
};

} // namespace bench
