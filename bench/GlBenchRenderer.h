#pragma once
// The GL benchmarks' renderer: an offscreen context of the screen's size and the GL backend on it,
// drawing text from the atlases the build baked. Without a context or atlases, `error` says why.
#include <memory>
#include <string>

#include "engine/platform/Screen.h"
#include "engine/render/TextFonts.h"
#include "engine/render/egl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace bench {

struct GlBenchRenderer {
    std::unique_ptr<engine::EglOffscreenContext> context;
    std::unique_ptr<engine::GlRenderBackend> backend;
    std::string error;

    GlBenchRenderer(int width, int height) {
        engine::Screen::SetSize(width, height);
        context = engine::EglOffscreenContext::Create({width, height, -1}, error);
        if (!context) return;
        engine::GlRenderBackend::Options options;
        options.fonts = engine::TextFonts::Load(STILT_FONTS_DIR);
        if (!options.fonts.ui || !options.fonts.label) {
            error = "the glyph atlases are not built";
            return;
        }
        backend = engine::GlRenderBackend::Create(options, error);
    }
};

} // namespace bench
