#pragma once
// What a GL benchmark draws with: an offscreen OpenGL ES context of the screen's size, the GL
// backend in it and a pipeline among the frame's systems.
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/egl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace bench {

struct OffscreenGl {
    std::unique_ptr<engine::EglOffscreenContext> context;
    std::unique_ptr<engine::GlRenderBackend> backend;
    std::unique_ptr<engine::RenderPipeline> pipeline;
    std::string error;

    // False with `error` set when there is no context or renderer.
    bool Start(int width, int height) {
        engine::Screen::SetSize(width, height);
        context = engine::EglOffscreenContext::Create({width, height, -1}, error);
        if (!context) return false;
        backend = engine::GlRenderBackend::Create(error);
        if (!backend) return false;
        pipeline = std::make_unique<engine::RenderPipeline>(*backend);
        engine::Runtime::AddSystem(pipeline.get());
        return true;
    }
};

} // namespace bench
