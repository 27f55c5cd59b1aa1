#pragma once
// What blits need besides a program: a copy of the screen to read (the screen itself cannot be
// sampled), a scratch copy for a blit onto its own source, and the one full-screen triangle.
#include "engine/render/RenderStats.h"
#include "engine/render/gl/GlColorTarget.h"

namespace engine {

class GlBlitter {
public:
    // Needs the renderer's current context.
    GlBlitter();
    ~GlBlitter();
    GlBlitter(const GlBlitter&) = delete;
    GlBlitter& operator=(const GlBlitter&) = delete;

    // Copies the screen's `area` (x, y, width, height in pixels) into a texture and returns it;
    // `restore` is bound to GL_FRAMEBUFFER again afterwards.
    unsigned CopyScreen(const int (&area)[4], unsigned restore, RenderStats& stats);
    // The scratch target, `width` x `height`; true when it was remade (its framebuffer bound).
    bool PrepareScratch(int width, int height) { return scratch.Resize(width, height); }
    const GlColorTarget& scratchTarget() const { return scratch; }

    // Draws the triangle that covers the viewport with the bound program.
    void DrawFullscreenTriangle(RenderStats& stats);

private:
    GlColorTarget screenCopy;
    GlColorTarget scratch;
    unsigned emptyVertexArray = 0;
};

} // namespace engine
